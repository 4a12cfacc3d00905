// Checking "actions.xml": its ids, commands and their attributes, the files
// they play and show, and every action, object, zone and cell they name.
#pragma once

#include <map>
#include <string>

#include "check_context.h"
#include "xml_text.h"

// Records the ids and lines the catalogue defines.
void defineCheckedActions(CheckContext& check, xmlNode* root);

// Checks every element of the catalogue (after the objects' ids are known).
void checkActions(CheckContext& check, xmlNode* root);

// Checks one command element (its attributes are checked before, against its row of the command table).
using CommandCheck = void (*)(CheckContext& check, xmlNode* node);

// The check of each command, keyed by the name of its row of the command table.
const std::map<std::string, CommandCheck>& commandChecks();
