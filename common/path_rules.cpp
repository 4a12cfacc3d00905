/*
 * Judges paths and single names by their characters alone, without asking the file system. A path
 * goes through its root length, where a length of 0 means relative; a name goes through device,
 * character and ending checks. The windows flag picks the rules, so either set can be applied on
 * any platform.
 */
#include "path_rules.h"

#include <cctype>
#include <cstring>

namespace {

// `text` in upper case (ASCII letters only).
std::string upperCase(const std::string& text) {
    std::string upper = text;
    // The cast matters: std::toupper is undefined for the negative values that bytes above 0x7F
    // have where char is signed.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The end of the "//server/share/" root beginning at 0, or 0 when `path` has none.
std::size_t uncRootLength(const std::string& path) {
    if (path.size() < 3 || !isPathSeparator(path[0], true) || !isPathSeparator(path[1], true)) return 0;
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {
        const std::size_t start = at;
        while (at < path.size() && !isPathSeparator(path[at], true)) ++at;
        // An empty server or share means no such root: "//server/" gives 0, "//server/share/x"
        // gives 15.
        if (at == start) return 0;
        if (at < path.size()) ++at;
    }
    return at;
}

}  // namespace

bool isPathSeparator(char c, bool windows) {
    return c == '/' || (windows && c == '\\');
}

std::size_t pathRootLength(const std::string& path, bool windows) {
    if (!windows) return !path.empty() && path[0] == '/' ? 1 : 0;
    // Tried before the last line, which would give only 1 for "//server/share".
    if (const std::size_t unc = uncRootLength(path)) return unc;
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        // "C:/x" gives 3, "C:x" gives 2.
        return path.size() >= 3 && isPathSeparator(path[2], true) ? 3 : 2;
    }
    return !path.empty() && isPathSeparator(path[0], true) ? 1 : 0;
}

bool isAbsolutePath(const std::string& path, bool windows) {
    return pathRootLength(path, windows) > 0;
}

bool isWindowsReservedName(const std::string& part) {
    // The device name counts up to the first dot, blanks before it ignored ("NUL .txt").
    std::string stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    stem = upperCase(stem);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
        return true;
    }
    // COM1-COM9 and LPT1-LPT9, and the superscript digits ¹²³ that Windows takes as 1-3.
    const std::string prefix = stem.substr(0, 3);
    if (prefix != "COM" && prefix != "LPT") return false;
    // A number of two digits matches neither test below, so "COM10" is an ordinary name.
    const std::string number = stem.substr(3);
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') return true;
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

std::string windowsNameProblem(const std::string& part) {
    // Both would otherwise fail the trailing dot check.
    if (part == "." || part == "..") return std::string();
    for (const char c : part) {
        if (c == ':') return "a \":\" names a drive or a stream";
        // Without the cast, UTF-8 bytes could be negative and count as control characters. Testing
        // these first also keeps a zero byte from matching the terminator in strchr.
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>\"|?*", c) != nullptr) {
            return "a character Windows refuses in names";
        }
    }
    if (isWindowsReservedName(part)) return "a name Windows reserves for a device";
    if (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
        return "a trailing dot or blank, which Windows drops";
    }
    return std::string();
}

bool sameWindowsName(const std::string& a, const std::string& b) {
    return upperCase(a) == upperCase(b);
}

bool sameEntryName(const std::string& a, const std::string& b, bool windows) {
    return windows ? sameWindowsName(a, b) : a == b;
}
