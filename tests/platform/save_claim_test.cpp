// One player per save folder: the first player of a game holds its save folder
// while it plays; a second one says so, plays on in a scratch copy and never
// writes, clears or replaces a file of the first one.
#include "save_claim.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "file_system.h"
#include "folder_lock.h"
#include "game_files.h"
#include "later_writes.h"
#include "posix_only.h"
#include "temporary_variable.h"
#include "world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every entry of `folder` with its content.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    return folderFiles(folder);
}

// Lets one process play both players: a test takes the folder's lock itself as the first player,
// or leaves it free, then claims the folder through claimWithDebug and compares what the game's
// own functions read with what is on disk. The claim outlives the call that makes it, so
// savesElsewhere(), the reads and the writes follow it until releaseSaveFolder(). The temporary
// folder is moved into the scratch directory, where a test can see whether a scratch copy stays
// behind.
class SaveClaimTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Stands for an installed game. The last test empties the game folder, this file included,
        // and the claim then makes no save folder.
        dir.write("game/game.ini", "[general]\ninitial_zone=forest\n");
        const char* tmp = std::getenv(kTemporaryFolderVariable);
        // Copied into a string at once, because the pointer from getenv may not outlive the change
        // of the variable below.
        previousTmp_ = tmp ? tmp : "";
        // Tells an unset variable from one set to nothing; previousTmp_ is empty in both cases.
        hadTmp_ = tmp != nullptr;
        fs::create_directories(dir.at("tmp"));
        setEnvironment(kTemporaryFolderVariable, dir.at("tmp").c_str());
    }
    void TearDown() override {
        // Comes first, while the variable and the scratch folder are still those of the claim. It
        // runs after a failed assertion too, so that no claim reaches the next test, and it must
        // bear a second call, since some tests have released already.
        releaseSaveFolder();
        if (hadTmp_) {
            setEnvironment(kTemporaryFolderVariable, previousTmp_.c_str());
        } else {
            setEnvironment(kTemporaryFolderVariable, nullptr);
        }
        WorldTest::TearDown();
    }
    // Claims the save folder as the player does at its start; returns its standard error.
    std::string claimWithDebug(std::string& debug) {
        // Debug output is on for the claim alone. Its text arrives on standard output and goes
        // back through `debug`, apart from the errors, so a test can check what the user is told
        // separately.
        session.debugEnabled = 1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        claimSaveFolder();
        std::string errors = testing::internal::GetCapturedStderr();
        debug = testing::internal::GetCapturedStdout();
        session.debugEnabled = 0;
        return errors;
    }
    // Reads through the game, so it follows the claim: the scratch copy while saves go elsewhere,
    // the real folder after the release. The status is dropped, and a missing file therefore reads
    // as an empty string.
    std::string read(const std::string& name) {
        std::string bytes;
        readGameFile("save", name, bytes);
        return bytes;
    }

private:
    std::string previousTmp_;
    bool hadTmp_ = false;
};

TEST_F(SaveClaimTest, TheFirstPlayerHoldsItsSaveFolderWhileItPlays) {
    fs::remove_all(dir.at("game/save"));
    std::string debug;
    EXPECT_EQ(claimWithDebug(debug), "");
    EXPECT_FALSE(savesElsewhere());
    // Busy although the holder is this same process: two takes conflict even here, which is why no
    // test needs a second process. The lock object is a temporary and ends with the statement.
    EXPECT_EQ(FolderLock::take(dir.at("game/save"), false).state(), LockState::Busy) << "another player would wait";
    EXPECT_TRUE(writeSaveFile("forest.map", "mine"));
    EXPECT_EQ(readWholeFile(dir.at("game/save/forest.map")), "mine");
    releaseSaveFolder();
    EXPECT_EQ(FolderLock::take(dir.at("game/save"), false).state(), LockState::Held);
}

TEST_F(SaveClaimTest, ASecondPlayerSaysSoPlaysOnAndNeverTouchesTheFirstOnesFiles) {
    dir.write("game/save/save.ini", "[general]\nzone=\"forest\"\n");
    dir.write("game/save/forest.map", "the first player's map");
    // Has to live until the end of the test: once it is destroyed, the folder is free and the
    // checks below would no longer be about a second player.
    const FolderLock first = FolderLock::take(dir.at("game/save"), false);
    ASSERT_EQ(first.state(), LockState::Held);
    // Taken after the lock, so that anything locking itself leaves in the folder already counts as
    // the state before.
    const auto before = snapshot(dir.at("game/save"));

    std::string debug;
    const std::string errors = claimWithDebug(debug);
    // Compares the whole text, so a second message or a repeated one fails as well.
    EXPECT_EQ(errors, "quon-player: " + dir.at("game") + " is being played by another player (" + dir.at("game/save") +
                          " is locked): this one plays on but saves nothing\n");
    EXPECT_NE(debug.find("in use by another player: nothing will be saved"), std::string::npos) << debug;
    EXPECT_TRUE(savesElsewhere());

    // It continues the saved game as the first one left it, and sees its own changes.
    EXPECT_EQ(read("save.ini"), "[general]\nzone=\"forest\"\n");
    EXPECT_TRUE(writeSaveFile("forest.map", "the second player's map"));
    EXPECT_TRUE(writeSaveFileLater("hut.map", [] { return std::string("a later map"); }));
    // The later write was handed a function instead of bytes. Finishing the pending writes first
    // makes sure hut.map has its content before it is read.
    finishLaterWrites();
    EXPECT_EQ(read("forest.map"), "the second player's map");
    EXPECT_EQ(read("hut.map"), "a later map");
    // A new game (-nocontinue, the new-game dialog, the selector) clears its copy only.
    clearSaveFolder();
    EXPECT_EQ(read("save.ini"), "");
    // By now forest.map was rewritten, hut.map added and everything cleared, so an equal snapshot
    // shows that all three went to the copy.
    EXPECT_EQ(snapshot(dir.at("game/save")), before);

    releaseSaveFolder();
    EXPECT_FALSE(savesElsewhere());
    // An empty parent means that the copy's own folder is gone, not just the files in it.
    EXPECT_TRUE(fs::is_empty(dir.at("tmp"))) << "the scratch copy is removed";
    EXPECT_EQ(read("forest.map"), "the first player's map");
    EXPECT_EQ(snapshot(dir.at("game/save")), before);
}

TEST_F(SaveClaimTest, WithoutRoomForACopyTheSecondPlayerSavesNowhere) {
    SKIP_ON_WINDOWS("the temporary folder, which GoogleTest's capture of standard error takes too");
    dir.write("game/save/save.ini", "[general]\nzone=\"forest\"\n");
    const FolderLock first = FolderLock::take(dir.at("game/save"), false);
    const auto before = snapshot(dir.at("game/save"));
    // Names a folder that is never made, so the scratch copy cannot be created in it.
    setEnvironment(kTemporaryFolderVariable, dir.at("no-such-folder").c_str());
    std::string debug;
    const std::string errors = claimWithDebug(debug);
    EXPECT_NE(errors.find("is being played by another player"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot make a folder for the unsaved"), std::string::npos) << errors;
    // True even without a copy: it says that saves stay out of the real folder, not that there is
    // another place for them.
    EXPECT_TRUE(savesElsewhere());
    EXPECT_FALSE(writeSaveFile("forest.map", "x"));
    EXPECT_FALSE(writeSaveFileLater("forest.map", [] { return std::string("x"); }));
    // With no copy to clear, this must do nothing and not fall back to the first player's folder.
    clearSaveFolder();
    EXPECT_EQ(snapshot(dir.at("game/save")), before);
}

TEST_F(SaveClaimTest, AGameThatIsNotInstalledGetsNoSaveFolder) {
    // Removing and remaking the folder leaves it present but empty, without the game.ini from
    // SetUp.
    fs::remove_all(dir.at("game"));
    fs::create_directories(dir.at("game"));
    std::string debug;
    EXPECT_EQ(claimWithDebug(debug), "");
    EXPECT_FALSE(fs::exists(dir.at("game/save")));
}

}  // namespace
