// The check of what the hero can reach: from the start of a new game, through
// the cells he can walk, the objects he can use, the actions that can run and
// the inventory objects he can get, it warns about zones, triggers and actions
// no path reaches and inventory objects used but never obtainable.
#pragma once

#include <string>

#include "check_context.h"
#include "xml_text.h"

// Follows the game whose game.ini text is `gameIni` and whose catalogues have
// the roots `objects` and `actions`, and warns about what the hero never
// reaches. A game with errors is not followed: what it does is not what its
// files say, and the warnings would only repeat the errors.
void checkReachability(CheckContext& check, const std::string& gameIni, xmlNode* objects, xmlNode* actions);
