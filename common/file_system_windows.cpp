// The file-system calls on Windows: the wide-character API with UTF-8 paths.
// Every file is opened with CreateFileW, sharing reading, writing and deletion
// (so that a file still open can be renamed over or removed, as on POSIX
// systems), not inherited by programs started later, and handed to the C
// runtime as a binary-mode descriptor. Reparse points (symbolic links,
// junctions, mount points) count as links.
#include "file_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "windows_text.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The handle under the descriptor `fd`.
HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Opens `path` with CreateFileW; INVALID_HANDLE_VALUE with errno set on failure.
HANDLE openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
    const HANDLE handle = CreateFileW(widePath(path).c_str(), access, kShareAll, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) failWithLastError();
    return handle;
}

// Hands `handle` to the C runtime as a binary descriptor; -1 (the handle closed) when it cannot.
int descriptorOf(HANDLE handle, int flags) {
    if (handle == INVALID_HANDLE_VALUE) return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

// The status of the open `handle`.
EntryStatus handleStatus(HANDLE handle) {
    EntryStatus entry;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        entry.kind = EntryKind::Other;
        return entry;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        failWithLastError();
        entry.error = errno;
        return entry;
    }
    entry.size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        entry.kind = EntryKind::Link;
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        entry.kind = EntryKind::Folder;
    } else {
        entry.kind = EntryKind::Regular;
    }
    return entry;
}

// Opens `path` for reading its attributes only (a folder too); without
// `followLinks` the link itself.
HANDLE openForAttributes(const std::string& path, bool followLinks) {
    return openHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT));
}

// A handle closed on scope exit.
struct HandleOwner {
    HANDLE handle;
    ~HandleOwner() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// Opens `path` never through a link: a reparse point is refused with ELOOP.
int openNotThroughLink(const std::string& path, DWORD access, DWORD disposition, int flags) {
    const HANDLE handle = openHandle(path, access, disposition, FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    if (handleStatus(handle).kind == EntryKind::Link) {
        CloseHandle(handle);
        errno = ELOOP;
        return -1;
    }
    return descriptorOf(handle, flags);
}

}  // namespace

EntryStatus pathStatus(const std::string& path, bool followLinks) {
    const HandleOwner file{openForAttributes(path, followLinks)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        EntryStatus entry;
        entry.error = errno;
        return entry;
    }
    return handleStatus(file.handle);
}

EntryStatus openFileStatus(int fd) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        EntryStatus entry;
        entry.error = errno = EBADF;
        return entry;
    }
    return handleStatus(handle);
}

int openForReading(const std::string& path, bool followLinks) {
    const int fd = followLinks ? descriptorOf(openHandle(path, GENERIC_READ, OPEN_EXISTING, 0), _O_RDONLY)
                               : openNotThroughLink(path, GENERIC_READ, OPEN_EXISTING, _O_RDONLY);
    // Windows refuses to open a folder as a file (access denied); said as POSIX systems say it.
    if (fd < 0 && errno == EACCES && pathStatus(path, followLinks).kind == EntryKind::Folder) errno = EISDIR;
    return fd;
}

int openLockFile(const std::string& path) {
    const int file = openNotThroughLink(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, _O_RDWR);
    if (file >= 0 || errno != EACCES) return file;
    return openNotThroughLink(path, GENERIC_READ, OPEN_ALWAYS, _O_RDONLY);
}

int openFolder(const std::string& path) {
    // Writing is asked for because FlushFileBuffers needs it; where a folder
    // cannot be opened so, the folder sync counts as done (see fsyncFolder).
    HANDLE handle = openHandle(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) handle = openHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return descriptorOf(handle, _O_RDONLY);
}

bool isStillEntry(int fd, const std::string& path) {
    FILE_STANDARD_INFO standard{};
    BY_HANDLE_FILE_INFORMATION opened{};
    const HANDLE handle = handleOf(fd);
    if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending || standard.NumberOfLinks == 0 || !GetFileInformationByHandle(handle, &opened)) {
        return false;
    }
    const HandleOwner named{openForAttributes(path, false)};
    BY_HANDLE_FILE_INFORMATION current{};
    return named.handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(named.handle, &current) &&
           current.dwVolumeSerialNumber == opened.dwVolumeSerialNumber &&
           current.nFileIndexHigh == opened.nFileIndexHigh && current.nFileIndexLow == opened.nFileIndexLow;
}

// Every handle is opened uninheritable already.
void keepFromPrograms(int) {}

int duplicateKeptFromPrograms(int fd) {
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (!DuplicateHandle(GetCurrentProcess(), handleOf(fd), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        return failWithLastError();
    }
    return descriptorOf(copy, _O_RDWR);
}

// Windows files have no POSIX mode bits to set.
void applyNewFileMode(int) {}

long long readSome(int fd, void* data, std::size_t size) {
    const unsigned int part = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
    return _read(fd, data, part);
}

std::optional<std::vector<std::string>> folderEntryNames(const std::string& path, std::size_t most) {
    WIN32_FIND_DATAW found{};
    const std::string pattern = path.empty() ? std::string("*") : path + "/*";
    const HANDLE search = FindFirstFileExW(widePath(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        failWithLastError();
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::size_t seen = 0;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8FromWide(name));
    } while (++seen < most && FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string resolvedPath(const std::string& path) {
    const HandleOwner file{openForAttributes(path, true)};
    if (file.handle == INVALID_HANDLE_VALUE) return std::string();
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.handle, &wide[0], static_cast<DWORD>(wide.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return std::string();
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(length + 1);
    }
    // "\\?\C:\..." and "\\?\UNC\server\..." back to their everyday forms.
    if (wide.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
        wide.replace(0, 8, L"\\\\");
    } else if (wide.compare(0, 4, L"\\\\?\\") == 0) {
        wide.erase(0, 4);
    }
    std::string resolved = utf8FromWide(wide);
    for (char& c : resolved) {
        if (c == '\\') c = '/';
    }
    return resolved;
}

int removeEntry(const std::string& path) {
    const std::wstring wide = widePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failWithLastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // A link to a folder (a junction too) goes itself, never what it leads to; a folder stays.
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            errno = EISDIR;
            return -1;
        }
        return RemoveDirectoryW(wide.c_str()) ? 0 : failWithLastError();
    }
    return DeleteFileW(wide.c_str()) ? 0 : failWithLastError();
}

bool mayUseFolder(const std::string& path, bool write) {
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failWithLastError();
        return false;
    }
    // The read-only attribute of a folder does not stop writes into it; the
    // folder's permissions are found out by the first write.
    (void)write;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool changeWorkingFolder(const std::string& path) {
    return SetCurrentDirectoryW(widePath(path).c_str()) ? true : (failWithLastError(), false);
}

std::string temporaryFolder() {
    std::wstring wide(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(wide.size()), &wide[0]);
    if (length == 0 || length >= wide.size()) return ".";
    wide.resize(length);
    std::string folder = utf8FromWide(wide);
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool makeUniqueFolder(std::string& pattern) {
    if (pattern.size() < 6 || pattern.compare(pattern.size() - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return false;
    }
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long state = (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
    for (int attempt = 0; attempt < 100; ++attempt) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        unsigned long long number = state >> 17;
        for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
            pattern[i] = kCharacters[number % (sizeof kCharacters - 1)];
            number /= sizeof kCharacters - 1;
        }
        if (CreateDirectoryW(widePath(pattern).c_str(), nullptr)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            failWithLastError();
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

void setEnvironment(const char* name, const char* value, bool replace) {
    const std::wstring wideName = wideFromUtf8(name);
    if (!replace && _wgetenv(wideName.c_str()) != nullptr) return;
    // The C runtime's copy and the process's own (which SDL reads) both change.
    _wputenv_s(wideName.c_str(), value ? wideFromUtf8(value).c_str() : L"");
    SetEnvironmentVariableW(wideName.c_str(), value ? wideFromUtf8(value).c_str() : nullptr);
}

std::tm localTimeOf(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

std::string executablePath() {
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &wide[0], static_cast<DWORD>(wide.size()));
        if (length == 0) return std::string();
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(wide.size() * 2);
    }
    std::string path = utf8FromWide(wide);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}
