// The check of a font a game ships in its own "fonts" folder.
#pragma once

#include <string>

#include "check_context.h"

// Checks the game's own font fonts/`name` at `size` points when the game holds
// an entry of that name: an ordinary file inside the game, within the size cap,
// readable, and a font the player can draw with. Returns whether the game holds
// one (then the player draws with it, or with its own font when it finds a fault).
bool checkGameFontFile(CheckContext& check, const std::string& name, int size);
