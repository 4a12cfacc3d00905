// The saved game: the exact text of "save.ini", restoring it, clearing the save
// folder, and the ways the player ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "build_config.h"
#include "execl_rule.h"
#include "exit.h"
#include "file_io.h"
#include "file_system.h"
#include "folder_lock.h"
#include "leave_status.h"
#include "platform.h"
#include "posix_only.h"
#include "program_dir.h"
#include "save_claim.h"
#include "saved_game.h"
#include "temporary_variable.h"
#include "world_fixture.h"

namespace {

using SavedGameTest = WorldTest;

// The hero in zone "forest" at (4, 2) facing down, drawn as object 7.
void placeHero() {
    // Inventory and delayed actions are left alone, so a test that wants their sections in the
    // file fills them itself. The zone name goes into the session without a zone being loaded,
    // which is enough for writeSavedGame to store it.
    session.currentZone.name = "forest";
    session.heroX = 4;
    session.heroY = 2;
    session.heroDir = 1;
    session.heroId = 7;
}

// Within [general] the numbers come first and the text key zone last. The numbers are in byte
// order: '_' sorts before 'x', so hero_dir and hero_id stand ahead of herox.
TEST_F(SavedGameTest, WritesHeroAndInventoryInTheWritersOrder) {
    placeHero();
    // Slot 2 stays 0, and that first empty slot ends the list: item0 and item1 are written, and
    // the 4 in slot 3 is not.
    session.inventory[0] = 5;
    session.inventory[1] = 9;
    session.inventory[3] = 4;  // after the first empty slot: not written
    ASSERT_TRUE(writeSavedGame());
    EXPECT_EQ(readWholeFile(dir.at("game/save/save.ini")),
              "[general]\nhero_dir=1\nhero_id=7\nherox=4\nheroy=2\nzone=\"forest\"\n"
              "[inventory]\nitem0=5\nitem1=9\n");
}

// Keys are compared as text, not by their number: item10 lands between item1 and item2 because its
// sixth character, '1' followed by '0', is compared before any length or value counts.
TEST_F(SavedGameTest, OrdersKeysByteWise) {
    placeHero();
    // Eleven items are the fewest that give an index of two digits. Slot i holds 100 + i, so each
    // value in the expected text tells which slot it came from.
    for (int i = 0; i < 11; ++i) session.inventory[i] = 100 + i;
    ASSERT_TRUE(writeSavedGame());
    const std::string text = readWholeFile(dir.at("game/save/save.ini"));
    // Cuts off everything before the inventory, so that this test does not depend on the text of
    // [general].
    const std::string inventory = text.substr(text.find("[inventory]"));
    EXPECT_EQ(inventory,
              "[inventory]\nitem0=100\nitem1=101\nitem10=110\nitem2=102\nitem3=103\nitem4=104\nitem5=105\n"
              "item6=106\nitem7=107\nitem8=108\nitem9=109\n");
}

// The file stores due minus now, since the clock of the next run starts elsewhere: 6500 - 5000
// gives time0=1500. Number keys again precede text keys, so action and zone follow time, x and y.
// An empty inventory leaves no [inventory] section at all.
TEST_F(SavedGameTest, DelayedActionsAreSavedWithTheTimeStillToWait) {
    placeHero();
    now = 5000;
    session.delayedActions[0] = DelayedAction{"12;13", 6500, 3, 4, "forest"};
    // Due exactly now still counts as an action, because only a due of 0 marks a free slot. It is
    // written as time1=0, and its missing zone as an empty text.
    session.delayedActions[1] = DelayedAction{"14", 5000, 0, 0, std::nullopt};
    session.delayedActions[2] = DelayedAction{"15", 0, 0, 0, std::nullopt};  // not due: ends the list
    // Has a valid due time but lies behind the free slot 2, so it must not show up in the file.
    session.delayedActions[3] = DelayedAction{"16", 9000, 0, 0, std::nullopt};
    ASSERT_TRUE(writeSavedGame());
    EXPECT_EQ(readWholeFile(dir.at("game/save/save.ini")),
              "[delayed_actions]\ntime0=1500\ntime1=0\nx0=3\nx1=0\ny0=4\ny1=0\n"
              "action0=\"12;13\"\naction1=\"14\"\nzone0=\"forest\"\nzone1=\"\"\n"
              "[general]\nhero_dir=1\nhero_id=7\nherox=4\nheroy=2\nzone=\"forest\"\n");
}

// Saves at one clock time and restores at another, with the session wiped in between, so that
// every value checked below has to come from the file.
TEST_F(SavedGameTest, RestoresWhatWasSaved) {
    placeHero();
    session.inventory[0] = 5;
    session.inventory[1] = 9;
    now = 5000;
    session.delayedActions[0] = DelayedAction{"12", 6500, 3, 4, "forest"};
    session.delayedActions[1] = DelayedAction{"14", 5200, 1, 2, std::nullopt};
    ASSERT_TRUE(writeSavedGame());

    // The wipe also clears GameDir, which has to be set again before the restore or the save
    // folder would not be found.
    session = SessionState{};
    session.GameDir = dir.at("game");
    // Set only to see it removed: the restore must drop the action that a new game would begin
    // with.
    session.initialAction = "1";
    // A value that differs from the saved 7, so an untouched field would fail the check.
    session.heroId = -1;
    now = 200;
    restoreSavedGame();
    EXPECT_FALSE(session.initialAction.has_value()) << "a continued game runs no initial action";
    // The zone name goes to startZone, not to the current zone: restoring reads the file, and
    // loading the zone is a separate, later call.
    EXPECT_EQ(session.startZone, "forest");
    EXPECT_EQ(session.heroX, 4);
    EXPECT_EQ(session.heroY, 2);
    EXPECT_EQ(session.heroDir, 1);
    EXPECT_EQ(session.heroId, 7);
    EXPECT_EQ(session.inventory[0], 5);
    EXPECT_EQ(session.inventory[1], 9);
    EXPECT_EQ(session.inventory[2], 0);
    // The wait left at saving, 6500 - 5000 = 1500, is added to the new clock: 200 + 1500 = 1700.
    EXPECT_EQ(session.delayedActions[0].due, 200 + 1500);
    EXPECT_EQ(session.delayedActions[0].actionList.value_or(""), "12");
    EXPECT_EQ(session.delayedActions[0].zone.value_or(""), "forest");
    EXPECT_EQ(session.delayedActions[0].x, 3);
    // Here 5200 - 5000 leaves 200 to wait, so the action is due at 400.
    EXPECT_EQ(session.delayedActions[1].due, 200 + 200);
    EXPECT_FALSE(session.delayedActions[1].zone.has_value()) << "an empty zone is restored as none";
    EXPECT_FALSE(session.delayedActions[2].actionList.has_value());
}

// The file has neither zone nor heroy, and its second action has time 0. Reading ends there, so
// action 2 is not restored although its time is 300.
TEST_F(SavedGameTest, RestoreStopsAtAZeroTimeAndDefaultsTheZone) {
    dir.write("game/save/save.ini",
              "[general]\nherox=2\n[delayed_actions]\ntime0=100\naction0=\"1\"\ntime1=0\naction1=\"2\"\n"
              "time2=300\naction2=\"3\"\n");
    // Set before the restore, to tell a kept value from one reset to 0.
    session.heroY = 6;
    restoreSavedGame();
    EXPECT_EQ(session.startZone, "zone1");
    EXPECT_EQ(session.heroY, 6) << "a missing key keeps the current value";
    EXPECT_TRUE(session.delayedActions[0].actionList.has_value());
    EXPECT_FALSE(session.delayedActions[1].actionList.has_value());
    EXPECT_FALSE(session.delayedActions[2].actionList.has_value());
}

// A plain sum would give 100 - 5000 = -4900, which is not a valid due time, and 0 would mean a
// free slot. The due time therefore has to end up from 1 to 100: already reached at now = 100, yet
// still seen as an action.
TEST_F(SavedGameTest, AnOverdueActionFiresInsteadOfNever) {
    dir.write("game/save/save.ini", "[delayed_actions]\ntime0=-5000\naction0=\"1\"\n");
    now = 100;
    restoreSavedGame();
    EXPECT_GT(session.delayedActions[0].due, 0);
    EXPECT_LE(session.delayedActions[0].due, 100);
}

// Column 0 stands for no saved column, so the zone's own column 3 is taken. The saved row 1 is
// kept, although the zone's own row is 2.
TEST_F(SavedGameTest, AHeroSavedInColumnZeroStartsAtTheZonesColumn) {
    writeZone("forest", {"1,1,1,1", "1,1,1,1", "1,1,1,1"}, 3, 2);
    dir.write("game/save/save.ini", "[general]\nzone=\"forest\"\nherox=0\nheroy=1\nhero_dir=2\n");
    restoreSavedGame();
    // loadZone takes the direction one higher than the session stores it: the saved 2 goes in as 3
    // and is 2 again afterwards.
    loadZone(session.startZone, session.heroX, session.heroY, session.heroDir + 1);
    EXPECT_EQ(session.heroX, 3);
    EXPECT_EQ(session.heroY, 1);
    EXPECT_EQ(session.heroDir, 2);
}

// Every write fails as on a full disk. The former save must keep its text, and the error must
// reach standard error even with debug output off.
TEST_F(SavedGameTest, AFailedWriteKeepsTheOldSaveAndSaysSoWithoutDebug) {
    dir.write("game/save/save.ini", "[general]\nzone=\"old\"\n");
    writerCalls().write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    placeHero();
    session.debugEnabled = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSavedGame());
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string log = testing::internal::GetCapturedStdout();
    // The writer's calls are shared by the whole process, so the real ones are put back before
    // anything else is done.
    resetWriterCalls();
    EXPECT_EQ(readWholeFile(dir.at("game/save/save.ini")), "[general]\nzone=\"old\"\n");
    EXPECT_NE(errors.find("save/save.ini: write failed: No space left on device"), std::string::npos) << errors;
    EXPECT_EQ(log.find("ini written"), std::string::npos);
}

// Following the link would let clearing delete keep.txt and let saving create save.ini in a folder
// outside the game. Both calls must refuse.
TEST_F(SavedGameTest, ASaveFolderThatIsALinkIsNeitherWrittenNorCleared) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    const std::string outside = dir.write("outside/keep.txt", "precious");
    // The folder has to go first, since a link cannot be created under a name that exists.
    std::filesystem::remove_all(dir.at("game/save"));
    std::filesystem::create_directory_symlink(dir.at("outside"), dir.at("game/save"));
    placeHero();
    testing::internal::CaptureStderr();
    clearSaveDirectory();
    EXPECT_FALSE(writeSavedGame());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readWholeFile(outside), "precious");
    EXPECT_FALSE(std::filesystem::exists(dir.at("outside/save.ini")));
    EXPECT_NE(errors.find("is not a folder of the game"), std::string::npos) << errors;
}

// A link is removed as an entry of its own and its target is left. Plain files are removed too,
// while a subfolder stays.
TEST_F(SavedGameTest, ClearingRemovesLinksButNeverWhatTheyPointTo) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    const std::string outside = dir.write("outside.txt", "precious");
    std::filesystem::create_symlink(outside, dir.at("game/save/link.map"));
    dir.write("game/save/village.map", "1,\n");
    std::filesystem::create_directories(dir.at("game/save/folder"));
    clearSaveDirectory();
    EXPECT_EQ(readWholeFile(outside), "precious");
    // is_symlink looks at the entry itself; exists would follow the link and answer for its
    // target.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.at("game/save/link.map")));
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/village.map")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.at("game/save/folder")));
}

// Directions run from 0 to 3. The largest and smallest 32-bit integers end at 3 and 0, and 2
// passes unchanged.
TEST_F(SavedGameTest, DirectionsOutOfRangeAreClampedWhenRead) {
    const std::pair<const char*, int> cases[] = {{"2147483647", 3}, {"-2147483648", 0}, {"2", 2}};
    for (const auto& [written, expected] : cases) {
        SCOPED_TRACE(written);
        dir.write("game/save/save.ini", std::string("[general]\nhero_dir=") + written + "\n");
        restoreSavedGame();
        EXPECT_EQ(session.heroDir, expected);
    }
}

// Written as they are, the backslash at the end would run into the closing quote and the line feed
// would break the line in two, so both must be escaped on writing and turned back on reading.
TEST_F(SavedGameTest, TextsWithBackslashesAndLineFeedsSurviveASaveAndARestore) {
    placeHero();
    session.delayedActions[0].actionList = std::string("7;8\\");
    session.delayedActions[0].zone = std::string("odd\\zone\nname");
    // With a due of 0 the slot would count as free and its texts would not be written.
    session.delayedActions[0].due = 50;
    ASSERT_TRUE(writeSavedGame());
    // Empties the slot, so that the texts compared below can only come from the file.
    session.delayedActions[0] = DelayedAction{};
    restoreSavedGame();
    // Comparing the optional itself also covers a missing action: an empty optional equals no
    // text.
    EXPECT_EQ(session.delayedActions[0].actionList, std::string("7;8\\"));
    EXPECT_EQ(session.delayedActions[0].zone, std::string("odd\\zone\nname"));
}

TEST_F(SavedGameTest, AMissingSaveFolderIsCreated) {
    std::filesystem::remove_all(dir.at("game/save"));
    placeHero();
    EXPECT_TRUE(writeSavedGame());
    EXPECT_TRUE(savedGameExists());
}

// Creating the save folder includes a sync of its parent, without which the new entry could be
// lost in a crash. When that sync fails, the save has to stop before save.ini is written.
TEST_F(SavedGameTest, AMissingSaveFolderThatCannotBeSyncedIsNotWrittenInto) {
    std::filesystem::remove_all(dir.at("game/save"));
    placeHero();
    // The whole error text is compared below, so its prefix must be known.
    setFileErrorPrefix("quon-player");
    writerCalls().fsyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSavedGame());
    const std::string errors = testing::internal::GetCapturedStderr();
    resetWriterCalls();
    // An exact match: the line names the folder to be created and the parent whose sync failed,
    // and no second error may follow.
    EXPECT_EQ(errors, "quon-player: cannot create " + dir.at("game/save") + ": sync of " + dir.at("game") +
                          " failed: Input/output error\n");
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/save.ini")));
}

// What counts is the first character of the name, not the extension: "x" is removed, and
// .hidden.map stays.
TEST_F(SavedGameTest, ClearingKeepsNamesStartingWithADot) {
    for (const char* name : {"save.ini", "forest.map", "x", ".keep", ".hidden.map"}) dir.write(std::string("game/save/") + name, "1");
    clearSaveDirectory();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.at("game/save"))) {
        left.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".hidden.map", ".keep"}));
    EXPECT_FALSE(savedGameExists());
    // Clearing a folder that does not exist must simply return; the test passes if the call
    // neither throws nor ends the process.
    session.GameDir = dir.at("missing");
    clearSaveDirectory();
}

// One row of the table below: a command line and the words expected from it.
struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

class CommandLineWords : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineWords, SplitAtRunsOfBlanks) {
    EXPECT_EQ(splitCommandLine(GetParam().line), GetParam().words);
}

// Tabs separate like spaces, and blanks at either end give no empty words. Quotes do not group: "a
// b" in quotes becomes two words, each keeping its quote character.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineWords,
                         ::testing::Values(SplitCase{"quon-player.gpe -game forest", {"quon-player.gpe", "-game", "forest"}},
                                           SplitCase{"  a   b ", {"a", "b"}},
                                           SplitCase{"a\tb", {"a", "b"}},
                                           SplitCase{"", {}},
                                           SplitCase{"   ", {}},
                                           SplitCase{"\"a b\"", {"\"a", "b\""}}));

// The child forks from this process (no re-run), so it writes into this test's folder.
class ExitDeathTest : public SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        // googletest restores its flags after each test, so the style is set anew for every one.
        // With "fast" the child goes on from the fork and shares the scratch folder set up here.
        GTEST_FLAG_SET(death_test_style, "fast");
    }
};

// With no zone loaded there is no game to save: exitGame must end the process normally without
// replacing the former save. The tests below that expect a save load a zone first.
TEST_F(ExitDeathTest, ClosingBeforeAnyZoneLeavesTheSaveAlone) {
    dir.write("game/save/save.ini", "[general]\nzone=\"good\"\n");
    EXPECT_EXIT(exitGame(std::nullopt), ::testing::ExitedWithCode(kLeaveStatus), "");
    EXPECT_EQ(readWholeFile(dir.at("game/save/save.ini")), "[general]\nzone=\"good\"\n");
}

// Every entry of `folder` with its content.
std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    // A map keyed by name, so two snapshots compare equal whatever order the folder is listed in.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readWholeFile(entry.path().string());
    }
    return files;
}

// The parent holds the lock as the first player while the forked child acts as the second. The
// child must notice the lock, go on in a scratch copy and leave the real folder as it was.
TEST_F(ExitDeathTest, ASecondPlayerOnAGameInPlayEndsWithoutWritingItsSaveFolder) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    dir.write("game/game.ini", "[general]\ninitial_zone=forest\n");
    dir.write("game/save/save.ini", "[general]\nzone=\"good\"\n");
    writeZone("forest", {"1,1", "1,1"}, 1, 1);
    dir.write("game/save/forest.map", "1,1,\n1,2,\n");
    std::filesystem::create_directories(dir.at("tmp"));
    // Puts the second player's scratch copy inside this test's folder, where the last check can
    // see whether it was removed.
    setEnvironment(kTemporaryFolderVariable, dir.at("tmp").c_str());
    // The first player, still playing.
    const FolderLock first = FolderLock::take(dir.at("game/save"), false);
    // Without the lock the child would claim the real folder and clear it, so the test stops here.
    ASSERT_EQ(first.state(), LockState::Held);
    // Taken with the lock already held, so that anything locking itself leaves in the folder is in
    // both snapshots.
    const auto before = folderSnapshot(dir.at("game/save"));
    // The exit status carries the result out of the child. The leave status is reached only if
    // clearing removed the copied save, a new one was written and it can be found; any failure
    // among these ends with 3.
    EXPECT_EXIT(
        {
            claimSaveFolder();
            clearSaveDirectory();  // -nocontinue
            loadZone("forest", 0, 0, 0);
            placeHero();
            if (!savedGameExists() && writeSavedGame() && savedGameExists()) exitGame(std::nullopt);
            std::exit(3);  // it did not play on with a save folder of its own
        },
        ::testing::ExitedWithCode(kLeaveStatus), "is being played by another player");
    setEnvironment(kTemporaryFolderVariable, nullptr);
    EXPECT_EQ(folderSnapshot(dir.at("game/save")), before) << "no save.ini written, the first player's files unchanged";
    EXPECT_TRUE(std::filesystem::is_empty(dir.at("tmp"))) << "the scratch copy went with the player";
}

TEST_F(ExitDeathTest, WithoutAProgramTheDesktopEndsWithStatusZeroAndTheHandheldStartsItsLauncher) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    writeZone("forest", {"1,1", "1,1"}, 1, 1);
    // The replaced calls run in the child, whose memory the parent cannot see, so they report
    // through a file.
    const std::string record = dir.at("launcher.txt");
    EXPECT_EXIT(
        {
            loadZone("forest", 0, 0, 0);
            platform().changeDirectory = [&](const std::string& d) {
                // Starts the file afresh, while the program start below appends to it. The
                // expected text therefore also proves that the folder is changed before the
                // launcher starts.
                dir.write("launcher.txt", "chdir " + d + "\n");
                return true;
            };
            platform().replaceProcess = [&](const std::string& path, const std::vector<std::string>& args) {
                // Returns to the caller, which a successful start would not do, so exitGame
                // carries on and ends with the leave status.
                std::ofstream(record, std::ios::app) << "exec " << path << " " << args.size() << " " << args[0] << "\n";
            };
            exitGame(std::nullopt);
        },
        ::testing::ExitedWithCode(kLeaveStatus), "");
    EXPECT_TRUE(savedGameExists());
    if (kHandheld) {
        EXPECT_EQ(readWholeFile(record), "chdir /usr/gp2x/\nexec /usr/gp2x/gp2xmenu 1 gp2xmenu\n");
    } else {
        EXPECT_FALSE(std::filesystem::exists(record));
    }
}

// Lets games start any program, as the user's settings file can (in the child only).
void allowAnyProgram(const ScratchDir& dir) {
    // The settings are looked up below the folder named by XDG_CONFIG_HOME, so the file and the
    // variable belong together. Call this before exitGame.
    dir.write("config/quon-player/settings.ini", "[execl]\nany_program = yes\n");
    setEnvironment("XDG_CONFIG_HOME", dir.at("config").c_str());
}

TEST_F(ExitDeathTest, AProgramThatCannotStartIsNamedOnStandardError) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    // The settings permit the program, so the failure comes from starting it and not from the rule
    // on commands: status 1 instead of the leave status.
    EXPECT_EXIT(
        {
            allowAnyProgram(dir);
            exitGame(std::string("./no-such-program -game x"));
        },
        ::testing::ExitedWithCode(1), "cannot start ./no-such-program");
}

// Command lines a game may not run: each ends the player as its exit dialog
// does, saved, with a line naming the game and the command, and starts nothing
// but the handheld's launcher.
class RefusedExecl : public ExitDeathTest, public ::testing::WithParamInterface<const char*> {};

// A refused command must still save the game and end with the leave status. On the handheld the
// launcher is the one program recorded; on the desktop nothing is.
TEST_P(RefusedExecl, EndsAsTheExitDialogDoesAndStartsNothing) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    writeZone("forest", {"1,1", "1,1"}, 1, 1);
    const std::string record = dir.at("started.txt");
    const std::string command = GetParam();
    EXPECT_EXIT(
        {
            loadZone("forest", 0, 0, 0);
            platform().changeDirectory = [](const std::string&) { return true; };
            platform().replaceProcess = [&](const std::string& path, const std::vector<std::string>&) {
                std::ofstream(record, std::ios::app) << path << "\n";
            };
            exitGame(command);
        },
        ::testing::ExitedWithCode(kLeaveStatus), "the game .*game asked to start \"" + command + "\": refused");
    EXPECT_TRUE(savedGameExists());
    EXPECT_EQ(readWholeFile(record), kHandheld ? "/usr/gp2x/gp2xmenu\n" : "");
}

// The player's own name is not enough to be accepted: an extra option such as -record, a game path
// leading upwards, a path before the name or a missing -game is refused as well.
INSTANTIATE_TEST_SUITE_P(Table, RefusedExecl,
                         ::testing::Values("/usr/bin/touch /tmp/x", "quon-player -game G -record /home/u/notes.txt",
                                           "quon-player -game ../x", "./quon-player -game forest", "quon-player -nocontinue",
                                           "sh -c id", ""));

// The name typed in the command is not what gets started: it is replaced by the path of the
// running program and the player's file name, and the remaining words are passed on unchanged.
TEST_F(ExitDeathTest, TheSelectorsCommandStartsThisPlayerOnTheGame) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    writeZone("forest", {"1,1", "1,1"}, 1, 1);
    const std::string record = dir.at("started.txt");
    EXPECT_EXIT(
        {
            loadZone("forest", 0, 0, 0);
            platform().replaceProcess = [&](const std::string& path, const std::vector<std::string>& args) {
                // Writes the path and then each argument after a "|", so the split into words can
                // be checked too. As the replaced call returns, exitGame ends with status 1.
                std::ofstream out(record);
                out << path;
                for (const std::string& arg : args) out << "|" << arg;
            };
            exitGame(std::string("quon-player.gpe -game plaza -nocontinue"));
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(readWholeFile(record), runningProgramPath() + "|" + kPlayerFileName + "|-game|plaza|-nocontinue");
    EXPECT_TRUE(savedGameExists());
}

// Nothing is replaced here: the recorder really takes over the process, so status 0 is its own and
// the file it writes shows the arguments that arrived.
TEST_F(ExitDeathTest, WhenTheUserAllowsItAnExeclCommandReplacesThePlayerWithAllItsWords) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    writeZone("forest", {"1,1", "1,1"}, 1, 1);
    const std::string out = dir.at("args.txt");
    std::string command = std::string(QUON_ARGS_RECORDER) + " " + out;
    // Adds w0 to w24, which makes 27 words with the program and its output file, enough to show
    // that a long command is not cut off.
    for (int i = 0; i < 25; ++i) command += " w" + std::to_string(i);
    EXPECT_EXIT(
        {
            allowAnyProgram(dir);
            loadZone("forest", 0, 0, 0);
            exitGame(command);
        },
        ::testing::ExitedWithCode(0), "");
    // The recorder puts one argument on each line, starting with its own name and the output path.
    std::string expected = std::string(QUON_ARGS_RECORDER) + "\n" + out + "\n";
    for (int i = 0; i < 25; ++i) expected += "w" + std::to_string(i) + "\n";
    EXPECT_EQ(readWholeFile(out), expected);
    EXPECT_TRUE(savedGameExists()) << "the game is saved before the other program starts";
}

}  // namespace
