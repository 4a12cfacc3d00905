// Presenting a frame: the copy to the screen at the TV offsets (on the desktop
// at the place of the window's picture) and the
// animation counter that advances only on paced frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "build_config.h"
#include "present.h"
#include "session_fixture.h"

namespace {

// Presents onto a 32-bit surface owned by the test, standing in for the screen.
class PresentTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        screen.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 360, 480, 32, 0xff0000, 0xff00, 0xff, 0));
        session.screenSurface = screen.get();
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
        SDL_FillRect(session.gameSurface.get(), nullptr, 0x00ff00);
        SDL_initFramerate(&session.frameRateManager);
        SDL_setFramerate(&session.frameRateManager, 200);
    }
    void TearDown() override {
        session.screenSurface = nullptr;
        SessionTest::TearDown();
        screen.reset();
        SDL_Quit();
    }
    Uint32 screenPixel(int x, int y) const {
        return static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
    }
    SurfacePtr screen;
};

TEST_F(PresentTest, CopiesTheFrameAtTheTvOffsetsOrThePicturePlace) {
    // The handheld places the frame at the TV offsets, the desktop where the
    // window centres its picture.
    (kHandheld ? session.tvOffsetX : session.pictureX) = 20;
    (kHandheld ? session.tvOffsetY : session.pictureY) = 120;
    presentFrame(0);
    EXPECT_EQ(screenPixel(19, 200), 0u);
    EXPECT_EQ(screenPixel(20, 120), 0x00ff00u);
    EXPECT_EQ(screenPixel(339, 359), 0x00ff00u);
    EXPECT_EQ(screenPixel(340, 360), 0u);
}

TEST_F(PresentTest, AnimationCounterAdvancesOnPacedFramesAndWrapsAfter29) {
    presentFrame(0);
    EXPECT_EQ(session.animationCounter, 0);
    session.animationCounter = 28;
    presentFrame(1);
    EXPECT_EQ(session.animationCounter, 29);
    presentFrame(1);
    EXPECT_EQ(session.animationCounter, 0);
}

// A task waits for the next presented frame, runs once, and can be dropped.
TEST_F(PresentTest, ATaskRunsOnceAfterTheNextFrameIsOnScreen) {
    std::vector<Uint32> seen;
    runAfterNextFrame([&] { seen.push_back(screenPixel(0, 0)); });
    EXPECT_TRUE(seen.empty()) << "not before a frame";
    presentFrame(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0x00ff00u) << "the frame is on the screen when the task runs";
    presentFrame(0);
    EXPECT_EQ(seen.size(), 1u) << "once";

    runAfterNextFrame([&] { seen.push_back(0); });
    runAfterNextFrame(nullptr);
    presentFrame(0);
    EXPECT_EQ(seen.size(), 1u) << "a dropped task does not run";
}

}  // namespace
