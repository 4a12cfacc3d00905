// Finding actions that perform themselves through "doaction" without a delay:
// the player runs such a loop until its nesting limit, all within one frame.
#pragma once

#include "check_context.h"
#include "xml_text.h"

// Warns once about each loop of undelayed "doaction" commands in the catalogue.
void checkDoactionCycles(CheckContext& check, xmlNode* root);
