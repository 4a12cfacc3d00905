// The gateway's name rules with and without Windows' own, and the quoting of
// a Windows command line: pure functions, tested on every system.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_line_quoting.h"
#include "game_files.h"

namespace {

// Checks which names the gateway takes and how arguments are quoted for a Windows command line.
// The name functions get the choice of rules as a parameter and the quoting works on text alone,
// so no test needs a file or a particular system. Each table pairs an input with its expected
// result, and a loop names the case that fails.
TEST(WindowsNames, TheGatewayTakesWindowsRulesOnlyWhenAsked) {
    // Windows' rules only add refusals: no name here passes with them and fails without. Device
    // names count in either case and with an extension, as in "nul.png", but only as a whole:
    // "COM10" and "CONSOLE.png" pass. Each part of a path is judged, so "folder./x.png" fails for
    // its first part.
    const struct {
        std::string name;
        bool posix;
        bool windows;
    } cases[] = {
        {"hero.png", true, true},
        {"tiles/grass.png", true, true},
        {"../x", false, false},
        {"/etc/passwd", false, false},
        {"a\\b", false, false},
        {"C:/Windows/win.ini", true, false},  // a relative name on Linux, a drive on Windows
        {"C:win.ini", true, false},
        {"file:stream", true, false},
        {"hero.png::$DATA", true, false},
        {"CON", true, false},
        {"nul.png", true, false},
        {"sounds/COM1.wav", true, false},
        {"lpt9", true, false},
        {"name.", true, false},
        {"name ", true, false},
        {"folder./x.png", true, false},
        {"what?.png", true, false},
        {"a*b", true, false},
        {"CONSOLE.png", true, true},
        {"COM10", true, true},
        {".hidden", true, true},
        {"caf\xC3\xA9.png", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeGameNameFor(c.name, false), c.posix);
        EXPECT_EQ(isSafeGameNameFor(c.name, true), c.windows);
    }
}

TEST(WindowsNames, PlainFileNamesFollowTheSameRules) {
    EXPECT_TRUE(isPlainFileNameFor("save.ini", true));
    EXPECT_FALSE(isPlainFileNameFor("aux", true));
    EXPECT_TRUE(isPlainFileNameFor("aux", false));
    // A plain name is a single part, so the slash that "tiles/grass.png" may have above is refused
    // here.
    EXPECT_FALSE(isPlainFileNameFor("a/b", true));
    EXPECT_FALSE(isPlainFileNameFor(".", true));
}

TEST(WindowsCommandLine, ArgumentsAreQuotedByWindowsRules) {
    // Backslashes matter only before a quote. The one ending "C:\Program Files\quon\" is doubled,
    // or it would escape the closing quote.
    const struct {
        std::string arg;
        std::string quoted;
    } cases[] = {
        {"menuforge", "menuforge"},
        {"", "\"\""},
        {"my game", "\"my game\""},
        {"C:\\Program Files\\quon\\", "\"C:\\Program Files\\quon\\\\\""},
        {"C:\\games\\demo", "C:\\games\\demo"},  // backslashes alone stay as they are
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"tab\there", "\"tab\there\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        EXPECT_EQ(quotedWindowsArgument(c.arg), c.quoted);
    }
    EXPECT_EQ(windowsCommandLine({"quon-player", "-game", "my game"}), "quon-player -game \"my game\"");
}

}  // namespace
