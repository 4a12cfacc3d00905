// Drawing the zone and the hero, the margins, the camera, and the description
// band, checked on the pixels of 32-bit surfaces.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

#include "entity_files.h"
#include "render.h"
#include "session_fixture.h"

namespace {

// Colour written where an image pixel of tag `tag` and column `x` lies: the tag in the
// red channel and the image column in green and blue, so a drawn pixel tells which
// image, which hero row and which frame it came from.
Uint32 imageColour(int tag, int x) {
    return (static_cast<Uint32>(tag) << 16) | static_cast<Uint32>(x);
}

// A 32-bit image w x h; its pixel (x, y) has the colour of tag `tag` + y / bandHeight.
SurfacePtr stripImage(int w, int h, int tag, int bandHeight) {
    SurfacePtr image(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    for (int y = 0; y < h; ++y) {
        Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < w; ++x) line[x] = imageColour(tag + y / bandHeight, x);
    }
    return image;
}

// Tags of the object images; the hero's four rows use kHeroTag .. kHeroTag + 3.
constexpr int kObjectTag = 0x40;
constexpr int kOtherTag = 0x50;
constexpr int kHeroTag = 0x80;

// Each test draws on a fresh 320 x 240 surface over an object table whose id 0 is empty.
class RenderTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        useSurface(320, 240);
        session.objects.resize(1);
        session.heroId = 0;
    }

    // Makes gameSurface w x h, the physical size, filled black.
    void useSurface(int w, int h) {
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
        session.screenWidth = w;
        session.screenHeight = h;
    }

    // Adds an object to the table and returns its id.
    int addObject(SurfacePtr image, std::optional<std::string> description = std::nullopt) {
        ObjectDef& object = session.objects.emplace_back();
        object.image = std::move(image);
        object.description = std::move(description);
        return static_cast<int>(session.objects.size()) - 1;
    }

    // Adds an object drawn with a single-tag image w x h.
    int addImage(int w, int h, int tag = kObjectTag) { return addObject(stripImage(w, h, tag, h)); }

    // Makes the hero's picture w x h, its four rows tagged kHeroTag + row.
    void setHeroImage(int w, int h) { session.heroId = addObject(stripImage(w, h, kHeroTag, h / 4)); }

    // Makes currentZone w x h with every cell holding `id`.
    void setZone(int w, int h, int id = 0) {
        session.currentZone.width = w;
        session.currentZone.height = h;
        session.currentZone.cells.assign(static_cast<size_t>(w) * h, id);
    }

    // Fills gameSurface black and draws the zone.
    void composeZone() {
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);
        drawZone();
    }

    Uint32 pixel(int x, int y) const {
        const SDL_Surface* s = session.gameSurface.get();
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    int tagAt(int x, int y) const { return static_cast<int>(pixel(x, y) >> 16); }
    int sourceXAt(int x, int y) const { return static_cast<int>(pixel(x, y) & 0xffff); }
};

// ---- camera ----

struct CameraCase {
    int zoneW, zoneH, heroX, heroY;
    int scrollX, scrollY, heroScreenX, heroScreenY, zoneOffsetX, zoneOffsetY;
};

class PlaceCameraTest : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(PlaceCameraTest, CentresSmallZonesAndScrollsLargeOnesUpToTheirEdges) {
    const CameraCase& c = GetParam();
    setZone(c.zoneW, c.zoneH);
    session.heroX = c.heroX;
    session.heroY = c.heroY;
    session.scrollX = session.scrollY = 99;  // left over from an earlier zone
    placeCamera();
    EXPECT_EQ(session.scrollX, c.scrollX);
    EXPECT_EQ(session.scrollY, c.scrollY);
    EXPECT_EQ(session.heroScreenX, c.heroScreenX);
    EXPECT_EQ(session.heroScreenY, c.heroScreenY);
    EXPECT_EQ(session.zoneOffsetX, c.zoneOffsetX);
    EXPECT_EQ(session.zoneOffsetY, c.zoneOffsetY);
}

INSTANTIATE_TEST_SUITE_P(Zones, PlaceCameraTest,
                         ::testing::Values(
                             // smaller than the area: centred, never scrolled
                             CameraCase{10, 8, 3, 2, 0, 0, 48, 32, 80, 56},
                             CameraCase{10, 8, 9, 7, 0, 0, 144, 112, 80, 56},
                             CameraCase{0, 0, 0, 0, 0, 0, 0, 0, 160, 120},
                             // exactly the area's size
                             CameraCase{20, 15, 19, 14, 0, 0, 304, 224, 0, 0},
                             // right edge reached: the hero stands right of the middle
                             CameraCase{40, 30, 30, 5, -320, 0, 160, 80, 0, 0},
                             // centre not past the middle yet
                             CameraCase{40, 30, 9, 7, 0, 0, 144, 112, 0, 0},
                             // centre just past the middle
                             CameraCase{40, 30, 10, 8, -8, -16, 152, 112, 0, 0},
                             CameraCase{40, 30, 20, 15, -168, -128, 152, 112, 0, 0},
                             CameraCase{40, 30, 39, 29, -320, -240, 304, 224, 0, 0}));

TEST_F(RenderTest, CentringOfAnOddAreaRoundsDown) {
    session.areaWidth = 321;
    session.areaHeight = 243;
    setZone(10, 8);
    placeCamera();
    EXPECT_EQ(session.zoneOffsetX, 80);
    EXPECT_EQ(session.zoneOffsetY, 57);
}

TEST_F(RenderTest, PlaceCameraShowsTheDescriptionAtTheHerosCell) {
    setZone(5, 5);
    const int sign = addObject(nullptr, "a sign");
    session.currentZone.setCell(2, 3, sign);
    session.heroX = 2;
    session.heroY = 3;
    placeCamera();
    EXPECT_EQ(session.lastLabel, "a sign");
}

struct StepCase {
    int zoneW, zoneH, areaW, areaH;
};

class StepCameraTest : public RenderTest, public ::testing::WithParamInterface<StepCase> {};

// Sixteen steps from any cell leave the camera exactly where placing it on the
// neighbouring cell puts it, scrolling while centred and walking near the edges.
TEST_P(StepCameraTest, SixteenStepsMoveOneCell) {
    const StepCase& c = GetParam();
    session.areaWidth = c.areaW;
    session.areaHeight = c.areaH;
    setZone(c.zoneW, c.zoneH);
    const int dx[] = {1, 0, -1, 0};
    const int dy[] = {0, 1, 0, -1};
    for (int dir = 0; dir < 4; ++dir) {
        for (int x = 0; x < c.zoneW; ++x) {
            for (int y = 0; y < c.zoneH; ++y) {
                const int toX = x + dx[dir], toY = y + dy[dir];
                if (toX < 0 || toY < 0 || toX >= c.zoneW || toY >= c.zoneH) continue;
                session.heroX = toX;
                session.heroY = toY;
                placeCamera();
                const int want[] = {session.scrollX, session.scrollY, session.heroScreenX, session.heroScreenY};
                session.heroX = x;
                session.heroY = y;
                placeCamera();
                session.heroDir = dir;
                for (int i = 0; i < 16; ++i) stepCamera();
                const int got[] = {session.scrollX, session.scrollY, session.heroScreenX, session.heroScreenY};
                ASSERT_EQ(std::vector<int>(got, got + 4), std::vector<int>(want, want + 4))
                    << "from (" << x << ", " << y << ") in direction " << dir;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, StepCameraTest,
                         ::testing::Values(StepCase{40, 30, 320, 240}, StepCase{10, 8, 320, 240},
                                           StepCase{20, 15, 320, 240}, StepCase{25, 17, 320, 240},
                                           StepCase{40, 30, 330, 250}));

TEST_F(RenderTest, StepCameraScrollsWhileCentredAndWalksAtTheZoneEdge) {
    setZone(40, 30);
    session.heroX = 29;
    session.heroY = 5;
    placeCamera();
    ASSERT_EQ(session.scrollX, -312);
    ASSERT_EQ(session.heroScreenX, 152);
    session.heroDir = 0;
    std::vector<int> scrolls, sprites;
    for (int i = 0; i < 16; ++i) {
        stepCamera();
        scrolls.push_back(session.scrollX);
        sprites.push_back(session.heroScreenX);
    }
    EXPECT_EQ(scrolls, (std::vector<int>{-313, -314, -315, -316, -317, -318, -319, -320, -320, -320, -320, -320, -320,
                                         -320, -320, -320}));
    EXPECT_EQ(sprites, (std::vector<int>{152, 152, 152, 152, 152, 152, 152, 152, 153, 154, 155, 156, 157, 158, 159,
                                         160}));
}

struct OddAreaCase {
    int heroScreenX, dir;
    int scrollX, movedHeroScreenX;  // after one step from scrollX -100
};

class OddAreaStepTest : public RenderTest, public ::testing::WithParamInterface<OddAreaCase> {};

// In an area 321 pixels wide the sprite counts as centred with its centre at 160 or 161.
TEST_P(OddAreaStepTest, EitherMiddlePixelCountsAsCentred) {
    const OddAreaCase& c = GetParam();
    session.areaWidth = 321;
    setZone(40, 30);
    session.scrollX = -100;
    session.heroScreenX = c.heroScreenX;
    session.heroDir = c.dir;
    stepCamera();
    EXPECT_EQ(session.scrollX, c.scrollX);
    EXPECT_EQ(session.heroScreenX, c.movedHeroScreenX);
}

INSTANTIATE_TEST_SUITE_P(Centres, OddAreaStepTest,
                         ::testing::Values(OddAreaCase{151, 0, -100, 152}, OddAreaCase{152, 0, -101, 152},
                                           OddAreaCase{153, 0, -101, 153}, OddAreaCase{154, 0, -100, 155},
                                           OddAreaCase{151, 2, -100, 150}, OddAreaCase{152, 2, -99, 152},
                                           OddAreaCase{153, 2, -99, 153}, OddAreaCase{154, 2, -100, 153}));

TEST_F(RenderTest, StepCameraNeverScrollsAZoneSmallerThanTheArea) {
    setZone(10, 8);
    session.heroX = 5;
    session.heroY = 4;
    placeCamera();
    for (int dir = 0; dir < 4; ++dir) {
        session.heroDir = dir;
        for (int i = 0; i < 16; ++i) stepCamera();
        EXPECT_EQ(session.scrollX, 0);
        EXPECT_EQ(session.scrollY, 0);
    }
    EXPECT_EQ(session.heroScreenX, 80);
    EXPECT_EQ(session.heroScreenY, 64);
}

struct WrapCase {
    int heroScreenX, heroScreenY, wrappedX, wrappedY;
};

class WrapTest : public RenderTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BringsTheSpriteBackFromTheOtherSide) {
    const WrapCase& c = GetParam();
    session.heroScreenX = c.heroScreenX;
    session.heroScreenY = c.heroScreenY;
    wrapHeroSprite();
    EXPECT_EQ(session.heroScreenX, c.wrappedX);
    EXPECT_EQ(session.heroScreenY, c.wrappedY);
}

INSTANTIATE_TEST_SUITE_P(Positions, WrapTest,
                         ::testing::Values(WrapCase{336, 256, 336, 256}, WrapCase{337, 257, -16, -16},
                                           WrapCase{-16, -16, -16, -16}, WrapCase{-17, -17, 336, 256},
                                           WrapCase{100, 300, 100, -16}, WrapCase{-40, 100, 336, 100}));

// ---- cells ----

TEST_F(RenderTest, SmallZoneIsDrawnCentredInTheArea) {
    setZone(10, 8, addImage(16, 16));
    session.heroX = session.heroY = 0;
    placeCamera();
    composeZone();
    EXPECT_EQ(tagAt(80, 56), kObjectTag);
    EXPECT_EQ(tagAt(239, 183), kObjectTag);
    EXPECT_EQ(pixel(79, 56), 0u);
    EXPECT_EQ(pixel(80, 55), 0u);
    EXPECT_EQ(pixel(240, 183), 0u);
    EXPECT_EQ(pixel(239, 184), 0u);
}

TEST_F(RenderTest, ScrolledZoneShowsThePartlyVisibleCellsAtBothEdges) {
    setZone(40, 30);
    for (int column = 0; column < 40; ++column) {
        const int id = addImage(16, 16, column + 1);
        for (int row = 0; row < 30; ++row) session.currentZone.setCell(column, row, id);
    }
    session.scrollX = -24;  // column 1 starts at x -8, column 21 ends at x 327
    session.scrollY = -8;   // row 15 covers y 232..247
    composeZone();
    EXPECT_EQ(tagAt(0, 0), 2);
    EXPECT_EQ(sourceXAt(0, 0), 8);
    EXPECT_EQ(tagAt(319, 0), 22);
    EXPECT_EQ(sourceXAt(319, 0), 7);
    EXPECT_EQ(tagAt(319, 239), 22);
}

TEST_F(RenderTest, AreaAndZoneOffsetsMoveTheCells) {
    setZone(10, 8, addImage(16, 16));
    session.areaOffsetX = 4;
    session.areaOffsetY = 6;
    session.zoneOffsetX = 80;
    session.zoneOffsetY = 56;
    composeZone();
    EXPECT_EQ(pixel(83, 62), 0u);
    EXPECT_EQ(tagAt(84, 62), kObjectTag);
    EXPECT_EQ(tagAt(243, 189), kObjectTag);
    EXPECT_EQ(pixel(244, 190), 0u);
}

struct FrameCase {
    int imageWidth;
    int counter;
    int sourceX;  // first image column drawn
};

class ObjectFrameTest : public RenderTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ObjectFrameTest, AnimationCounterPicksTheFrame) {
    const FrameCase& c = GetParam();
    setZone(1, 1, addImage(c.imageWidth, 16));
    session.animationCounter = c.counter;
    composeZone();
    EXPECT_EQ(tagAt(0, 0), kObjectTag);
    EXPECT_EQ(sourceXAt(0, 0), c.sourceX);
    EXPECT_EQ(objectFrameX(c.imageWidth, c.counter), c.sourceX);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, ObjectFrameTest,
    ::testing::Values(
        // one frame
        FrameCase{16, 0, 0}, FrameCase{16, 29, 0},
        // 4 frames: 7 or 8 counter values each
        FrameCase{64, 0, 0}, FrameCase{64, 6, 0}, FrameCase{64, 7, 16}, FrameCase{64, 13, 16}, FrameCase{64, 14, 32},
        FrameCase{64, 20, 32}, FrameCase{64, 21, 48}, FrameCase{64, 29, 48},
        // 8 frames: indexes 8 and 9 fall back to the last frame
        FrameCase{128, 0, 0}, FrameCase{128, 23, 112}, FrameCase{128, 24, 112}, FrameCase{128, 29, 112},
        // 30 frames: one counter value each
        FrameCase{480, 1, 16}, FrameCase{480, 29, 464},
        // a partial frame at the end is never shown on its own
        FrameCase{40, 15, 16}, FrameCase{40, 29, 16},
        // narrower than a frame: the whole image, at every counter value
        FrameCase{8, 0, 0}, FrameCase{8, 17, 0},
        // more than 30 frames: first frame at 0, last frame otherwise
        FrameCase{496, 0, 0}, FrameCase{496, 1, 480}, FrameCase{496, 29, 480}, FrameCase{4000, 0, 0},
        FrameCase{4000, 12, 3984}, FrameCase{500, 3, 484}, FrameCase{4008, 12, 3992}));

TEST_F(RenderTest, ImageNarrowerThanACellDrawsOnlyItsOwnColumns) {
    setZone(1, 1, addImage(8, 16));
    composeZone();
    EXPECT_EQ(sourceXAt(7, 0), 7);
    EXPECT_EQ(pixel(8, 0), 0u);
}

TEST_F(RenderTest, TallImageStandsOnItsCellAndReachesUp) {
    setZone(20, 15);
    session.currentZone.setCell(4, 5, addImage(16, 48));
    composeZone();
    EXPECT_EQ(pixel(64, 47), 0u);
    EXPECT_EQ(tagAt(64, 48), kObjectTag);
    EXPECT_EQ(tagAt(79, 95), kObjectTag);
    EXPECT_EQ(pixel(64, 96), 0u);
}

struct BelowAreaCase {
    int row, imageHeight;
    int probeY;   // a pixel the image covers if it is drawn
    bool drawn;
};

class BelowAreaTest : public RenderTest, public ::testing::WithParamInterface<BelowAreaCase> {};

// Six rows below the area are visited so that tall objects there show their upper part;
// flat objects there and anything further down are skipped.
TEST_P(BelowAreaTest, OnlyTallImagesOfTheSixExtraRowsAreDrawn) {
    const BelowAreaCase& c = GetParam();
    useSurface(320, 400);  // room below the 240-pixel area to see what is drawn there
    setZone(20, 25);
    session.currentZone.setCell(2, c.row, addImage(16, c.imageHeight));
    composeZone();
    EXPECT_EQ(pixel(40, c.probeY) != 0u, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, BelowAreaTest,
                         ::testing::Values(BelowAreaCase{14, 16, 224, true},     // last visible row
                                           BelowAreaCase{15, 48, 208, true},     // tall tree just below
                                           BelowAreaCase{15, 16, 240, false},    // flat image just below
                                           BelowAreaCase{15, 17, 239, true},     // one pixel taller
                                           BelowAreaCase{20, 128, 208, true},    // sixth extra row
                                           BelowAreaCase{21, 128, 224, false})); // beyond the extra rows

TEST_F(RenderTest, CellsWithoutImagesOrWithUnknownIdsStayBlack) {
    setZone(4, 1);
    session.currentZone.cells = {0, 9999, -7, addImage(16, 16)};
    composeZone();
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(16, 0), 0u);
    EXPECT_EQ(pixel(32, 0), 0u);
    EXPECT_EQ(tagAt(48, 0), kObjectTag);
}

TEST_F(RenderTest, ZoneWithFewerCellsThanItsSizeDrawsOnlyTheCellsItHas) {
    const int id = addImage(16, 16);
    setZone(10, 10, id);
    session.currentZone.cells.resize(15);
    composeZone();
    EXPECT_EQ(tagAt(0, 0), kObjectTag);
    EXPECT_EQ(tagAt(64, 16), kObjectTag);
    EXPECT_EQ(pixel(80, 16), 0u);
    EXPECT_EQ(pixel(0, 32), 0u);
}

TEST_F(RenderTest, EmptyZoneStillDrawsTheHero) {
    setZone(0, 0);
    setHeroImage(16, 64);
    placeCamera();
    composeZone();
    EXPECT_EQ(tagAt(160, 120), kHeroTag);
}

// ---- hero ----

struct HeroFrameCase {
    int imageWidth, stepFrame, sourceX;
};

class HeroFrameTest : public RenderTest, public ::testing::WithParamInterface<HeroFrameCase> {};

TEST_P(HeroFrameTest, StepFramePicksTheWalkingFrame) {
    const HeroFrameCase& c = GetParam();
    setZone(20, 15);
    setHeroImage(c.imageWidth, 64);
    session.heroScreenX = 32;
    session.heroScreenY = 32;
    session.stepFrame = c.stepFrame;
    composeZone();
    EXPECT_EQ(tagAt(32, 32), kHeroTag);
    EXPECT_EQ(sourceXAt(32, 32), c.sourceX);
    EXPECT_EQ(heroFrameX(c.imageWidth, c.stepFrame), c.sourceX);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, HeroFrameTest,
    ::testing::Values(HeroFrameCase{64, 0, 0}, HeroFrameCase{64, 3, 0}, HeroFrameCase{64, 4, 16},
                      HeroFrameCase{64, 8, 32}, HeroFrameCase{64, 12, 48}, HeroFrameCase{64, 15, 48},
                      HeroFrameCase{16, 15, 0}, HeroFrameCase{256, 15, 240}, HeroFrameCase{48, 15, 32},
                      // 3 frames: 5 step frames each, index 3 falls back to the last frame
                      HeroFrameCase{48, 14, 32},
                      // narrower than a frame, and wider than 256 pixels
                      HeroFrameCase{8, 9, 0}, HeroFrameCase{272, 0, 0}, HeroFrameCase{272, 1, 256},
                      HeroFrameCase{1000, 15, 984}));

TEST_F(RenderTest, HeroRowFollowsItsDirection) {
    setZone(20, 15);
    setHeroImage(64, 96);
    session.heroScreenX = 48;
    session.heroScreenY = 48;
    for (int dir = 0; dir < 4; ++dir) {
        session.heroDir = dir;
        composeZone();
        EXPECT_EQ(tagAt(48, 48), kHeroTag + dir) << "direction " << dir;
    }
}

TEST_F(RenderTest, TallHeroRowsStandOnTheHerosCell) {
    setZone(20, 15);
    setHeroImage(64, 96);  // rows 24 pixels high: 8 above the cell
    session.heroScreenX = 48;
    session.heroScreenY = 48;
    session.areaOffsetX = 2;
    session.zoneOffsetY = 3;
    composeZone();
    EXPECT_EQ(pixel(50, 42), 0u);
    EXPECT_EQ(tagAt(50, 43), kHeroTag);
    EXPECT_EQ(tagAt(65, 66), kHeroTag);
    EXPECT_EQ(pixel(66, 66), 0u);
    EXPECT_EQ(pixel(50, 67), 0u);
}

TEST_F(RenderTest, HeroWithoutAUsablePictureDrawsNothing) {
    setZone(20, 15);
    session.heroScreenX = session.heroScreenY = 48;
    const std::vector<int> heroes = {0, 12345, -1, addObject(stripImage(64, 3, kHeroTag, 1))};
    for (int hero : heroes) {
        session.heroId = hero;
        composeZone();
        EXPECT_EQ(pixel(48, 48), 0u) << "hero object " << hero;
    }
}

TEST_F(RenderTest, HeroFacingOutsideTheFourDirectionsDrawsNoForeignPixels) {
    setZone(20, 15);
    setHeroImage(64, 64);
    session.heroScreenX = session.heroScreenY = 48;
    for (int dir : {-3, -1, 4, 1000000}) {
        session.heroDir = dir;
        composeZone();
        const int tag = tagAt(48, 48);
        EXPECT_TRUE(tag == 0 || (tag >= kHeroTag && tag < kHeroTag + 4)) << "direction " << dir;
    }
}

struct LayerCase {
    int heroScreenY;
    int tagAtOverlap;
};

class HeroLayerTest : public RenderTest, public ::testing::WithParamInterface<LayerCase> {};

// The hero is drawn after the row it stands on (the lower one while between two rows):
// an object standing in the row below covers it, one in the hero's lower row does not.
TEST_P(HeroLayerTest, HeroIsDrawnBetweenTheRows) {
    const LayerCase& c = GetParam();
    setZone(20, 15);
    session.currentZone.setCell(5, 4, addImage(16, 16, kOtherTag));
    session.currentZone.setCell(5, 6, addImage(16, 32));  // covers y 80..111
    setHeroImage(16, 128);                                  // rows 32 high: 16 above the cell
    session.heroScreenX = 80;
    session.heroScreenY = c.heroScreenY;
    composeZone();
    EXPECT_EQ(tagAt(80, 90), c.tagAtOverlap);
    EXPECT_EQ(tagAt(80, 64), c.heroScreenY == 80 ? kHeroTag : kOtherTag);
}

INSTANTIATE_TEST_SUITE_P(Positions, HeroLayerTest,
                         ::testing::Values(LayerCase{80, kObjectTag},   // standing on row 5
                                           LayerCase{88, kHeroTag}));  // moving down to row 6

TEST_F(RenderTest, HeroAboveTheDrawnRowsIsDrawnOverEverything) {
    setZone(20, 3);
    session.currentZone.setCell(2, 0, addImage(16, 128));  // reaches up to y -112
    setHeroImage(16, 64);
    session.zoneOffsetY = 100;
    session.heroScreenX = 32;
    session.heroScreenY = -40;
    composeZone();
    EXPECT_EQ(tagAt(32, 60), kHeroTag);
    EXPECT_EQ(tagAt(32, 76), kObjectTag);
}

// ---- margins ----

struct BorderCase {
    int offsetX, offsetY;
};

class BorderTest : public RenderTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderTest, BlackensOnlyTheMargins) {
    const BorderCase& c = GetParam();
    useSurface(340, 260);
    session.areaOffsetX = c.offsetX;
    session.areaOffsetY = c.offsetY;
    SDL_FillRect(session.gameSurface.get(), nullptr, 0xffffff);
    drawBorders();
    for (int x = 0; x < 340; ++x) {
        for (int y = 0; y < 260; ++y) {
            const bool margin = x < c.offsetX || x >= 340 - c.offsetX || y < c.offsetY || y >= 260 - c.offsetY;
            ASSERT_EQ(pixel(x, y), margin ? 0u : 0xffffffu) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, BorderTest,
                         ::testing::Values(BorderCase{0, 0}, BorderCase{10, 0}, BorderCase{0, 10},
                                           BorderCase{10, 10}, BorderCase{1, 7}));

// ---- description: choosing it ----

struct NeighbourCase {
    std::vector<const char*> described;  // which of the five cells carry their name
    std::string shown;
};

class NeighbourTest : public RenderTest, public ::testing::WithParamInterface<NeighbourCase> {};

// Cells around (2, 2): the cell, left, right, below and above, each naming itself.
TEST_P(NeighbourTest, FirstDescribedCellInOrderWins) {
    const NeighbourCase& c = GetParam();
    setZone(5, 5);
    const struct {
        const char* name;
        int column, row;
    } around[] = {{"cell", 2, 2}, {"left", 1, 2}, {"right", 3, 2}, {"below", 2, 3}, {"above", 2, 1}};
    for (const auto& cell : around) {
        for (const char* name : c.described) {
            if (std::string(name) == cell.name) {
                session.currentZone.setCell(cell.column, cell.row, addObject(nullptr, std::string(name)));
            }
        }
    }
    session.lastLabel = "old";
    updateLabel(2, 2);
    EXPECT_EQ(session.lastLabel, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, NeighbourTest,
    ::testing::Values(NeighbourCase{{"cell", "left", "right", "below", "above"}, "cell"},
                      NeighbourCase{{"left", "right", "below", "above"}, "left"},
                      NeighbourCase{{"right", "below", "above"}, "right"},
                      NeighbourCase{{"below", "above"}, "below"}, NeighbourCase{{"above"}, "above"},
                      NeighbourCase{{}, ""}));

TEST_F(RenderTest, DescriptionsOfCellsDiagonalOrFurtherAwayAreIgnored) {
    setZone(5, 5);
    const int far = addObject(nullptr, std::string("far"));
    const std::pair<int, int> cells[] = {{1, 1}, {3, 3}, {0, 2}, {2, 4}};
    for (auto [column, row] : cells) session.currentZone.setCell(column, row, far);
    updateLabel(2, 2);
    EXPECT_EQ(session.lastLabel, "");
}

TEST_F(RenderTest, NeighboursOutsideTheZoneAreNotLookedAt) {
    setZone(3, 3);
    const int sign = addObject(nullptr, std::string("sign"));
    session.currentZone.setCell(0, 1, sign);  // where a right neighbour of (2, 0) would wrap to
    const std::pair<int, int> probes[] = {{2, 0}, {2, 2}, {-5, -5}, {100, 1}};
    for (auto [column, row] : probes) {
        updateLabel(column, row);
        EXPECT_EQ(session.lastLabel, "") << column << ", " << row;
    }
    setZone(0, 0);
    updateLabel(0, 0);
    EXPECT_EQ(session.lastLabel, "");
}

TEST_F(RenderTest, NewDescriptionRestartsTheGlideAndTheSameOneKeepsIt) {
    setZone(3, 1);
    const int first = addObject(nullptr, std::string("first"));
    session.currentZone.cells = {first, 0, addObject(nullptr, std::string("second"))};
    updateLabel(0, 0);
    EXPECT_EQ(session.labelScroll, 50);
    EXPECT_EQ(session.labelScrollStep, -1);
    session.labelScroll = 12;
    session.labelScrollStep = 1;
    updateLabel(1, 0);  // left neighbour: the same description
    EXPECT_EQ(session.labelScroll, 12);
    EXPECT_EQ(session.labelScrollStep, 1);
    updateLabel(2, 0);
    EXPECT_EQ(session.lastLabel, "second");
    EXPECT_EQ(session.labelScroll, 50);
    EXPECT_EQ(session.labelScrollStep, -1);
}

TEST_F(RenderTest, WithoutAFontThereIsNoLabelAndDrawingIsSkipped) {
    setZone(1, 1, addObject(nullptr, std::string("a sign")));
    updateLabel(0, 0);
    EXPECT_EQ(session.labelSurface, nullptr);
    EXPECT_EQ(session.lastLabel, "a sign");
    drawLabel();
    EXPECT_EQ(pixel(0, 239), 0u);
}

// ---- description: the band ----

// A video mode and the test font, as the player has them when it runs.
class LabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
        TTF_Init();
        session.gameFont.reset(TTF_OpenFont(QUON_TEST_FONT, 12));
        ASSERT_NE(session.gameFont, nullptr);
        session.fontColor = SDL_Color{255, 255, 255, 0};
        session.fontBackground = RgbaColor{0, 0, 0, 255};
        setZone(1, 1);
    }
    void TearDown() override {
        RenderTest::TearDown();
        TTF_Quit();
        SDL_Quit();
    }

    // Shows `text` as the description of the only cell.
    void showDescription(const std::string& text) {
        session.currentZone.cells[0] = addObject(nullptr, text);
        updateLabel(0, 0);
    }

    // Draws one frame of the band over a grey surface.
    void composeLabel() {
        SDL_FillRect(session.gameSurface.get(), nullptr, 0x808080);
        drawLabel();
    }

    // Tells whether band pixel (x, y) shows an opaque pixel of the white text: only
    // those are copied as pure white onto the black band.
    bool inkAt(int x, int y) const { return pixel(x, y) == 0xffffffu; }

    // Tells whether label pixel (x, y) is opaque.
    bool labelInkAt(int x, int y) const {
        SDL_Surface* label = session.labelSurface.get();
        const Uint32 value =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(label->pixels) + y * label->pitch)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, label->format, &r, &g, &b, &a);
        return a == 255;
    }

    // The first column, scanning from the left or the right of a w x h area, holding ink.
    template <typename Ink>
    static int firstInkColumn(int w, int h, bool fromRight, Ink ink) {
        for (int i = 0; i < w; ++i) {
            const int x = fromRight ? w - 1 - i : i;
            for (int y = 0; y < h; ++y) {
                if (ink(x, y)) return x;
            }
        }
        return -1;
    }

    // The text's left edge in frame after frame, found from where its ink begins
    // (or ends, when the text's beginning lies off the surface).
    std::vector<int> textPositions(int frames, bool fromRight) {
        SDL_Surface* label = session.labelSurface.get();
        const int top = 240 - label->h - 5;
        SDL_LockSurface(label);
        const int labelInk = firstInkColumn(label->w, label->h, fromRight,
                                            [this](int x, int y) { return labelInkAt(x, y); });
        SDL_UnlockSurface(label);
        EXPECT_GE(labelInk, 0);
        std::vector<int> positions;
        for (int i = 0; i < frames; ++i) {
            composeLabel();
            const int ink = firstInkColumn(320, label->h, fromRight,
                                           [this, top](int x, int y) { return inkAt(x, top + y); });
            positions.push_back(ink - labelInk);
        }
        return positions;
    }
};

TEST_F(LabelTest, ShortDescriptionEndsFivePixelsBeforeTheRightEdgeOnTheBand) {
    showDescription("A wooden sign");
    ASSERT_NE(session.labelSurface, nullptr);
    const int w = session.labelSurface->w, h = session.labelSurface->h;
    EXPECT_LT(w, 200);
    const int top = 240 - h - 5;
    composeLabel();
    EXPECT_EQ(pixel(0, top - 1), 0x808080u);
    EXPECT_EQ(pixel(0, top), 0u);
    EXPECT_EQ(pixel(319, 239), 0u);
    EXPECT_EQ(pixel(314 - w, 239), 0u);  // left of the text's surface, in the band
    const std::vector<int> positions = textPositions(3, true);
    EXPECT_EQ(positions, (std::vector<int>{315 - w, 315 - w, 315 - w}));
    EXPECT_EQ(session.labelScroll, 50);
}

TEST_F(LabelTest, ADescriptionTooWideToDrawWholeIsNamedByItsLineOfObjectsXml) {
    const int id = addObject(nullptr, std::string(100000, 'w'));
    session.objects[static_cast<size_t>(id)].descriptionLine = 7;
    session.currentZone.cells[0] = id;
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    updateLabel(0, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("objects.xml:7: warning: description of 100000 bytes too wide to draw whole: its first ", 0),
              0u)
        << log;
    EXPECT_NE(session.labelSurface, nullptr);
}

TEST_F(LabelTest, BandBlendsItsColourWithItsAlpha) {
    session.fontBackground = RgbaColor{0, 0, 255, 128};
    showDescription("A wooden sign");
    composeLabel();
    const Uint32 band = pixel(0, 239);
    EXPECT_NEAR(static_cast<int>((band >> 16) & 0xff), 64, 2);
    EXPECT_NEAR(static_cast<int>(band & 0xff), 191, 2);
}

TEST_F(LabelTest, LongDescriptionRestsAtFiveThenGlidesLeftAndBack) {
    std::string text;
    while (text.size() < 120) text += "a very long description ";
    showDescription(text);
    ASSERT_NE(session.labelSurface, nullptr);
    const int w = session.labelSurface->w;
    ASSERT_GT(w, 320);
    EXPECT_EQ(session.lastLabel, text);

    const std::vector<int> positions = textPositions(48, false);
    for (int i = 0; i <= 45; ++i) ASSERT_EQ(positions[i], 5) << "frame " << i;
    EXPECT_EQ(positions[46], 4);
    EXPECT_EQ(positions[47], 3);

    // labelScroll turns at 320 - 50 - w, then climbs back to 50 and turns again.
    int lowest = session.labelScroll, highest = session.labelScroll;
    for (int i = 0; i < 4 * w; ++i) {
        drawLabel();
        lowest = std::min(lowest, session.labelScroll);
        highest = std::max(highest, session.labelScroll);
    }
    EXPECT_EQ(lowest, 320 - 50 - w);
    EXPECT_EQ(highest, 50);
}

TEST_F(LabelTest, LongestTextShowsItsEndFivePixelsBeforeTheRightEdge) {
    std::string text;
    while (text.size() < 120) text += "another long description ";
    showDescription(text);
    const int w = session.labelSurface->w;
    session.labelScroll = 320 - w - 5 - 10;  // past the left end: held there
    session.labelScrollStep = -1;
    const std::vector<int> positions = textPositions(2, true);
    EXPECT_EQ(positions, (std::vector<int>{320 - w - 5, 320 - w - 5}));
}

TEST_F(LabelTest, DescriptionsLongerThan199CharactersAreKeptWhole) {
    const std::string text(600, 'x');
    showDescription(text);
    ASSERT_NE(session.labelSurface, nullptr);
    EXPECT_EQ(session.lastLabel.size(), 600u);
    int width199 = 0, height = 0;
    TTF_SizeUTF8(session.gameFont.get(), std::string(199, 'x').c_str(), &width199, &height);
    EXPECT_GT(session.labelSurface->w, 2 * width199);
}

TEST_F(LabelTest, HugeDescriptionIsDrawnAsFarAsASurfaceHolds) {
    std::string text;
    while (text.size() < 200000) text += "\xc3\xa9t\xc3\xa9 ";  // two-byte characters
    showDescription(text);
    ASSERT_NE(session.labelSurface, nullptr);
    EXPECT_GT(session.labelSurface->w, 10000);
    EXPECT_LE(session.labelSurface->w, 16000);
    EXPECT_EQ(session.lastLabel, text);
    for (int i = 0; i < 100; ++i) composeLabel();
}

// One word of 5 MiB overflowed the stack inside SDL_ttf's measuring.
TEST_F(LabelTest, AnEnormousWordIsDrawnAsFarAsASurfaceHolds) {
    const std::string text = enormousWord();
    showDescription(text);
    ASSERT_NE(session.labelSurface, nullptr);
    EXPECT_GT(session.labelSurface->w, 10000);
    EXPECT_LE(session.labelSurface->w, 16000);
    EXPECT_EQ(session.lastLabel, text);
    composeLabel();
}

TEST_F(LabelTest, UnrenderableDescriptionGivesNoLabel) {
    showDescription("");
    EXPECT_EQ(session.labelSurface, nullptr);
    composeLabel();
    EXPECT_EQ(pixel(0, 239), 0x808080u);
}

TEST_F(LabelTest, NoDescriptionReleasesTheLabel) {
    showDescription("A wooden sign");
    ASSERT_NE(session.labelSurface, nullptr);
    session.currentZone.cells[0] = 0;
    updateLabel(0, 0);
    EXPECT_EQ(session.labelSurface, nullptr);
    EXPECT_EQ(session.lastLabel, "");
}

}  // namespace
