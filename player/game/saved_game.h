// The saved game "save/save.ini" and the save folder of the current game.
#pragma once

#include <string>

// Writes the hero, inventory and pending delayed actions to "GameDir/save/save.ini"
// in one commit with the maps saved since the last one (game_files.h); false
// when it could not be written, and then none of them is.
bool writeSavedGame();

// Reads "GameDir/save/save.ini" back into the hero, start zone, inventory and delayed actions.
void restoreSavedGame();

// Restores the same from save.ini text held in memory; `path` names it in reports.
void restoreSavedGameFromText(const std::string& text, const std::string& path);

// Deletes every file of "GameDir/save" whose name does not begin with ".".
void clearSaveDirectory();

// Tells whether the saved game has "GameDir/save/save.ini" that can be read.
bool savedGameExists();
