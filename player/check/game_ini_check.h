// Checking "game.ini": its keys, the first zone and the initial action, the
// default use sound.
#pragma once

#include <string>

#include "check_context.h"

// Checks the text of "game.ini" (after the catalogues' ids are known).
void checkGameIni(CheckContext& check, const std::string& text);
