// Windows only: UTF-8 paths and texts handed to the wide-character API and back,
// and the system's error codes as the error numbers the portable code reads.
#pragma once

#ifdef _WIN32

#include <string>

// `text` (UTF-8) as UTF-16; invalid sequences become U+FFFD.
std::wstring wideFromUtf8(const std::string& text);

// `text` (UTF-16) as UTF-8; unpaired surrogates become U+FFFD.
std::string utf8FromWide(const std::wstring& text);

// `path` for the wide-character file calls: "/" turned into "\", and long
// absolute paths given the "\\?\" form that lifts the 260-character limit.
std::wstring widePath(const std::string& path);

// The error number (errno) that matches the system error `code` (GetLastError).
int errnoFromWindowsError(unsigned long code);

// Sets errno from GetLastError() and returns -1, for calls that fail as POSIX calls do.
int failWithLastError();

#endif
