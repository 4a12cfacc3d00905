// Every game shipped with the player passes its check without a finding: the
// demo game as it lies in the source tree, and the selector as menuforge writes
// it beside the installed games.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_check.h"
#include "player_folder.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Checks the game in `dir` with the default font; expects status 0 and no finding.
void expectClean(const std::string& dir) {
    std::string report;
    EXPECT_EQ(checkGame(dir, sharedPlayerFolder().path(), report), kCheckClean) << report;
    EXPECT_EQ(report, dir + ": 0 errors, 0 warnings\n");
}

}  // namespace

TEST(ShippedGamesCheck, TheDemoGameIsClean) {
    expectClean(std::string(QUON_GAMES_DIR) + "/mossbrook");
}

TEST(ShippedGamesCheck, TheSelectorMenuforgeWritesIsClean) {
    const ScratchDir dir;
#ifdef _WIN32
    // Windows starts only a file named as a program; cmd.exe quotes with double quotes.
    fs::copy_file(QUON_MENUFORGE, dir.at("menuforge.exe"));
    const std::string command = "cd /d \\ && \"" + dir.at("menuforge.exe") + "\"";
#else
    fs::copy_file(QUON_MENUFORGE, dir.at("menuforge"));
    const std::string command = "cd / && '" + dir.at("menuforge") + "'";
#endif
    for (const char* game : {"selector", "mossbrook"}) {
        fs::copy(std::string(QUON_GAMES_DIR) + "/" + game, dir.at(game), fs::copy_options::recursive);
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(fs::exists(dir.at("selector/actions.xml")));
    expectClean(dir.at("selector"));
}
