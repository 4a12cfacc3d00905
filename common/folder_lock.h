// One program at a time in a folder: an exclusive flock on the folder's lock
// file. The lock belongs to the open file, so a process that ends or is killed
// lets go of it by itself and nothing stale is left; it is not handed to a
// program started by exec. The lock file's name begins with "." and is not a
// temporary file's name, so clearing a save folder (entries not beginning with
// ".") and the saved-game code pass it by.
#pragma once

#include <string>

#include "unique_fd.h"

// The name of the lock file inside a locked folder.
inline constexpr const char* kFolderLockName = ".lock";

// How taking a folder's lock ended.
enum class LockState { None, Held, Busy, Failed };

// The lock of one folder, let go when destroyed or released.
class FolderLock {
public:
    FolderLock() = default;

    // Takes the lock of `folder`, making its lock file when missing (never
    // through a link): with `wait` until another holder lets go, else Busy at
    // once when another open file holds it. Failed when the lock file cannot be
    // opened or locked; error() then tells why.
    static FolderLock take(const std::string& folder, bool wait);

    // How taking the lock ended; None once released (and for a lock never taken).
    LockState state() const { return state_; }
    // The error number of a failed take (0 otherwise).
    int error() const { return error_; }
    // Lets go of the lock (nothing when none is held).
    void release();

private:
    UniqueFd file_{-1};
    LockState state_ = LockState::None;
    int error_ = 0;
};
