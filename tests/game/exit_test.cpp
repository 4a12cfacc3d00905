// Where the player goes when a game is left: back to the selector when the
// game was started from it, on to the next game with the mark that says so, or
// just the end, with status 0 for a normal leave and 1 for a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "build_config.h"
#include "command_line.h"
#include "exit.h"
#include "file_io.h"
#include "platform.h"
#include "posix_only.h"
#include "program_dir.h"
#include "sitting_state.h"
#include "world_fixture.h"

namespace {

constexpr const char* kMark = "QUON_PLAYER_FROM_SELECTOR";

// One way of leaving and where it leads.
struct LeaveCase {
    const char* name;
    bool selector;          // the running game is the selector
    bool fromSelector;      // the running game was started from the selector
    std::function<void()> leave;
    std::string started;    // the arguments started after the player's path ("" for nothing), "GAME" for this game
    const char* mark;       // the selector mark the started program sees
    int status;             // the desktop's exit status when nothing is started
};

// The ways of leaving.
std::vector<LeaveCase> leaveCases() {
    const auto dialog = [] { exitGame(std::nullopt); };
    const auto closed = [] {
        sittingState().quitTaken = true;
        exitGame(std::nullopt);
    };
    const auto next = [] { exitGame(std::string("quon-player -game plaza")); };
    const auto failed = [] {
        session.startProblem = StartProblem{"no game.ini", "game.ini", 0};
        exitGame(std::nullopt);
    };
    const std::string player = kPlayerFileName;
    return {
        {"DirectGameEnds", false, false, dialog, "", "none", 0},
        {"GameFromTheSelectorGoesBack", false, true, dialog, player, "none", 0},
        {"TheSelectorEnds", true, false, dialog, "", "none", 0},
        {"AClosedWindowEndsEvenFromTheSelector", false, true, closed, "", "none", 0},
        {"AFailedStartEndsWithOne", false, true, failed, "", "none", 1},
        {"TheSelectorMarksTheGameItStarts", true, false, next, player + "|-game|plaza", "1", 0},
        {"AGameFromTheSelectorPassesTheMarkOn", false, true, next, player + "|-game|plaza", "1", 0},
        {"ADirectGameStartsTheNextUnmarked", false, false, next, player + "|-game|plaza", "none", 0},
        {"BackToTheSelectorFromADirectGame", false, false, returnToSelector, player, "none", 0},
        {"QuitEndsEvenFromTheSelector", false, true, quitPlayer, "", "none", 0},
        {"TheEndOfADirectGameShowsItsTitle", false, false, endGame, "GAME", "none", 0},
        {"TheEndOfAGameFromTheSelectorGoesBack", false, true, endGame, player, "none", 0},
        {"TheEndOfTheSelectorEnds", true, false, endGame, "", "none", 0},
    };
}

class LeaveTest : public WorldTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        setEnvironment(kMark, nullptr);
    }
    void TearDown() override {
        setEnvironment(kMark, nullptr);
        WorldTest::TearDown();
    }
};

TEST_P(LeaveTest, GoesWhereTheGameWasStartedFrom) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    const LeaveCase& c = GetParam();
    const std::string record = dir.at("started.txt");
    if (c.selector) session.GameDir = "selector";
    session.startedFromSelector = c.fromSelector;
    // Each program the player starts is written down with the mark it sees;
    // the mocked start returns, as a failed one does.
    platform().changeDirectory = [](const std::string&) { return true; };
    platform().replaceProcess = [record](const std::string& path, const std::vector<std::string>& args) {
        std::ofstream out(record, std::ios::app);
        out << path;
        for (const std::string& arg : args) out << "|" << arg;
        const char* mark = std::getenv(kMark);
        out << " mark=" << (mark ? mark : "none") << "\n";
    };
    std::string expected;
    if (!c.started.empty()) {
        const std::string args = c.started == "GAME" ? std::string(kPlayerFileName) + "|-game|" + session.GameDir
                                                     : c.started;
        expected = runningProgramPath() + "|" + args + " mark=" + c.mark + "\n";
    } else if (kHandheld) {
        expected = "/usr/gp2x/gp2xmenu|gp2xmenu mark=none\n";
    }
    // A started program that returns ends the player with status 1.
    const int status = expected.empty() ? c.status : 1;
    EXPECT_EXIT(c.leave(), ::testing::ExitedWithCode(status), "");
    EXPECT_EQ(readWholeFile(record), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LeaveTest, ::testing::ValuesIn(leaveCases()),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(LeaveTest, TheSelectorMarkIsReadOnce) {
    EXPECT_FALSE(takeStartedFromSelector());
    markStartedFromSelector(true);
    EXPECT_TRUE(takeStartedFromSelector());
    EXPECT_FALSE(takeStartedFromSelector()) << "the mark is cleared once read";
    markStartedFromSelector(true);
    markStartedFromSelector(false);
    EXPECT_FALSE(takeStartedFromSelector());
    setEnvironment(kMark, "0");
    EXPECT_FALSE(takeStartedFromSelector());
}

}  // namespace
