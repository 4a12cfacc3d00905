// The file-system calls on POSIX systems.
#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "unique_dir.h"

namespace {

// The status `status` as an EntryStatus.
EntryStatus statusOf(const struct stat& status) {
    EntryStatus entry;
    entry.size = static_cast<long long>(status.st_size);
    if (S_ISREG(status.st_mode)) {
        entry.kind = EntryKind::Regular;
    } else if (S_ISDIR(status.st_mode)) {
        entry.kind = EntryKind::Folder;
    } else if (S_ISLNK(status.st_mode)) {
        entry.kind = EntryKind::Link;
    } else {
        entry.kind = EntryKind::Other;
    }
    return entry;
}

// The status of a call that failed with errno.
EntryStatus missing() {
    EntryStatus entry;
    // The kind keeps its default, Missing, for every failure, so only this number tells an absent
    // entry (ENOENT) from one that could not be examined (EACCES, say); mayReplace depends on
    // that.
    entry.error = errno;
    return entry;
}

}  // namespace

EntryStatus pathStatus(const std::string& path, bool followLinks) {
    struct stat status{};
    const int result = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    return result == 0 ? statusOf(status) : missing();
}

EntryStatus openFileStatus(int fd) {
    struct stat status{};
    return ::fstat(fd, &status) == 0 ? statusOf(status) : missing();
}

int openForReading(const std::string& path, bool followLinks) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once. A folder opens here too,
    // so readOpenFile checks the kind afterwards.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
}

int openLockFile(const std::string& path) {
    // For writing where that is allowed (a lock over NFS needs it), else for reading.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int file = ::open(path.c_str(), O_RDWR | kFlags, 0666);
    // Only a refused write access is worth a second try; any other failure, such as ELOOP for a
    // link, goes back with its errno.
    if (file >= 0 || (errno != EACCES && errno != EROFS)) return file;
    return ::open(path.c_str(), O_RDONLY | kFlags, 0666);
}

int openFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool isStillEntry(int fd, const std::string& path) {
    struct stat opened{};
    struct stat named{};
    // Device and inode together identify a file, and the open descriptor keeps its inode from
    // being reused. lstat makes a link put at the path count as a replacement, even one leading to
    // the same file.
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void keepFromPrograms(int fd) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

int duplicateKeptFromPrograms(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

void applyNewFileMode(int fd) {
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

long long readSome(int fd, void* data, std::size_t size) {
    return static_cast<long long>(::read(fd, data, size));
}

std::optional<std::vector<std::string>> folderEntryNames(const std::string& path, std::size_t most) {
    const UniqueDir dir = openListing(path);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    std::size_t seen = 0;
    // "." and ".." count towards `most` though they are not returned, so a limit of 2 can yield no
    // names.
    while (seen++ < most) {
        const dirent* entry = readdir(dir.get());
        if (!entry) break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

std::string resolvedPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, hence the release through
    // free.
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

int removeEntry(const std::string& path) {
    return ::unlink(path.c_str());
}

bool mayUseFolder(const std::string& path, bool write) {
    return ::access(path.c_str(), R_OK | X_OK | (write ? W_OK : 0)) == 0;
}

bool changeWorkingFolder(const std::string& path) {
    return ::chdir(path.c_str()) == 0;
}

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over, as its meaning would shift with changeWorkingFolder.
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

bool makeUniqueFolder(std::string& pattern) {
    return mkdtemp(pattern.data()) != nullptr;
}

void setEnvironment(const char* name, const char* value, bool replace) {
    if (value) {
        // With `replace` false a value already set stays; the removal below ignores `replace`.
        setenv(name, value, replace ? 1 : 0);
    } else {
        unsetenv(name);
    }
}

std::tm localTimeOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

std::string executablePath() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        // readlink cuts a long path silently and adds no terminator, so a result that fills the
        // buffer may be incomplete: 4096 bytes in 4096 leads to another try with 8192.
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}
