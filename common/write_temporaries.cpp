#include "write_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "file_io.h"
#include "folder_sync.h"
#include "unique_dir.h"

namespace {

// Marks the writer's temporary files: ".<name>" + this + six random characters.
constexpr const char* kTemporaryMark = ".partial-";

// How often a temporary removed by a cleaner before its writer locked it is made anew.
constexpr int kCreateAttempts = 4;

// The part of `path` after its last "/".
std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the lock of `file`: waiting, or at once or not at all; false with errno set.
bool lockFile(int file, bool wait) {
    for (;;) {
        if (writerCalls().flock(file, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Tells whether the open file `file` is still the entry `path` (not removed or replaced since it was opened).
bool isStillEntry(int file, const std::string& path) {
    struct stat opened{};
    struct stat named{};
    return ::fstat(file, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Removes the temporary `path` unless a live writer holds its lock.
void removeUnlessHeld(const std::string& path) {
    // Never through a link, never waiting on a pipe placed there.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // A link or a folder under a temporary's name is no write of anyone's.
        if (errno == ELOOP) ::unlink(path.c_str());
        return;
    }
    if (!lockFile(file.get(), false)) return;  // its writer is still at work
    if (isStillEntry(file.get(), path)) ::unlink(path.c_str());
}

// Removes the temporary of a write that cannot go on; keeps errno.
LockedTemporary dropped(LockedTemporary& made) {
    const int error = errno != 0 ? errno : EIO;
    ::unlink(made.path.c_str());
    made.file.reset();
    made.lock.reset();
    errno = error;
    return std::move(made);
}

}  // namespace

LockedTemporary createLockedTemporary(const std::string& target) {
    LockedTemporary made;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        made.path = parentFolder(target) + "/." + baseOf(target) + kTemporaryMark + "XXXXXX";
        errno = 0;
        made.file.reset(writerCalls().mkstemp(&made.path[0]));
        if (made.file.get() < 0) return made;
        // A program started meanwhile must not keep the file (and its lock).
        ::fcntl(made.file.get(), F_SETFD, FD_CLOEXEC);
        // Where the file system has no locks the write goes on unprotected, as it always could.
        lockFile(made.file.get(), true);
        // A cleaner may have taken the new file for a leftover before it was
        // locked: once the lock is held, the file must still be in the folder.
        if (!isStillEntry(made.file.get(), made.path)) {
            made.file.reset();
            continue;
        }
        made.lock.reset(::fcntl(made.file.get(), F_DUPFD_CLOEXEC, 0));
        return made.lock.get() >= 0 ? std::move(made) : dropped(made);
    }
    errno = EAGAIN;  // removed by cleaners every time
    return made;
}

void removeLeftoverTemporaries(const std::string& folder) {
    const UniqueDir dir = openListing(folder);
    if (!dir) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(dir.get())) {
        if (isWriteTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    }
    for (const std::string& name : leftovers) removeUnlessHeld(folder + "/" + name);
}

bool isWriteTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    return !name.empty() && name[0] == '.' && mark != std::string::npos && mark > 0 &&
           name.size() == mark + std::strlen(kTemporaryMark) + 6;
}
