// Windows only (listed by the CMakeLists for WIN32 builds).
#include "windows_text.h"

#include <windows.h>

#include <cerrno>

// Converts text between UTF-8 and UTF-16 for the Windows API and turns system error codes into
// errno values. Both conversions call the system twice, first to measure and then to fill a string
// of exactly that length; empty input or a failed measurement gives an empty string. Paths pass
// through the UTF-8 conversion before their separators and prefix are adjusted. The error half
// keeps no state beyond errno and the thread's last error.
std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &wide[0], length);
    return wide;
}

std::string utf8FromWide(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    // The explicit size keeps a terminator out of the count; with CP_UTF8 the last two arguments
    // must be null or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

std::wstring widePath(const std::string& path) {
    std::wstring wide = wideFromUtf8(path);
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    // "C:\..." past the classic limit: the "\\?\" form is taken as it is, so it
    // must already be absolute and free of "." and ".." parts.
    const bool drivePath = wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\';
    // MAX_PATH (260) counts the terminating NUL, so a path of 260 characters is already too long
    // and 259 still fits. Slashes must be replaced before this, because the prefixed form does not
    // accept "/".
    if (drivePath && wide.size() >= MAX_PATH && wide.find(L"\\.") == std::wstring::npos) {
        wide.insert(0, L"\\\\?\\");
    }
    return wide;
}

int errnoFromWindowsError(unsigned long code) {
    switch (code) {
        case ERROR_SUCCESS: return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED: return EINVAL;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        case ERROR_BUFFER_OVERFLOW:
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_BAD_EXE_FORMAT: return ENOEXEC;
        // Unlisted codes still give a nonzero errno, so only ERROR_SUCCESS maps to 0.
        default: return EIO;
    }
}

// Call this directly after the failing call: another API call in between may overwrite the last
// error.
int failWithLastError() {
    errno = errnoFromWindowsError(GetLastError());
    return -1;
}
