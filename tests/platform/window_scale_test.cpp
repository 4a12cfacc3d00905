// The whole factors of the desktop window: the default from the desktop's
// size, the largest that fits an area, and "-scale".
#include <gtest/gtest.h>

#include "session_fixture.h"
#include "window_scale.h"

namespace {

TEST(WindowScaleTest, LargestFactorInsideNinetyPercentOfTheDesktop) {
    struct Case {
        int desktopW, desktopH, pictureW, pictureH, expected;
    };
    const Case cases[] = {
        {0, 0, 320, 240, 1},          // unknown desktop
        {-5, 700, 320, 240, 1},       // nonsense from the system
        {200, 150, 320, 240, 1},      // smaller than the picture
        {320, 240, 320, 240, 1},      // the picture fills more than 90 %
        {640, 480, 320, 240, 1},      // 576 x 432 usable
        {712, 534, 320, 240, 2},      // 640.8 x 480.6: just fits twice
        {711, 534, 320, 240, 1},      // 639.9 wide: no longer
        {1280, 1024, 320, 240, 3},    // 1152 x 921
        {1920, 1080, 320, 240, 4},    // 1728 x 972: the height decides
        {3840, 2160, 320, 240, 8},    // 3456 x 1944
        {1920, 1080, 640, 480, 2},    // a larger game picture
        {1920, 1080, 0, 0, 1},        // no picture size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktopW << "x" << c.desktopH << " for " << c.pictureW << "x"
                                        << c.pictureH);
        EXPECT_EQ(windowScale(c.desktopW, c.desktopH, c.pictureW, c.pictureH), c.expected);
    }
}

TEST(WindowScaleTest, LargestFactorThatFitsAnArea) {
    EXPECT_EQ(fittingScale(1280, 1024, 320, 240), 4);
    EXPECT_EQ(fittingScale(1000, 700, 320, 240), 2);
    EXPECT_EQ(fittingScale(959, 720, 320, 240), 2);
    EXPECT_EQ(fittingScale(960, 720, 320, 240), 3);
    EXPECT_EQ(fittingScale(100, 50, 320, 240), 1) << "a small window still shows the picture at 1";
    EXPECT_EQ(fittingScale(0, 0, 320, 240), 1);
}

using ScaleOptionTest = SessionTest;

TEST_F(ScaleOptionTest, TakesOneToEightAndIgnoresAnythingElse) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"1", 1}, {"3", 3}, {"8", 8}, {"0", 5}, {"9", 5}, {"-2", 5}, {"two", 5}, {"", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setArguments({"p", "-scale", c.value});
        EXPECT_EQ(scaleOption(5), c.expected);
    }
    setArguments({"p", "-scale"});
    EXPECT_EQ(scaleOption(5), 5) << "no value";
    setArguments({"p"});
    EXPECT_EQ(scaleOption(5), 5);
}

}  // namespace
