// Which font a game's texts are drawn with: the game's own font file, in its
// "fonts" folder, comes first; the player's own fonts folder is the fallback.
#pragma once

#include <functional>
#include <string>

#include "folders.h"
#include "font_file.h"

// Called with the game's font file ("fonts/NAME") and why it cannot be used.
using FontProblemReport = std::function<void(const std::string& file, const std::string& problem)>;

// Opens the font `name` (game.ini's "font") at `points`: the game's
// fonts/NAME when it ships one, else the player's fonts/NAME. When the game's
// file is there but cannot be used (refused by the gateway, unreadable,
// damaged, not a font), `report` is told why and the player's fonts/NAME, else
// the player's kPlayerFontName, is opened instead. None when no font opens.
OpenedFont openGameFontFile(const std::string& name, int points, const FontProblemReport& report,
                            const std::string& playerFolder = currentFolders().data);
