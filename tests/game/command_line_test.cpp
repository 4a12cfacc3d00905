// The start-up answers to the command line: help and version, unknown options,
// a game folder without "game.ini", and the logo's mark across "execl".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "build_config.h"
#include "command_line.h"
#include "exit.h"
#include "file_system.h"
#include "platform.h"
#include "posix_only.h"
#include "session_fixture.h"
#include "test_files.h"

namespace {

// Runs each test in a scratch folder that stands for the player's own.
class CommandLineTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The fast style forks and runs the statement at once, so the child keeps the arguments,
        // the current folder and the replaced platform calls set up by the test.
        GTEST_FLAG_SET(death_test_style, "fast");
        // Must be read before the move into the scratch folder, as TearDown returns there.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        // A mark inherited from the shell that runs the tests would change the first answer of
        // takeLogoShown.
        setEnvironment("QUON_PLAYER_LOGO_SHOWN", nullptr);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        setEnvironment("QUON_PLAYER_LOGO_SHOWN", nullptr);
        SessionTest::TearDown();
    }
    ScratchDir dir;
    std::filesystem::path previous;
};

TEST_F(CommandLineTest, HelpAndVersionEndWithStatusZero) {
    for (const char* word : {"--help", "-help", "-h", "--version", "-version"}) {
        // The word comes after a complete -game option, so it has to be found behind other
        // arguments too.
        setArguments({"quon-player", "-game", "x", word});
        EXPECT_EXIT(answerInformationOptions(), ::testing::ExitedWithCode(0), "") << word;
    }
    setArguments({"quon-player", "-game", "x", "-debug"});
    // Runs in the test program itself, not in a forked child, so an exit here would end the whole
    // run.
    answerInformationOptions();  // returns: nothing asked for
}

// The unknown option and the stray word are both named, and neither stops the start-up.
TEST_F(CommandLineTest, UnknownArgumentsAreNamedOnStandardError) {
    setArguments({"quon-player", "-fulscreen", "-game", "-debug", "stray"});
    // Status 3 comes only from this block, so seeing it shows that reportUnknownArguments
    // returned.
    EXPECT_EXIT(
        {
            reportUnknownArguments();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3),
        "unknown option \"-fulscreen\" ignored \\(see quon-player --help\\)\n.*unknown option \"stray\"");
}

// Game names are looked up from the current folder, which is the scratch folder here. A missing
// folder, one without game.ini, a link to such a folder and one where game.ini is itself a folder
// all end the same way.
TEST_F(CommandLineTest, AGameFolderWithoutGameIniEndsWithStatusOne) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    dir.write("empty/zones/a.ini", "");
    dir.write("linked/game.ini", "");
    std::filesystem::create_directory_symlink(dir.at("empty"), dir.at("folderlink"));
    // An entry with the right name is not enough: here game.ini is a folder.
    std::filesystem::create_directories(dir.at("folderini/game.ini"));
    for (const char* game : {"nosuchgame", "empty", "folderlink", "folderini"}) {
        setArguments({"quon-player", "-game", game});
        EXPECT_EXIT(requireGameFolder(), ::testing::ExitedWithCode(1),
                    std::string("no game \"") + game + "\" beside the player.*game.ini")
            << game;
    }
    // A game, no -game at all, or a name refused later with its own line: start-up goes on.
    for (std::vector<const char*> args : {std::vector<const char*>{"quon-player", "-game", "linked"},
                                          std::vector<const char*>{"quon-player"},
                                          std::vector<const char*>{"quon-player", "-game", "../x"},
                                          std::vector<const char*>{"quon-player", "-game", ""}}) {
        setArguments(args);
        // Called without a death test, so returning is the whole expectation.
        requireGameFolder();
    }
}

// The mark lives in the environment because that survives the change of program. Taking it also
// clears it, so a later start does not skip the logo by mistake.
TEST_F(CommandLineTest, TheLogoMarkIsReadOnce) {
    EXPECT_FALSE(takeLogoShown());
    markLogoShown();
    EXPECT_TRUE(takeLogoShown());
    EXPECT_FALSE(takeLogoShown()) << "the mark is cleared once read";
    // Being set is not enough: the value "0" does not count as a mark.
    setEnvironment("QUON_PLAYER_LOGO_SHOWN", "0");
    EXPECT_FALSE(takeLogoShown());
}

TEST_F(CommandLineTest, ThePlayerStartedByExeclSkipsTheLogoOnTheDesktop) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    const std::string record = dir.at("mark.txt");
    // The replacement runs in the forked child, whose memory the test cannot see, so it leaves
    // what it finds in a file. It then returns, as a real replacement does only on failure, and
    // exitGame ends with status 1.
    platform().replaceProcess = [record](const std::string&, const std::vector<std::string>&) {
        const char* mark = std::getenv("QUON_PLAYER_LOGO_SHOWN");
        std::ofstream(record) << (mark ? mark : "none");
    };
    EXPECT_EXIT(exitGame(std::string("quon-player -game mossbrook")), ::testing::ExitedWithCode(1), "");
    // Handheld builds start the next program without the mark, desktop builds with "1".
    EXPECT_EQ(readWholeFile(record), kHandheld ? "none" : "1");
}

}  // namespace
