// The frame loop, frame by frame with a clock the test controls: steps, turns,
// the teleport fade with its zone change, and the hero logic it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "file_io.h"
#include "frame.h"
#include "hero.h"
#include "later_writes.h"
#include "teleport.h"
#include "world_fixture.h"
#include "zone_loader.h"

namespace {

// Records the brightness of a floor pixel at every presented frame.
class FrameTest : public WorldTest {
protected:
    // Called for each presented picture, which is why a test can read the course of a fade from
    // `shown` afterwards. SDL copies the pushed event into its queue, so the local `key` may go
    // out of scope.
    void onPresent() override {
        WorldTest::onPresent();
        shown.push_back(red(probeX, probeY));
        if (answerWithReturn) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&key);
        }
    }
    // Runs `count` frames.
    void frames(int count) {
        // Counts passes of the loop, not presented pictures: a dialog opened by a frame presents
        // several of its own.
        for (int i = 0; i < count; ++i) runFrame();
    }
    std::vector<int> shown;
    // The pixel has to lie on the floor of the zone on show, so a test that measures brightness
    // moves it there first.
    int probeX = 8, probeY = 8;
    bool answerWithReturn = false;  // answers every screen that waits with Return
};

// Floor everywhere, the hero at (1, 1) facing right in a 5 x 4 zone.
const std::vector<std::string> kFloor = {"1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"};

TEST_F(FrameTest, AStepTakesSixteenFramesAndMovesTheCellAtItsEnd) {
    writeZone("a", kFloor, 1, 1, 0);
    // Zeros for the cell and the facing leave the hero where the zone's own file puts him, here at
    // (1, 1).
    loadZone("a", 0, 0, 0);
    session.inputRight = 1;
    runFrame();
    EXPECT_EQ(session.heroMoving, 1);
    // The key is released after the first frame: a step once begun runs to its end without it.
    session.inputRight = 0;
    frames(14);
    EXPECT_EQ(session.heroX, 1) << "still on its way after 15 frames";
    EXPECT_EQ(session.stepFrame, 15);
    runFrame();
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.heroMoving, 0);
    EXPECT_EQ(session.stepFrame, 0);
    EXPECT_EQ(presents, 16);
}

TEST_F(FrameTest, HoldingADirectionWalksStepAfterStep) {
    writeZone("a", kFloor, 0, 0, 0);
    loadZone("a", 0, 0, 0);
    session.inputRight = 1;
    // 48 frames for three cells leave no spare frame between steps: the next one starts in the
    // frame right after the last one ends.
    frames(16 * 3);
    EXPECT_EQ(session.heroX, 3);
    frames(100);
    EXPECT_EQ(session.heroX, 4) << "the hero stops at the zone's edge";
}

TEST_F(FrameTest, ATurnTowardAFreeCellBlocksStepsForFourFrames) {
    // The hero starts facing down (1) and is asked to go right (0), so he has to turn before he
    // can walk.
    writeZone("a", kFloor, 1, 1, 1);
    loadZone("a", 0, 0, 0);
    session.inputRight = 1;
    runFrame();
    EXPECT_EQ(session.heroDir, 0);
    EXPECT_EQ(session.heroMoving, 0);
    frames(3);
    EXPECT_EQ(session.heroMoving, 0) << "frames 2 to 4 wait";
    runFrame();
    EXPECT_EQ(session.heroMoving, 1) << "the step starts in frame 5";
}

TEST_F(FrameTest, ATurnTowardABlockedCellHasNoDelay) {
    // The object with id 2 blocks the cell to the right of the hero at (1, 1).
    writeZone("a", {"1,1,1", "1,1,2", "1,1,1"}, 1, 1, 1);
    loadZone("a", 0, 0, 0);
    session.inputRight = 1;
    runFrame();
    EXPECT_EQ(session.heroDir, 0);
    EXPECT_EQ(session.turnDelay, 0);
    EXPECT_EQ(session.heroMoving, 0);
    session.inputRight = 0;
    session.inputDown = 1;
    // With no delay pending from the first turn, the new direction is taken in the very next
    // frame.
    runFrame();
    EXPECT_EQ(session.heroDir, 1);
}

TEST_F(FrameTest, TheHeroNeverLeavesTheZone) {
    writeZone("a", {"1,1", "1,1"}, 0, 0, 2);
    loadZone("a", 0, 0, 0);
    for (int* flag : {&session.inputLeft, &session.inputUp}) {
        *flag = 1;
        // Longer than a turn's delay and two whole steps together (4 + 32 frames), so a step
        // across the edge would be finished and seen.
        frames(40);
        *flag = 0;
    }
    EXPECT_EQ(session.heroX, 0);
    EXPECT_EQ(session.heroY, 0);
    EXPECT_EQ(isWalkable(-1, 0), 0);
    EXPECT_EQ(isWalkable(0, 2), 0);
    EXPECT_EQ(isWalkable(1, 1), 1);
}

TEST_F(FrameTest, AHeroPlacedAtTheEdgeOfTheNumbersWalksWithoutOverflow) {
    // A saved game or a teleport may place the hero on any int cell: it is kept far
    // outside the zone, but not where a step or a neighbour would overflow.
    writeZone("a", {"1,1", "1,1"}, 0, 0, 2);
    // Both coordinates share a sign, so one comparison of heroX with the limit and one of heroY
    // with heroX cover the whole cell.
    const std::pair<int, int> cells[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const auto& [x, y] : cells) {
        loadZone("a", x, y, 1);
        for (int* flag : {&session.inputRight, &session.inputDown, &session.inputLeft, &session.inputUp}) {
            *flag = 1;
            // Cells outside the zone are not walkable, so the hero may turn but stays on his cell.
            frames(6);
            *flag = 0;
            // Using something looks at the cell in front, which is one more place where a
            // coordinate has 1 added or taken away.
            session.inputUse = 1;
            frames(1);
        }
        EXPECT_EQ(session.heroX, x > 0 ? kFarthestHeroCell : -kFarthestHeroCell);
        EXPECT_EQ(session.heroY, session.heroX);
    }
}

TEST_F(FrameTest, TeleportFadesOutLoadsAtTheDarkestFrameAndFadesIn) {
    writeZone("a", kFloor, 0, 0, 0);
    writeZone("b", {"1,1,1", "1,1,1", "1,1,1"}, 1, 1, 0);
    loadZone("a", 0, 0, 0);
    // The 8 added pixels reach the middle of a 16-pixel cell. Zone a is 5 x 4 cells, or 80 x 64
    // pixels, so on a 320 x 240 screen it starts at (320 - 80) / 2 = 120 and (240 - 64) / 2 = 88.
    probeX = 120 + 8;  // both zones are centred: zone a starts at (120, 88), zone b at (136, 96)
    probeY = 88 + 8;
    requestTeleport("b", 2, 1, 3, std::nullopt);
    frames(16);
    EXPECT_EQ(session.currentZone.name, "b");
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.heroY, 1);
    EXPECT_EQ(session.heroDir, 3);
    // Zone b is smaller, and the old pixel at (128, 96) lies to the left of its floor, so the
    // probe moves before the fade-in is measured.
    probeX = 136 + 8;
    probeY = 96 + 8;
    frames(16);
    EXPECT_EQ(session.teleportState, -1);
    // Fade-out at alpha 15, 31 .. 255, the darkest frame twice; the first fade-in
    // frame (alpha 239) is not presented; then 223 .. 15, then no overlay.
    std::vector<int> expected;
    // The floor is at 255 without an overlay, so a black overlay leaves 255 minus its alpha:
    // counter 1 gives alpha 15 and brightness 240, counter 16 gives alpha 255 and brightness 0.
    for (int counter = 1; counter <= 16; ++counter) expected.push_back(255 - ((16 * counter - 1) & 255));
    expected.push_back(0);
    // Starts at counter 2, where the alpha is 16 * 14 - 1 = 223 and the brightness 32; counter 15
    // ends at alpha 15 and brightness 240.
    for (int counter = 2; counter <= 15; ++counter) expected.push_back(255 - (16 * (16 - counter) - 1));
    expected.push_back(255);
    ASSERT_EQ(shown.size(), expected.size());
    // Blending rounds, so a difference of one step is accepted.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1) << "present " << i;
}

TEST_F(FrameTest, NoStepStartsWhileFadingInButOneMayStartWhileFadingOut) {
    writeZone("a", kFloor, 1, 1, 0);
    loadZone("a", 0, 0, 0);
    // The states are set by hand to test a single frame of each: -2 is the fade-in, 1 the
    // fade-out, and -1 means that no teleport runs.
    session.teleportState = -2;
    session.fadeInCounter = 3;
    session.inputRight = 1;
    runFrame();
    EXPECT_EQ(session.heroMoving, 0);
    session.teleportState = 1;
    session.fadeInCounter = 0;
    session.fadeOutCounter = 1;
    session.teleportZone = "a";
    runFrame();
    EXPECT_EQ(session.heroMoving, 1);
}

TEST_F(FrameTest, ATeleportDuringAFadeInWinsAndItsZoneIsLoaded) {
    writeZone("a", kFloor, 0, 0, 0);
    writeZone("b", kFloor, 0, 0, 0);
    writeZone("c", kFloor, 0, 0, 0);
    loadZone("a", 0, 0, 0);
    requestTeleport("b", 1, 1, 0, std::nullopt);
    // 16 frames of fade-out and 4 of fade-in, so the second request arrives while zone b is still
    // appearing.
    frames(20);
    ASSERT_EQ(session.teleportState, -2);
    requestTeleport("c", 3, 2, 1, std::nullopt);
    // A whole teleport takes 32 frames, so 40 are enough for the second one to finish.
    frames(40);
    EXPECT_EQ(session.currentZone.name, "c");
    EXPECT_EQ(session.heroX, 3);
    EXPECT_EQ(session.teleportState, -1);
    EXPECT_EQ(session.fadeOutCounter, 0);
}

TEST_F(FrameTest, UseIsIgnoredDuringATeleportAndAtTheZonesEdge) {
    writeZone("a", {"1,1", "1,1"}, 1, 0, 0);
    loadZone("a", 0, 0, 0);
    // 77 is a marker that no cell of this zone has, so a change shows that the use code looked for
    // the cell in front.
    session.useCellX = 77;
    session.inputUse = 1;
    runFrame();
    EXPECT_EQ(session.inputUse, 0);
    EXPECT_EQ(session.useCellX, 2) << "the cell in front is outside: nothing is used";
    session.teleportState = 1;
    session.fadeOutCounter = 1;
    session.teleportZone = "a";
    // Facing left from (1, 0) the cell in front is inside the zone, so only the running teleport
    // can keep the use from happening.
    session.heroDir = 2;
    session.useCellX = 77;
    session.inputUse = 1;
    runFrame();
    EXPECT_EQ(session.inputUse, 0);
    EXPECT_EQ(session.useCellX, 77) << "no use while a teleport runs";
}

TEST_F(FrameTest, MenuIsHandledFirstAndClearsTheInventoryFlag) {
    writeZone("a", kFloor, 1, 1, 0);
    loadZone("a", 0, 0, 0);
    session.snapshotSurface = makeSurface(320, 240, 0);
    // The exit dialog opens; Return on its preselected "No" closes it again.
    answerWithReturn = true;
    session.inputMenu = 1;
    // All three flags are set for one frame to show the order: the menu is taken first and the
    // other two are dropped, not kept for later.
    session.inputInventory = 1;
    session.inputUse = 1;
    runFrame();
    EXPECT_EQ(session.inputMenu, 0);
    EXPECT_EQ(session.inputInventory, 0) << "the inventory does not open after the dialog";
    EXPECT_EQ(session.inputUse, 0);
    EXPECT_GE(presents, 2) << "the dialog ran its own passes";
}

TEST_F(FrameTest, VolumeBarCountsDown) {
    writeZone("a", kFloor, 1, 1, 0);
    loadZone("a", 0, 0, 0);
    session.volumeBarFrames = 3;
    // Two frames more than the bar has left, so a counter that ran on below zero would be noticed.
    frames(5);
    EXPECT_EQ(session.volumeBarFrames, 0);
}

TEST_F(FrameTest, AMapWhoseSaveFailedIsLoadedAgainFromItsFilesBeforeTheNextFrame) {
    writeZone("a", kFloor, 1, 1, 0);
    loadZone("a", 0, 0, 0);
    // Makes the last move of the written file into place fail, while the change in memory still
    // succeeds.
    writerCalls().rename = [](const char*, const char*) { return -1; };
    session.currentZone.setCell(3, 2, 2);
    saveAndRefreshCurrentZone();
    EXPECT_EQ(session.currentZone.cellAt(3, 2), 2) << "shown at once, written behind the game";
    // Waits for the pending write, so that its failure is already known when the next frame runs.
    // The real calls come back only after that, or the write might still succeed.
    finishLaterWrites();
    resetWriterCalls();
    runFrame();
    EXPECT_EQ(session.currentZone.cellAt(3, 2), 1) << "what could not be saved is not kept";
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/a.map")));
}

}  // namespace
