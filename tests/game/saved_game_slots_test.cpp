// The saved game of a slot: save.ini and slot.ini go to the slot in use in one
// commit, so that a save cut short at any step leaves the slot's former game
// and its information, or the new ones, never a mix.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "file_io.h"
#include "game_files.h"
#include "pending_save.h"
#include "posix_only.h"
#include "save_claim.h"
#include "save_journal.h"
#include "save_slots.h"
#include "saved_game.h"
#include "world_fixture.h"

namespace {

using Files = std::map<std::string, std::string>;

#ifndef _WIN32
// The writer's syncs, renames and removals, counted; the process ends before
// the one numbered `killAt` (the writes between them change no entry).
int calls = 0;
int killAt = 0;
const WriterCalls kSystem = systemWriterCalls();

// Counts one call and ends the process when it is the one to kill at.
void count() {
    if (++calls == killAt) std::_Exit(0);
}
int countedFsync(int fd) { return count(), kSystem.fsync(fd); }
int countedRename(const char* from, const char* to) { return count(), kSystem.rename(from, to); }
int countedFsyncFolder(int fd) { return count(), kSystem.fsyncFolder(fd); }
int countedUnlink(const char* path) { return count(), kSystem.unlink(path); }
#endif

class SavedGameSlotsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dir.write("game/save2/save.ini", kFormerSave);
        dir.write("game/save2/slot.ini", kFormerInfo);
        useSaveSlot(2);
        session.currentZone.name = "cave";
        session.heroX = 2;
    }
    void TearDown() override {
        resetWriterCalls();
        useSaveSlot(1);
        releaseSaveFolder();
        WorldTest::TearDown();
    }

    // Slot 2's saved game as a reader sees it.
    Files committed() const {
        Files files;
        const std::string folder = dir.at("game/save2");
        for (const std::string& name : committedFileNames(folder)) {
            std::string bytes;
            if (readCommittedFile(folder, name, bytes) == ReadStatus::Ok) files[name] = bytes;
        }
        return files;
    }

    static constexpr const char* kFormerSave = "[general]\nzone=\"forest\"\n";
    static constexpr const char* kFormerInfo = "zone=forest\nplayed=60000\ndate=2027-01-02 10:00\n";
};

TEST_F(SavedGameSlotsTest, TheSlotInfoIsSavedWithTheGameAndCountsOnFromTheSlotsTime) {
    now += 5000;
    ASSERT_TRUE(writeSavedGame());
    const std::optional<SlotInfo> info = parseSlotInfo(readWholeFile(dir.at("game/save2/slot.ini")));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->zone, "cave");
    EXPECT_EQ(info->playedMs, 65000);
    EXPECT_NE(readWholeFile(dir.at("game/save2/save.ini")).find("zone=\"cave\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/save.ini"))) << "slot 1 is left alone";
}

TEST_F(SavedGameSlotsTest, ASaveCutShortAtAnyStepLeavesTheSlotsFormerGameOrTheNewOneWhole) {
    SKIP_ON_WINDOWS("fork, to cut a save short in a copy of the test");
#ifndef _WIN32
    int steps = 0;
    for (killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed before call " + std::to_string(killAt));
        std::filesystem::remove_all(dir.at("game/save2"));
        dir.write("game/save2/save.ini", kFormerSave);
        dir.write("game/save2/slot.ini", kFormerInfo);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            calls = 0;
            WriterCalls& writer = writerCalls();
            writer.fsync = countedFsync;
            writer.rename = countedRename;
            writer.fsyncFolder = countedFsyncFolder;
            writer.unlink = countedUnlink;
            writeSaveFileLater("cave.map", [] { return std::string("3,\n"); });
            writeSavedGame();
            _exit(3);  // the save ended before the kill
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const Files seen = committed();
        const bool former = seen == Files{{"save.ini", kFormerSave}, {"slot.ini", kFormerInfo}};
        const bool fresh = seen.size() == 3 && seen.count("cave.map") == 1 &&
                           seen.at("save.ini").find("zone=\"cave\"") != std::string::npos &&
                           seen.at("slot.ini").compare(0, 10, "zone=cave\n") == 0;
        EXPECT_TRUE(former || fresh) << seen.size();
        EXPECT_TRUE(recoverSaveFolder(dir.at("game/save2")));
        EXPECT_EQ(committed(), seen) << "the next start keeps what a reader saw";
        if (WEXITSTATUS(status) == 3) {
            EXPECT_TRUE(fresh);
            break;
        }
        ++steps;
    }
    EXPECT_GT(steps, 10) << "every step of the save was cut short once";
#endif
}

}  // namespace
