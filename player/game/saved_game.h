// The saved game "save/save.ini" and the save folder of the current game.
#pragma once

#include <string>

// Writes the hero, inventory and pending delayed actions to "GameDir/save/save.ini"
// through a temporary file renamed over it; false when it could not be written.
bool writeSavedGame();

// Reads "GameDir/save/save.ini" back into the hero, start zone, inventory and delayed actions.
void restoreSavedGame();

// Restores the same from save.ini text held in memory; `path` names it in reports.
void restoreSavedGameFromText(const std::string& text, const std::string& path);

// Deletes every file of "GameDir/save" whose name does not begin with ".".
void clearSaveDirectory();

// Tells whether "GameDir/save/save.ini" can be opened for reading.
bool savedGameExists();
