// What a game's execl may start: the player on another game, and any program
// only when the user's settings allow it; the settings file that says so.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "build_config.h"
#include "execl_rule.h"
#include "user_settings.h"

namespace {

using Words = std::vector<std::string>;

// The tests pin the rule from both ends. Rows of words go through playerRestartArguments, which
// gives either the argument list to start the player with or nothing; programForCommand takes such
// words together with the path of the running player and a flag that permits other programs. That
// same permission is what parseUserSettings reads from the text of the settings file, and
// userConfigFileCandidates lists the places of that file in order. The tests work on returned
// values and reported lines, so a row of a table is all a new case needs.
struct RestartCase {
    const char* name;
    Words words;
    // An accepted row does not expect its words back as given. The first becomes kPlayer and
    // -nocontinue moves behind the game, so quon-player -nocontinue -game forest expects kPlayer
    // -game forest -nocontinue.
    std::optional<Words> args;  // none: refused
};

class PlayerRestart : public ::testing::TestWithParam<RestartCase> {};

// Whole optionals are compared, so a refusal passes only as std::nullopt; an empty list would not
// match it.
TEST_P(PlayerRestart, TakesOnlyThePlayerOnAPlainGameFolder) {
    EXPECT_EQ(playerRestartArguments(GetParam().words), GetParam().args);
}

const std::string kPlayer = kPlayerFileName;

// -nocontinue needs a game: the player's name alone is accepted, but with -nocontinue and no game
// it is refused. A repeated option is refused rather than letting the last one win, and the player
// must be given by its bare file name, not even as ./quon-player. The function at the end names
// each test after its row, so row names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerRestart,
    ::testing::Values(
        RestartCase{"Desktop", {"quon-player", "-game", "forest"}, Words{kPlayer, "-game", "forest"}},
        RestartCase{"Handheld", {"quon-player.gpe", "-game", "forest"}, Words{kPlayer, "-game", "forest"}},
        RestartCase{"NoContinue", {"quon-player", "-game", "forest", "-nocontinue"},
                    Words{kPlayer, "-game", "forest", "-nocontinue"}},
        RestartCase{"NoContinueFirst", {"quon-player", "-nocontinue", "-game", "forest"},
                    Words{kPlayer, "-game", "forest", "-nocontinue"}},
        RestartCase{"OddButPlainName", {"quon-player", "-game", "tom&jerry"}, Words{kPlayer, "-game", "tom&jerry"}},
        RestartCase{"OtherProgram", {"/usr/bin/touch", "/tmp/x"}, std::nullopt},
        RestartCase{"PlayerByPath", {"/usr/games/quon-player", "-game", "forest"}, std::nullopt},
        RestartCase{"PlayerInThisFolder", {"./quon-player", "-game", "forest"}, std::nullopt},
        RestartCase{"RecordOption", {"quon-player", "-game", "g", "-record", "/home/u/notes.txt"}, std::nullopt},
        RestartCase{"DebugOption", {"quon-player", "-debug", "-game", "g"}, std::nullopt},
        RestartCase{"GameLeavesTheFolder", {"quon-player", "-game", "../g"}, std::nullopt},
        RestartCase{"GameWithASlash", {"quon-player", "-game", "a/b"}, std::nullopt},
        RestartCase{"GameDot", {"quon-player", "-game", "."}, std::nullopt},
        RestartCase{"GameWithoutName", {"quon-player", "-game"}, std::nullopt},
        RestartCase{"BackToTheSelector", {"quon-player"}, Words{kPlayer}},
        RestartCase{"HandheldBackToTheSelector", {"quon-player.gpe"}, Words{kPlayer}},
        RestartCase{"OnlyNoContinue", {"quon-player", "-nocontinue"}, std::nullopt},
        RestartCase{"TwoGames", {"quon-player", "-game", "a", "-game", "b"}, std::nullopt},
        RestartCase{"TwiceNoContinue", {"quon-player", "-game", "a", "-nocontinue", "-nocontinue"}, std::nullopt},
        RestartCase{"Empty", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The path comes from the second argument, not from the command: the words ask for
// quon-player.gpe, and /opt/q/quon-player is what gets started.
TEST(ProgramForCommand, StartsTheRunningPlayerForARestart) {
    const std::optional<ProgramToStart> program =
        programForCommand({"quon-player.gpe", "-game", "forest"}, "/opt/q/quon-player", false);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->path, "/opt/q/quon-player");
    EXPECT_EQ(program->args, (Words{kPlayer, "-game", "forest"}));
}

TEST(ProgramForCommand, StartsOtherProgramsOnlyWhenTheUserAllowsIt) {
    const Words touch = {"/usr/bin/touch", "/tmp/x"};
    // The same words are tried with the permission off and then on, so nothing but the last
    // argument can explain the difference.
    EXPECT_FALSE(programForCommand(touch, "/opt/q/quon-player", false));
    const std::optional<ProgramToStart> program = programForCommand(touch, "/opt/q/quon-player", true);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->path, "/usr/bin/touch");
    // Another program keeps its words untouched, while those of a restart are rebuilt.
    EXPECT_EQ(program->args, touch);
    // No words name no program, so the permission changes nothing here.
    EXPECT_FALSE(programForCommand({}, "/opt/q/quon-player", true));
}

struct SettingsCase {
    const char* name;
    const char* text;
    bool anyProgram;
    // How many lines the parser reports. A value that is no flag gives one; a plain no, or the key
    // in another group, gives none.
    int reports;
};

class SettingsText : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsText, ReadsWhetherGamesMayStartAnyProgram) {
    std::vector<std::string> reports;
    const UserSettings settings =
        parseUserSettings(GetParam().text, "settings.ini", [&](const std::string& line) { reports.push_back(line); });
    EXPECT_EQ(settings.anyProgram, GetParam().anyProgram);
    EXPECT_EQ(static_cast<int>(reports.size()), GetParam().reports);
    for (const std::string& line : reports) EXPECT_NE(line.find("settings.ini"), std::string::npos) << line;
}

// A value that cannot be read as a flag, such as maybe or 2, leaves the permission off, so a slip
// in the file does not widen what a game may start.
INSTANTIATE_TEST_SUITE_P(Table, SettingsText,
                         ::testing::Values(SettingsCase{"Empty", "", false, 0},
                                           SettingsCase{"Yes", "[execl]\nany_program = yes\n", true, 0},
                                           SettingsCase{"One", "[execl]\nany_program = 1\n", true, 0},
                                           SettingsCase{"QuotedTrue", "[execl]\nany_program = \"true\"\n", true, 0},
                                           SettingsCase{"No", "[execl]\nany_program = no\n", false, 0},
                                           SettingsCase{"Zero", "[execl]\nany_program = 0\n", false, 0},
                                           SettingsCase{"OtherGroup", "[general]\nany_program = yes\n", false, 0},
                                           SettingsCase{"NotAFlag", "[execl]\nany_program = maybe\n", false, 1},
                                           SettingsCase{"Two", "[execl]\nany_program = 2\n", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserConfigFiles, AreLookedForInTheConfigurationFolderThenThePlayersFolder) {
    // The configuration folder wins: with /x/cfg given, /home/u does not appear in the list.
    EXPECT_EQ(userConfigFileCandidates("settings.ini", "/x/cfg", "/home/u"),
              (Words{"/x/cfg/quon-player/settings.ini", "settings.ini"}));
    // Without that folder the place is derived from the home folder by adding .config.
    EXPECT_EQ(userConfigFileCandidates("settings.ini", nullptr, "/home/u"),
              (Words{"/home/u/.config/quon-player/settings.ini", "settings.ini"}));
    // With neither folder just the relative name remains, which depends on the working directory.
    EXPECT_EQ(userConfigFileCandidates("settings.ini", nullptr, nullptr), (Words{"settings.ini"}));
}

}  // namespace
