/*
 * Takes an exclusive flock on a folder's lock file and reports the outcome in the returned object.
 * Success keeps the descriptor open in file_, which is what holds the lock; the other outcomes
 * close it first.
 */
#include "folder_lock.h"

#include <cerrno>

#include "file_io.h"
#include "file_system.h"

FolderLock FolderLock::take(const std::string& folder, bool wait) {
    FolderLock lock;
    lock.state_ = LockState::Failed;
    lock.file_.reset(openLockFile(folder + "/" + kFolderLockName));
    const EntryStatus status = lock.file_.get() < 0 ? EntryStatus{} : openFileStatus(lock.file_.get());
    if (status.kind == EntryKind::Missing) {
        lock.error_ = errno != 0 ? errno : EIO;
        lock.file_.reset();
        return lock;
    }
    if (status.kind != EntryKind::Regular) {
        lock.error_ = EINVAL;
        lock.file_.reset();
        return lock;
    }
    for (;;) {
        if (writerCalls().flock(lock.file_.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) {
            lock.state_ = LockState::Held;
            return lock;
        }
        if (errno == EINTR) continue;
        break;
    }
    // errno is read for both the state and the error before reset(), since closing the file may
    // change it; Busy carries error 0.
    lock.state_ = errno == EWOULDBLOCK ? LockState::Busy : LockState::Failed;
    lock.error_ = lock.state_ == LockState::Busy ? 0 : (errno != 0 ? errno : EIO);
    lock.file_.reset();
    return lock;
}

void FolderLock::release() {
    file_.reset();
    state_ = LockState::None;
    error_ = 0;
}
