// The path and name rules that differ between the systems, judged as pure
// functions: the Windows rules are tested on every system.
#include "path_rules.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The root is the leading part that a relative path lacks. On Windows "C:/Games" has 3 characters
// of it, the drive, the colon and the separator; "//server/share/quon" has 15, the 14 of
// "//server/share" and the separator after it. The POSIX rules count just one leading slash and
// know neither drives nor backslashes.
TEST(PathRules, RootsOfPosixAndWindowsPaths) {
    const struct {
        std::string path;
        std::size_t posix;
        std::size_t windows;
    } cases[] = {
        {"", 0, 0},
        {"games", 0, 0},
        {"/", 1, 1},
        {"/usr/games", 1, 1},
        {"C:/Games", 0, 3},
        {"c:\\Games", 0, 3},
        {"C:", 0, 2},
        {"C:games", 0, 2},  // a drive's working folder: no relative path either
        {"\\Games", 0, 1},
        {"//server/share/quon", 1, 15},
        {"\\\\server\\share\\quon", 0, 15},
        {"//server", 1, 1},  // no share: only the leading separator
        {"1:/x", 0, 0},      // no drive letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pathRootLength(c.path, false), c.posix);
        EXPECT_EQ(pathRootLength(c.path, true), c.windows);
        // On Windows a root of any length makes a path absolute, so "C:games" and "\Games" count
        // too, although each still depends on a current folder or drive.
        EXPECT_EQ(isAbsolutePath(c.path, true), c.windows > 0);
    }
}

// A device name is refused in any letter case and with any extension, even with a space before the
// dot as in "NUL .txt". The match covers the whole stem, so "COM10", "CONSOLE" and "a.con" pass.
TEST(PathRules, WindowsNamesThatCannotBeAnEntry) {
    const struct {
        std::string name;
        bool fine;
    } cases[] = {
        {"hero.png", true},
        {"..", true},  // judged by the caller's own rules
        {".", true},
        {".hidden", true},
        {"con.txt.bak", false},
        {"CON", false},
        {"con", false},
        {"Con.png", false},
        {"NUL", false},
        {"nul.ini", false},
        {"NUL .txt", false},
        {"PRN", false},
        {"AUX", false},
        {"COM1", false},
        {"com9.wav", false},
        {"LPT3", false},
        {"COM\xC2\xB9", false},  // superscript one
        {"CONIN$", false},
        {"COM0", true},
        {"COM10", true},
        {"CONSOLE", true},
        {"NULL.png", true},
        {"a.con", true},
        {"icon", true},
        {"name.", false},
        {"name ", false},
        {"name. ", false},
        {"a:b", false},
        {"C:", false},
        {"file.txt:stream", false},
        {"file.txt::$DATA", false},
        {"what?", false},
        {"a*b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"a\"b", false},
        {std::string("tab\tname"), false},
        {"caf\xC3\xA9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The function returns the reason as text, empty for a usable name, and a failed case
        // prints it.
        EXPECT_EQ(windowsNameProblem(c.name).empty(), c.fine) << windowsNameProblem(c.name);
    }
}

// Only the part before the first dot is compared: "aux.tar.gz" gives "aux", while ".con" gives an
// empty stem, which is not reserved.
TEST(PathRules, ReservedNamesCountUpToTheirFirstDot) {
    EXPECT_TRUE(isWindowsReservedName("aux.tar.gz"));
    EXPECT_TRUE(isWindowsReservedName("lPt1"));
    EXPECT_FALSE(isWindowsReservedName(".con"));
    EXPECT_FALSE(isWindowsReservedName(""));
}

// The last argument of sameEntryName picks the rule: true ignores case, false compares exactly.
TEST(PathRules, WindowsNamesIgnoreCase) {
    EXPECT_TRUE(sameWindowsName("Save", "SAVE"));
    EXPECT_TRUE(sameWindowsName("C:/Games/Demo", "c:/games/demo"));
    EXPECT_FALSE(sameWindowsName("save", "saves"));
    EXPECT_TRUE(sameEntryName("Quest", "quest", true));
    EXPECT_FALSE(sameEntryName("Quest", "quest", false));
    EXPECT_TRUE(sameEntryName("quest", "quest", false));
}

}  // namespace
