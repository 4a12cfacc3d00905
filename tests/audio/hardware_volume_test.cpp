// The handheld's volume buttons, the level sent to the mixer device and the red
// bar, checked on the pixels of a 320 x 240 surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "build_config.h"
#include "hardware_volume.h"
#include "session_fixture.h"

namespace {

// Records what the volume code sends to the mixer device.
class HardwareVolumeTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        platform().mixerControl = [this](unsigned long request, int value) {
            // An EXPECT and not an ASSERT, because this lambda returns a value and the ASSERT
            // macros need a function that returns void.
            EXPECT_EQ(request, 0xc0044d04UL);
            sent.push_back(value);
            return true;
        };
    }
    std::vector<int> sent;
};

// The level goes out once for each channel, packed into one int: 15 percent becomes 12, sent as 12
// | (12 << 8) = 3084.
TEST_F(HardwareVolumeTest, LevelIsEightyPercentOfThePercentOnBothChannels) {
    if (!kHandheld) {
        setHardwareVolume(100);
        EXPECT_TRUE(sent.empty()) << "the desktop has no hardware mixer";
        return;
    }
    const std::vector<std::pair<int, int>> table = {{100, 80}, {80, 64}, {50, 40}, {10, 8}, {0, 0}, {15, 12}};
    for (const auto& [percent, level] : table) {
        sent.clear();
        setHardwareVolume(percent);
        // Stops the test when nothing was sent, since sent[0] below would read from an empty
        // vector.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], level | (level << 8)) << percent;
    }
}

// `volumes` and `bars` need an entry for each of `steps`: the test reads them with the same index
// and does not compare their lengths.
struct StepCase {
    int start;
    std::vector<int> steps;
    std::vector<int> volumes;  // after each step
    std::vector<int> bars;     // volumeBarFrames after each step (reset to 0 before it)
};

class VolumeSteps : public HardwareVolumeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(VolumeSteps, MoveInTensWithinZeroToHundred) {
    const StepCase& c = GetParam();
    session.hardwareVolume = c.start;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        // Cleared so that the value read below comes from this step alone. A step that changes the
        // volume sets 60 and one stopped at a limit leaves 0: from 80, three steps up give 90,
        // 100, 100 and bars 60, 60, 0.
        session.volumeBarFrames = 0;
        stepHardwareVolume(c.steps[i]);
        if (!kHandheld) {
            EXPECT_EQ(session.hardwareVolume, c.start);
            EXPECT_EQ(session.volumeBarFrames, 0);
            continue;
        }
        EXPECT_EQ(session.hardwareVolume, c.volumes[i]) << "step " << i;
        EXPECT_EQ(session.volumeBarFrames, c.bars[i]) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VolumeSteps,
    ::testing::Values(StepCase{80, {10, 10, 10}, {90, 100, 100}, {60, 60, 0}},
                      StepCase{80, {-10, -10, -10, -10, -10, -10, -10, -10, -10},
                               {70, 60, 50, 40, 30, 20, 10, 0, 0}, {60, 60, 60, 60, 60, 60, 60, 60, 0}},
                      StepCase{0, {10, -10}, {10, 0}, {60, 60}}));

// Draws the bar on a black 32-bit surface of the given size.
class VolumeBar : public SessionTest {
protected:
    void draw(int volume, int width = 320, int height = 240) {
        session.screenWidth = width;
        session.screenHeight = height;
        // The masks lay a pixel out as 0x00RRGGBB, and SDL zeroes a new surface, so untouched
        // pixels read as black.
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xff0000, 0xff00, 0xff, 0));
        session.hardwareVolume = volume;
        drawVolumeBar();
    }
    Uint32 pixel(int x, int y) const {
        SDL_Surface* s = session.gameSurface.get();
        // `pitch` counts bytes, hence the division by 4 to index 32-bit pixels: with a pitch of
        // 1280, (8, 180) is element 180 * 320 + 8 = 57608.
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    }
    // Half of 255 is 127.5, so either rounding passes.
    bool isRed(int x, int y) const { return pixel(x, y) == 0x7f0000u || pixel(x, y) == 0x800000u; }
    bool isBlack(int x, int y) const { return pixel(x, y) == 0; }
};

TEST_F(VolumeBar, FullVolumeDrawsTenHalfRedBlocksCornersIncluded) {
    draw(100);
    for (int i = 0; i < 10; ++i) {
        // Both edges belong to the block: the first covers x 8 to 24, the last 296 to 312.
        const int left = 32 * i + 8, right = 32 * (i + 1) - 8;
        EXPECT_TRUE(isRed(left, 180)) << i;
        EXPECT_TRUE(isRed(right, 220)) << i;
        EXPECT_TRUE(isRed(right, 180)) << i;
        EXPECT_TRUE(isBlack(left - 1, 200)) << i;
        EXPECT_TRUE(isBlack(right + 1, 200)) << i;
    }
    EXPECT_TRUE(isBlack(8, 179));
    EXPECT_TRUE(isBlack(8, 221));
}

TEST_F(VolumeBar, DrawsOneBlockPerTenPercent) {
    draw(30);
    EXPECT_TRUE(isRed(8, 200));
    EXPECT_TRUE(isRed(40, 200));
    EXPECT_TRUE(isRed(72, 200));
    // A fourth block would start here, at 32 * 3 + 8.
    EXPECT_TRUE(isBlack(104, 200));
}

TEST_F(VolumeBar, ZeroVolumeDrawsNothing) {
    draw(0);
    for (int x = 0; x < 320; ++x) EXPECT_TRUE(isBlack(x, 200));
}

TEST_F(VolumeBar, TinySurfaceIsSafe) {
    // No pixel is checked: the test passes when both calls return, on surfaces with fewer columns
    // than the bar has blocks.
    draw(100, 4, 4);
    draw(100, 2, 2);
    SUCCEED();
}

}  // namespace
