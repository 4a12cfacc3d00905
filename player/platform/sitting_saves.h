// The save folder of a recorded or replayed sitting: its files as the
// recording keeps them, the scratch user folder a replay plays in, and the
// comparison of the replayed save folder with the recorded one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sitting_file.h"

// The files of the current game's save folder as its last commit left them
// (regular files whose names do not begin with "."), in name order, without the
// slot's slot.ini (save_slots.h), whose time played and date belong to the
// session; none when there is no save folder.
std::vector<SavedFile> saveFolderFiles();

// Makes a scratch folder "$TMPDIR/quon-USE-XXXXXX" (or under /tmp) whose
// GAME/save holds `files`, for `use` ("replay", "unsaved"); its path, or none,
// with one standard-error line, when it cannot.
std::optional<std::string> makeScratchUserFolder(const std::string& game, const std::vector<SavedFile>& files,
                                                 const std::string& use = "replay");

// Removes a folder made by makeScratchUserFolder with everything in it.
void removeScratchUserFolder(const std::string& path);

// What differs between the recorded and the replayed save folder: for each file
// missing on one side or with other content, a line naming it and, for
// content, a line diff. "" when both hold the same files.
std::string compareSaveFolders(const std::vector<SavedFile>& recorded, const std::vector<SavedFile>& replayed);
