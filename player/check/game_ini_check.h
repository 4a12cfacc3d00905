// Checking "game.ini": its keys, the first zone and the initial action, the
// default use sound.
#pragma once

#include <string>

#include "check_context.h"

// The player's folder, whose fonts/ the font is looked up in; when empty (the
// default), the folder of the running program. Tests point it elsewhere.
std::string& checkedPlayerFolder();

// Checks the text of "game.ini" (after the catalogues' ids are known).
void checkGameIni(CheckContext& check, const std::string& text);
