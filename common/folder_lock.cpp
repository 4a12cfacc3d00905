#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "file_io.h"

namespace {

// Opens the lock file at `path`, made when missing: for writing where that is
// allowed (a lock over NFS needs it), else for reading; never through a link
// and never waiting on a pipe placed there.
int openLockFile(const std::string& path) {
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int file = ::open(path.c_str(), O_RDWR | kFlags, 0666);
    if (file >= 0 || (errno != EACCES && errno != EROFS)) return file;
    return ::open(path.c_str(), O_RDONLY | kFlags, 0666);
}

}  // namespace

FolderLock FolderLock::take(const std::string& folder, bool wait) {
    FolderLock lock;
    lock.state_ = LockState::Failed;
    lock.file_.reset(openLockFile(folder + "/" + kFolderLockName));
    struct stat status{};
    if (lock.file_.get() < 0 || ::fstat(lock.file_.get(), &status) != 0) {
        lock.error_ = errno != 0 ? errno : EIO;
        lock.file_.reset();
        return lock;
    }
    if (!S_ISREG(status.st_mode)) {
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
