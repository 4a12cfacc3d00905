// The names of the saved game: the save folder inside a game's folder, the
// saved game's file, the map file a zone's changed cells are saved in and the
// save folder's lock. Every other source asks here instead of spelling them.
#pragma once

#include <optional>
#include <string>

// The name of the save folder inside a game's folder: "save".
std::string saveFolderName();

// The name of the saved game's file inside the save folder: "save.ini".
std::string savedGameFileName();

// The name of the lock file that the save folder's player holds inside it: ".lock".
std::string saveLockFileName();

// The name of the rollback journal a commit of the saved game keeps in the
// save folder until it is done: ".journal" (save_journal.h).
std::string saveJournalFileName();

// The ending of every zone's map file name: ".map".
std::string zoneMapExtension();

// The name of zone `zone`'s map file, in zones/ and in the save folder: "<zone>.map".
std::string zoneMapFileName(const std::string& zone);

// The zone whose map file is `file` ("forest" for "forest.map"); none for a
// name that is not a plain file name or not a map file.
std::optional<std::string> zoneOfMapFileName(const std::string& file);

// The path of `name` in the save folder of game folder `game`, as lines name
// it: "<game>/save/<name>".
std::string saveFileShownPath(const std::string& game, const std::string& name);
