#include "write_temporaries.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"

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

// Removes the temporary `path` unless a live writer holds its lock.
void removeUnlessHeld(const std::string& path) {
    // Never through a link, never waiting on a pipe placed there.
    UniqueFd file(openForReading(path, false));
    if (file.get() < 0) {
        // A link or a folder under a temporary's name is no write of anyone's.
        if (errno == ELOOP) removeEntry(path);
        return;
    }
    if (!lockFile(file.get(), false)) return;  // its writer is still at work
    if (isStillEntry(file.get(), path)) removeEntry(path);
}

// Removes the temporary of a write that cannot go on; keeps errno.
LockedTemporary dropped(LockedTemporary& made) {
    const int error = errno != 0 ? errno : EIO;
    removeEntry(made.path);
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
        keepFromPrograms(made.file.get());
        // Where the file system has no locks the write goes on unprotected, as it always could.
        lockFile(made.file.get(), true);
        // A cleaner may have taken the new file for a leftover before it was
        // locked: once the lock is held, the file must still be in the folder.
        if (!isStillEntry(made.file.get(), made.path)) {
            made.file.reset();
            continue;
        }
        made.lock.reset(duplicateKeptFromPrograms(made.file.get()));
        return made.lock.get() >= 0 ? std::move(made) : dropped(made);
    }
    errno = EAGAIN;  // removed by cleaners every time
    return made;
}

void removeLeftoverTemporaries(const std::string& folder) {
    const std::optional<std::vector<std::string>> names = folderEntryNames(folder);
    if (!names) return;
    std::vector<std::string> leftovers;
    for (const std::string& name : *names) {
        if (isWriteTemporaryName(name)) leftovers.push_back(name);
    }
    for (const std::string& name : leftovers) removeUnlessHeld(folder + "/" + name);
}

bool isWriteTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    return !name.empty() && name[0] == '.' && mark != std::string::npos && mark > 0 &&
           name.size() == mark + std::strlen(kTemporaryMark) + 6;
}
