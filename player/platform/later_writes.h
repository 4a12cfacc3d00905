// Files written behind the game. A write queued here is made on one writer
// thread through the atomic writer. The saved game's own files do not come
// here one by one: they wait as one pending commit (pending_save.h), which
// finishLaterWrites commits, and a failed commit is told here as a failed
// write of each of its maps. The save folder's functions in game_files first
// wait for the queued writes, so what is read there is always what was last
// saved, and writes land in the order they were asked for. The queue is
// emptied at shutdown and when the process exits normally; a process killed
// before a queued write ended keeps the file as it was before that write.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Queues the atomic write of `path` with the bytes `make` returns, called on the
// writer thread; a queued write of the same path that has not begun is replaced.
// Its failure is told by `label`, or by `path` when `label` is empty.
void writeFileLater(const std::string& path, std::function<std::string()> make, const std::string& label = {});

// Commits the saved game's pending files (pending_save.h), then waits until
// every queued write has ended (at once when none is queued).
void finishLaterWrites();

// Adds `label` to the failed writes takeFailedLaterWrites returns.
void tellFailedLaterWrite(const std::string& label);

// Returns the label (else the path) of each queued write that failed since the last call, in the order they failed.
std::vector<std::string> takeFailedLaterWrites();
