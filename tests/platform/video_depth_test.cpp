// The depth the player asks SDL for: the display's own in true colour, a true
// colour mode SDL converts from on a display with a palette.
#include <gtest/gtest.h>

#include <SDL.h>

#include "build_config.h"
#include "display.h"
#include "session_fixture.h"
#include "video_depth.h"

namespace {

struct DepthCase {
    int displayBits;
    bool handheld;
    int asked;
};

class VideoDepthTable : public ::testing::TestWithParam<DepthCase> {};

TEST_P(VideoDepthTable, TrueColourIsKeptAPaletteIsConvertedFrom) {
    const DepthCase c = GetParam();
    EXPECT_EQ(videoModeBitsFor(c.displayBits, c.handheld), c.asked);
}

INSTANTIATE_TEST_SUITE_P(Table, VideoDepthTable,
                         ::testing::Values(DepthCase{32, false, 0}, DepthCase{24, false, 0}, DepthCase{16, true, 0},
                                           DepthCase{15, false, 0}, DepthCase{8, false, 32}, DepthCase{8, true, 16},
                                           DepthCase{4, true, 16}, DepthCase{0, false, 0}));

// SDL's dummy driver offers an 8-bit display with a palette: the screen the
// player draws on is true colour all the same (colour keys, alpha and blends
// cannot be drawn in a palette).
class VideoDepthOnDummy : public SessionTest {};

TEST_F(VideoDepthOnDummy, TheScreenIsTrueColourOnAPaletteDisplay) {
    SDL_Init(SDL_INIT_VIDEO);
    ASSERT_LE(SDL_GetVideoInfo()->vfmt->BitsPerPixel, 8) << "the dummy driver's display";
    setArguments({});
    openDisplay();
    ASSERT_NE(session.screenSurface, nullptr);
    EXPECT_EQ(session.screenSurface->format->BitsPerPixel, kHandheld ? 16 : 32);
    EXPECT_EQ(session.screenSurface->format->palette, nullptr);
    closeDisplay();
    SDL_Quit();
}

}  // namespace
