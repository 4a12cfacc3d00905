// The rules of path and file names that differ between the systems, as pure
// functions compiled on every system (so that the Windows rules are tested
// everywhere); the programs apply the Windows rules only on Windows.
#pragma once

#include <cstddef>
#include <string>

// Whether the running build takes Windows' path and name rules.
#ifdef _WIN32
inline constexpr bool kWindowsPaths = true;
#else
inline constexpr bool kWindowsPaths = false;
#endif

// The length of the root that begins `path` ("/" or, with `windows`, also "C:/",
// "C:\", "//server/share/" and "\\server\share\"), 0 when it is relative.
// With `windows`, a drive without a slash ("C:foo") counts as a root of 2: it
// is no relative path either.
std::size_t pathRootLength(const std::string& path, bool windows = kWindowsPaths);

// Tells whether `path` is absolute (its root is not empty).
bool isAbsolutePath(const std::string& path, bool windows = kWindowsPaths);

// Tells whether `c` separates the parts of a path ("/", and with `windows` "\").
bool isPathSeparator(char c, bool windows = kWindowsPaths);

// Why the file-name part `part` (no separators in it) cannot be an entry on
// Windows: a ":" (a drive or an alternate data stream), a character Windows
// refuses ("<>\"|?*" and control characters), a reserved device name (CON,
// PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension, any case), or a
// trailing dot or blank (dropped by Windows, so it would name another file).
// "" when it is fine; "." and ".." are fine here (the caller's rules judge them).
std::string windowsNameProblem(const std::string& part);

// Tells whether `part` is a reserved device name on Windows (see windowsNameProblem).
bool isWindowsReservedName(const std::string& part);

// Tells whether two file names name the same entry on Windows (case ignored, ASCII).
bool sameWindowsName(const std::string& a, const std::string& b);

// Tells whether two file names name the same entry: exactly equal, or with
// `windows` equal but for the case of ASCII letters.
bool sameEntryName(const std::string& a, const std::string& b, bool windows = kWindowsPaths);
