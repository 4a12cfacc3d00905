// The file-system calls the programs make, in one form per system: the POSIX
// calls (file_system_posix.cpp) and the wide-character Windows calls
// (file_system_windows.cpp). Paths are UTF-8 with "/" between their parts (a
// Windows path may also use "\"); descriptors are the C runtime's, always in
// binary mode. A failing call leaves errno set as the POSIX call would.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
// The lock operations of WriterCalls::flock, as on POSIX systems.
#ifndef LOCK_EX
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
#endif
#else
#include <sys/file.h>
#endif

// What an entry of a folder is. A link is a symbolic link, or on Windows any
// reparse point (a symbolic link, a junction, a mount point).
enum class EntryKind { Missing, Regular, Folder, Link, Other };

// The kind and size of an entry; `error` is the error number when it is Missing.
struct EntryStatus {
    EntryKind kind = EntryKind::Missing;
    long long size = 0;
    int error = 0;
};

// The entry at `path`: with `followLinks` what a link leads to (Missing when
// nothing), else the link itself. Sets errno when Missing.
EntryStatus pathStatus(const std::string& path, bool followLinks);

// The entry the open descriptor `fd` reads (Missing, with errno set, when that cannot be told).
EntryStatus openFileStatus(int fd);

// Opens the file at `path` for reading: never waiting on a pipe, never handed
// to a program started later; without `followLinks` a link is refused (ELOOP).
// -1 with errno set on failure.
int openForReading(const std::string& path, bool followLinks);

// Opens (and makes when missing) the lock file at `path`, for writing where
// allowed, else for reading; never through a link, never waiting. -1 with errno set.
int openLockFile(const std::string& path);

// Opens the folder at `path` for a sync of its entries; -1 with errno set.
int openFolder(const std::string& path);

// Tells whether the open file `fd` is still the entry `path` (neither removed
// nor replaced since it was opened).
bool isStillEntry(int fd, const std::string& path);

// Keeps the open descriptor `fd` from programs started later (close-on-exec).
void keepFromPrograms(int fd);

// A second descriptor of the open file `fd`, kept from programs started later; -1 with errno set.
int duplicateKeptFromPrograms(int fd);

// Gives the open file `fd` the mode a new file gets (0666 less the umask);
// nothing on a system without such modes.
void applyNewFileMode(int fd);

// Reads at most `size` bytes from `fd`, as read(2) does.
long long readSome(int fd, void* data, std::size_t size);

// The names in the folder at `path` ("." and ".." left out), in the order the
// system lists them, the first `most` entries looked at only; none, with errno
// set, when it cannot be listed.
std::optional<std::vector<std::string>> folderEntryNames(const std::string& path,
                                                         std::size_t most = static_cast<std::size_t>(-1));

// The absolute form of `path` with every link resolved and "/" between its
// parts, or "" when it does not exist.
std::string resolvedPath(const std::string& path);

// Removes the entry at `path` as unlink(2) does: a link itself, never what it
// leads to; a folder is refused (EISDIR or EPERM). 0, or -1 with errno set.
int removeEntry(const std::string& path);

// Tells whether this process may list (and with `write` also change) the folder at `path`.
bool mayUseFolder(const std::string& path, bool write);

// Makes `path` the working folder; false on failure.
bool changeWorkingFolder(const std::string& path);

// The path of the running executable, or "" when unknown.
std::string executablePath();

// The folder for scratch files: $TMPDIR when absolute, else /tmp (POSIX);
// GetTempPathW's folder (Windows).
std::string temporaryFolder();

// Makes a new folder from `pattern`, whose last six characters "XXXXXX" are
// replaced by the name made (as mkdtemp does); false with errno set.
bool makeUniqueFolder(std::string& pattern);

// Sets the environment variable `name` to `value` (with `replace` only when
// it is unset), or removes it when `value` is null.
void setEnvironment(const char* name, const char* value, bool replace = true);

// The local time of `when` (thread-safe).
std::tm localTimeOf(std::time_t when);
