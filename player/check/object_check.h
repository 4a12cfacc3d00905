// Checking "objects.xml": its ids, elements and attributes, pictures and sounds,
// and the actions and objects its use rules name.
#pragma once

#include "check_context.h"
#include "xml_text.h"

// Records the ids, lines and walkable objects the catalogue defines.
void defineCheckedObjects(CheckContext& check, xmlNode* root);

// Checks every element of the catalogue (after the actions' ids are known).
void checkObjects(CheckContext& check, xmlNode* root);
