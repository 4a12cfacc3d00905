// The writer's system calls on Windows. A temporary is made exclusively
// (CREATE_NEW) in binary mode, sharing deletion so that it can be renamed while
// its lock is held; a sync is FlushFileBuffers; the rename replaces the old
// file and returns only once the change is on the disk (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); a lock is LockFileEx on
// one byte far past any content, so that it never stops reads or writes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <string>

#include "file_io.h"
#include "file_system.h"
#include "windows_text.h"

namespace {

// The byte whose lock stands for the lock of the whole file.
constexpr DWORD kLockOffsetHigh = 0x7fffffff;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The characters of a temporary's six random ones.
constexpr const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The next of a sequence of numbers that differs from process to process.
unsigned long long nextNumber() {
    static unsigned long long state = (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 17;
}

// mkstemp: fills the six trailing "X" of `pattern` and makes that file exclusively.
int makeTemporary(char* pattern) {
    std::string path(pattern);
    if (path.size() < 6 || path.compare(path.size() - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long number = nextNumber();
        for (std::size_t i = path.size() - 6; i < path.size(); ++i) {
            path[i] = kNameCharacters[number % (sizeof kNameCharacters - 1)];
            number /= sizeof kNameCharacters - 1;
        }
        const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return failWithLastError();
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY | _O_NOINHERIT);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileW(widePath(path).c_str());
            errno = EMFILE;
            return -1;
        }
        path.copy(pattern, path.size());
        return fd;
    }
    errno = EEXIST;
    return -1;
}

ssize_t writeSome(int fd, const void* data, std::size_t size) {
    return _write(fd, data, size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size));
}

int syncFile(int fd) { return FlushFileBuffers(handleOf(fd)) ? 0 : failWithLastError(); }

// A folder's entries are synced where the system lets a folder be flushed;
// elsewhere the rename's write-through stands for it (EINVAL: counted as done).
int syncFolder(int fd) {
    if (FlushFileBuffers(handleOf(fd))) return 0;
    errno = EINVAL;
    return -1;
}

int closeFile(int fd) { return _close(fd); }

// Replaces the old file and returns once the change is on the disk. Where
// another program holds the old file open, Windows may refuse (access denied):
// the write then fails as a whole and the old file stays as it was.
int replaceFile(const char* from, const char* to) {
    return MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : failWithLastError();
}

int makeFolderEntry(const char* path, mode_t) {
    return CreateDirectoryW(widePath(path).c_str(), nullptr) ? 0 : failWithLastError();
}

int lockFile(int fd, int operation) {
    const HANDLE handle = handleOf(fd);
    OVERLAPPED place{};
    place.OffsetHigh = kLockOffsetHigh;
    if (operation & LOCK_UN) return UnlockFileEx(handle, 0, 1, 0, &place) ? 0 : failWithLastError();
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | ((operation & LOCK_NB) ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (LockFileEx(handle, flags, 0, 1, 0, &place)) return 0;
    if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) {
        errno = EWOULDBLOCK;
        return -1;
    }
    return failWithLastError();
}

int removeFile(const char* path) { return removeEntry(path); }

}  // namespace

WriterCalls systemWriterCalls() {
    return WriterCalls{&makeTemporary, &writeSome, &syncFile, &closeFile, &replaceFile,
                       &makeFolderEntry, &syncFolder, &lockFile, &removeFile};
}
