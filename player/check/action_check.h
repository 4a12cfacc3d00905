// Checking "actions.xml": its ids, commands and their attributes, the files
// they play and show, and every action, object, zone and cell they name.
#pragma once

#include "check_context.h"
#include "xml_text.h"

// Records the ids and lines the catalogue defines.
void defineCheckedActions(CheckContext& check, xmlNode* root);

// Checks every element of the catalogue (after the objects' ids are known).
void checkActions(CheckContext& check, xmlNode* root);
