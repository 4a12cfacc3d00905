// The slot screen from inside a game: the current game saved into an empty
// slot, asked before it replaces another slot's game, and a slot loaded.
#include "slot_screen.h"

#include <filesystem>

#include "game_files.h"
#include "game_hooks.h"
#include "save_claim.h"
#include "screen_fixture.h"
#include "session_state.h"
#include "test_files.h"

namespace {

// Drives the slot screen with scripted keys against real save files in a scratch folder, then
// checks the slot in use and the files left behind. Each fixture test queues its keys with
// script() before showSaveSlots(), because the first pass's keys must already be waiting; later
// keys follow at each paced present. Slot 1 starts with a game on disk, and hooks stand in for the
// game's own saving and loading.
class SlotScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        session.GameDir = dir.path();
        dir.write("save/save.ini", "[general]\nzone=\"forest\"\n");
        dir.write("save/forest.map", "1,\n");
        // The added herox=5 tells a fresh save from the file SetUp put in slot 1.
        gameHooks().writeSavedGame = [] { return writeSaveFile("save.ini", "[general]\nzone=\"forest\"\nherox=5\n"); };
        // Records the slot in use at the moment of loading, so a slot switched only afterwards
        // would show; 0 means no load ran.
        gameHooks().loadSavedGame = [this] { loadedSlot = currentSaveSlot(); };
    }
    void TearDown() override {
        // The load hook captures this fixture, so it must be replaced before the fixture goes.
        gameHooks() = defaultGameHooks();
        // The slot in use outlives a test, and the others expect to start in slot 1.
        useSaveSlot(1);
        releaseSaveFolder();
        ScreenTest::TearDown();
    }

    ScratchDir dir;
    int loadedSlot = 0;
};

TEST(SlotLine, ShowsTheZoneTimePlayedAndDate) {
    EXPECT_EQ(slotLine(2, SlotSummary{SlotState::Empty, {}}), "Slot 2: empty");
    EXPECT_EQ(slotLine(3, SlotSummary{SlotState::Damaged, {}}), "Slot 3: damaged");
    // 3900000 ms is 65 minutes, shown as 1:05.
    EXPECT_EQ(slotLine(1, SlotSummary{SlotState::Saved, {"cave", 3900000, "2027-01-03 06:20"}}),
              "Slot 1: cave, 1:05, 2027-01-03 06:20");
    // An empty date drops its comma too.
    EXPECT_EQ(slotLine(1, SlotSummary{SlotState::Saved, {"cave", 0, ""}}), "Slot 1: cave, 0:00");
}

TEST_F(SlotScreenTest, TheGameIsSavedIntoAnEmptySlotWhichIsThenInUse) {
    script({{SDLK_DOWN}, {SDLK_DOWN}, {SDLK_RETURN}, {SDLK_RETURN}});  // slot 3, "Save here"
    // A screen still open after its keys run out throws ScriptExhausted, so it fails here instead
    // of hanging.
    EXPECT_NO_THROW(showSaveSlots());
    EXPECT_EQ(currentSaveSlot(), 3);
    EXPECT_EQ(readWholeFile(dir.at("save3/save.ini")), "[general]\nzone=\"forest\"\nherox=5\n");
    EXPECT_EQ(readWholeFile(dir.at("save3/forest.map")), "1,\n") << "the maps come with it";
    EXPECT_EQ(readWholeFile(dir.at("slots.ini")), "last=3\n");
    EXPECT_TRUE(std::filesystem::exists(dir.at("save/save.ini"))) << "slot 1 keeps its game";
}

TEST_F(SlotScreenTest, ReplacingAnotherSlotsGameIsAskedFirst) {
    dir.write("save2/save.ini", "[general]\nzone=\"cave\"\n");
    // Slot 2, "Save here", "No, go back".
    script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_RETURN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showSaveSlots());
    EXPECT_EQ(currentSaveSlot(), 1);
    EXPECT_EQ(readWholeFile(dir.at("save2/save.ini")), "[general]\nzone=\"cave\"\n");
    // Slot 2, "Save here", "Yes".
    script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_RETURN}, {SDLK_DOWN}, {SDLK_RETURN}});
    // The second run starts from the same files, as the refusal changed nothing.
    EXPECT_NO_THROW(showSaveSlots());
    EXPECT_EQ(currentSaveSlot(), 2);
    EXPECT_EQ(readWholeFile(dir.at("save2/save.ini")), "[general]\nzone=\"forest\"\nherox=5\n");
}

TEST_F(SlotScreenTest, ASavedSlotIsLoaded) {
    dir.write("save2/save.ini", "[general]\nzone=\"cave\"\n");
    script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_DOWN}, {SDLK_RETURN}});  // slot 2, "Load this slot"
    EXPECT_NO_THROW(showSaveSlots());
    EXPECT_EQ(loadedSlot, 2);
    EXPECT_EQ(currentSaveSlot(), 2);
}

TEST_F(SlotScreenTest, BackLeavesEverythingAsItWas) {
    // Up from the first entry wraps round to the last.
    script({{SDLK_UP}, {SDLK_RETURN}});  // "Back"
    EXPECT_NO_THROW(showSaveSlots());
    EXPECT_EQ(currentSaveSlot(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.at("save2")));
}

}  // namespace
