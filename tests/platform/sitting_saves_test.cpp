// The folders a replay makes: its scratch user folder and the folder of
// "-screenshots DIR", each synced into the folder that holds it, a failure said once.
#include "sitting_saves.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "file_io.h"
#include "file_system.h"
#include "session_fixture.h"
#include "sitting_state.h"
#include "temporary_variable.h"
#include "test_files.h"

namespace {

// Makes syncing a folder fail and checks that a replay then does without the folder it was making,
// says so in one line on standard error, and carries on. This function takes the place of the
// writer's folder sync, setting errno as the real call would because the message is built from it.
// The fixture puts it in the shared call table before each test and restores the table afterwards,
// so later tests get working calls again.
int failingFolderSync(int) {
    errno = EIO;
    return -1;
}

class ReplayFoldersTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        writerCalls().fsyncFolder = failingFolderSync;
    }
    void TearDown() override {
        resetWriterCalls();
        SessionTest::TearDown();
    }
    ScratchDir dir;
};

TEST_F(ReplayFoldersTest, AScratchFolderThatCannotBeSyncedIsNoneWithALine) {
    const char* tmp = std::getenv(kTemporaryFolderVariable);
    // The value is copied because the text getenv returned may be changed or freed once the
    // variable is set again.
    const std::string previous = tmp ? tmp : "";
    setEnvironment(kTemporaryFolderVariable, dir.path().c_str());
    testing::internal::CaptureStderr();
    const auto scratch = makeScratchUserFolder("walkabout", {{"save.ini", "[general]\n"}});
    const std::string errors = testing::internal::GetCapturedStderr();
    if (tmp) {
        setEnvironment(kTemporaryFolderVariable, previous.c_str());
    } else {
        setEnvironment(kTemporaryFolderVariable, nullptr);
    }
    EXPECT_FALSE(scratch.has_value());
    EXPECT_NE(errors.find("quon-player: cannot make the replay's folder "), std::string::npos) << errors;
    EXPECT_NE(errors.find("/walkabout: sync of "), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing of it is left";
}

TEST_F(ReplayFoldersTest, AScreenshotsFolderThatCannotBeSyncedStopsTheScreenshotsWithALine) {
    sittingState().screenshotFolder = dir.at("frames");
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    testing::internal::CaptureStderr();
    checkReplayedScreen(frame, 1, 0);
    // The second frame meets the folder already given up, so the exact comparison below also
    // proves that the failure is not said again.
    checkReplayedScreen(frame, 2, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    SDL_FreeSurface(frame);
    // The folder named as unsynced is the one that holds "frames", since a new folder's entry
    // lives in its parent.
    EXPECT_EQ(errors, "quon-player: cannot make " + dir.at("frames") + ": sync of " + dir.path() +
                          " failed: Input/output error\n");
    EXPECT_TRUE(sittingState().screenshotFolder.empty());
    resetSitting();
}

}  // namespace
