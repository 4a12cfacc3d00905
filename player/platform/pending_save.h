// The files of the saved game asked for since its last commit. A "change"
// asks for a zone's map and the end of the action (or the exit) for save.ini;
// all of them wait here, the maps as the functions that make their bytes, and
// go to the disk together as one commit (save_journal.h), so that the files of
// one moment are saved all or not at all. The player reads a pending file in
// place of the one on disk.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Adds file `name` of the save folder `folder` to the pending commit, its bytes
// made by `make` when first needed; replaces a pending file of the same name. A
// pending commit of another folder is committed first.
void addPendingSaveFile(const std::string& folder, const std::string& name, std::function<std::string()> make,
                        const std::string& label = {});

// The bytes of pending file `name` of `folder`, none when it is not pending.
std::optional<std::string> pendingSaveFile(const std::string& folder, const std::string& name);

// Commits the pending files as one unit and forgets them; true when they are
// saved (or none was pending). When not, each file added with a label is told
// by that label through takeFailedLaterWrites (later_writes.h).
bool commitPendingSave();

// Forgets the pending files without saving them.
void dropPendingSave();
