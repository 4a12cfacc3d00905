// The saved game's files written after they were asked for. A `change` asks for
// a zone's map at once, but the map waits in the pending commit
// (pending_save.h) until save.ini joins it; finishLaterWrites commits what is
// pending, and a failed commit is told here as a failed write of each of its
// labelled files (the zones' names), so the game can load those zones again
// from what is on disk. The save folder's functions in game_files commit
// first, so what is read there is always what was last asked for.
#pragma once

#include <string>
#include <vector>

// Commits the saved game's pending files (pending_save.h), at once when none is pending.
void finishLaterWrites();

// Adds `label` to the failed writes takeFailedLaterWrites returns.
void tellFailedLaterWrite(const std::string& label);

// Returns the label of each write that failed since the last call, in the order they failed.
std::vector<std::string> takeFailedLaterWrites();
