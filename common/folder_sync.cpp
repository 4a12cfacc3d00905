/*
 * Makes a folder and flushes its new entry to disk. makeFolder creates it, gets the holding folder
 * from parentFolder and passes that to syncFolderEntries, whose error number becomes the failure
 * text. Creating and syncing go through writerCalls(); opening and status checks call the
 * file-system functions directly.
 */
#include "folder_sync.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"
#include "file_system.h"
#include "unique_fd.h"

namespace {

// Tells whether `path` is a folder, links followed.
bool isFolder(const std::string& path) {
    return pathStatus(path, true).kind == EntryKind::Folder;
}

// Hands `reason` to the caller, or writes it on standard error naming `path`; false.
bool folderFailure(const std::string& path, const std::string& reason, std::string* problem) {
    if (problem) {
        *problem = reason;
        return false;
    }
    std::fprintf(stderr, "%s: cannot create %s: %s\n", fileErrorPrefix().c_str(), path.c_str(), reason.c_str());
    std::fflush(stderr);
    return false;
}

}  // namespace

std::string parentFolder(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;  // "shots/" is an entry of "."
    // Searching from end - 1 passes over trailing slashes: for "a/b/" end is 3, the slash found is
    // at 1 and the result is "a".
    const std::size_t slash = path.rfind('/', end - 1);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int syncFolderEntries(const std::string& folder) {
    UniqueFd dir(openFolder(folder));
    if (dir.get() < 0) return errno != 0 ? errno : EIO;
    for (;;) {
        if (writerCalls().fsyncFolder(dir.get()) == 0) return 0;
        if (errno == EINTR) continue;
        return errno == EINVAL ? 0 : (errno != 0 ? errno : EIO);
    }
}

bool makeFolder(const std::string& path, mode_t mode, std::string* problem) {
    errno = 0;
    if (writerCalls().mkdir(path.c_str(), mode) != 0) {
        // Saved before isFolder, whose status check may change errno; the sync below is reached
        // only when mkdir made the folder.
        const int error = errno != 0 ? errno : EIO;
        if (error == EEXIST && isFolder(path)) return true;
        return folderFailure(path, error == EEXIST ? "not a folder" : std::strerror(error), problem);
    }
    const std::string parent = parentFolder(path);
    const int error = syncFolderEntries(parent);
    if (error == 0) return true;
    return folderFailure(path, "sync of " + parent + " failed: " + std::strerror(error), problem);
}
