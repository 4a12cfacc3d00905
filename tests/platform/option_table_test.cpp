// The table of known options: the help text, the version, and which arguments
// of a command line name no known option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "option_table.h"
#include "session_fixture.h"
#include "version.h"

namespace {

using OptionTableTest = SessionTest;

// Looks up each table entry in the help text by building the start of its line, then checks that
// its explanation follows. The fixed list further down covers what a loop over the table cannot
// see.
TEST_F(OptionTableTest, HelpListsEveryOptionOnItsOwnLine) {
    const std::string text = helpText("quon-player");
    EXPECT_EQ(text.rfind("usage: quon-player [option]...\n", 0), 0u) << text;
    for (const KnownOption& option : knownOptions()) {
        std::string left = std::string("\n  ") + option.name;
        if (option.value) left += std::string(" ") + option.value;
        // The newline and two spaces tie the match to the start of a line, and the added space
        // ends the name, so a longer option that begins the same way does not match.
        const size_t at = text.find(left + " ");
        ASSERT_NE(at, std::string::npos) << option.name;
        // Searching from `at` keeps a help text that stands before its option from counting.
        EXPECT_NE(text.find(option.help, at), std::string::npos) << option.name;
    }
    // The loop above takes its names from knownOptions() itself, so an entry lost from the table
    // would go unnoticed there. These literal names catch it.
    for (const char* name : {"-game", "-scale", "-fullscreen", "-nocontinue", "-debug", "-record", "-replay", "-fast",
                             "-screenshots", "--help", "--version"}) {
        EXPECT_NE(text.find(std::string("\n  ") + name), std::string::npos) << name;
    }
    // getline drops the newline, so the limit is 100 bytes of text per line.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

TEST_F(OptionTableTest, VersionIsTheProgramAndTheOneVersionNumber) {
    EXPECT_EQ(versionText("quon-player"), std::string("quon-player ") + kVersion + "\n");
    // The comparison above uses kVersion on both sides and would pass with an empty version.
    EXPECT_STRNE(kVersion, "");
}

// `args` starts with the program name, and `unknown` lists the unrecognised words in command-line
// order.
struct ArgumentsCase {
    std::vector<const char*> args;
    std::vector<std::string> unknown;
    bool help, version;
};

class UnknownArguments : public SessionTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(UnknownArguments, AreThoseThatAreNeitherOptionNorValue) {
    setArguments(GetParam().args);
    EXPECT_EQ(unknownArguments(), GetParam().unknown);
    EXPECT_EQ(helpRequested(), GetParam().help);
    EXPECT_EQ(versionRequested(), GetParam().version);
}

// An option that takes a value uses up the word after it, so "-fulscreen -game x extra" reports
// "-fulscreen" and "extra" but not "x". A misspelt option uses up nothing, which is why "-Game x"
// reports both words. In "-game --help" the second word is the value of "-game" and still counts
// as a request for help.
INSTANTIATE_TEST_SUITE_P(
    Table, UnknownArguments,
    ::testing::Values(
        ArgumentsCase{{"p"}, {}, false, false},
        ArgumentsCase{{"p", "-game", "mossbrook", "-debug", "-scale", "3", "-fullscreen"}, {}, false, false},
        ArgumentsCase{{"p", "-nocontinue", "-width", "400", "-height", "300", "-pwidth", "400", "-pheight", "300",
                       "-abuffer", "512"},
                      {}, false, false},
        ArgumentsCase{{"p", "-fulscreen", "-game", "x", "extra"}, {"-fulscreen", "extra"}, false, false},
        ArgumentsCase{{"p", "-record", "s.txt", "-game", "x"}, {}, false, false},
        ArgumentsCase{{"p", "-replay", "s.txt", "-fast", "-screenshots", "shots"}, {}, false, false},
        ArgumentsCase{{"p", "-game", "-debug"}, {}, false, false},       // "-debug" taken as the game's name
        ArgumentsCase{{"p", "-scale"}, {}, false, false},                // a value option given last
        ArgumentsCase{{"p", "-Game", "x"}, {"-Game", "x"}, false, false},  // options are case-sensitive
        ArgumentsCase{{"p", "--help"}, {}, true, false},
        ArgumentsCase{{"p", "-h", "-version"}, {}, true, true},
        ArgumentsCase{{"p", "-help"}, {}, true, false},
        ArgumentsCase{{"p", "--version"}, {}, false, true},
        ArgumentsCase{{"p", "-game", "--help"}, {}, true, false},      // seen wherever it stands
        ArgumentsCase{{"p", "--HELP", "-v"}, {"--HELP", "-v"}, false, false}));

}  // namespace
