// The floor beneath a zone's objects, on the pixels of the composed frame: the
// floor shows through an object's clear pixels, only within its own square,
// animated like any object, kept on the zone layer and rebuilt when it changes;
// a zone without a floor draws as before, its objects opaque.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "floor_cell.h"
#include "render.h"
#include "session_fixture.h"
#include "zone_floor.h"

namespace {

constexpr Uint32 kGreen = 0x00a000;
constexpr Uint32 kBlue = 0x0000c0;
constexpr Uint32 kRed = 0xc00000;
constexpr Uint32 kUnderClear = 0x101010;  // the colour the opaque picture has where the sheet is clear

// A 32-bit picture w x h without alpha, filled with `colour`.
SurfacePtr solid(int w, int h, Uint32 colour) {
    SurfacePtr image(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(image.get(), nullptr, colour);
    return image;
}

// A 32-bit picture w x h with alpha and blending, filled with opaque `colour`.
SurfacePtr solidWithAlpha(int w, int h, Uint32 colour) {
    SurfacePtr image(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    SDL_FillRect(image.get(), nullptr, 0xff000000 | colour);
    return image;
}

// Sets pixel (x, y) of a 32-bit picture.
void setPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] = value;
}

// Each test draws a 20 x 15 zone on a 320 x 240 surface; the camera does not move.
class FloorCellTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
        session.screenWidth = 320;
        session.screenHeight = 240;
        session.areaWidth = 320;
        session.areaHeight = 240;
        session.objects.resize(1);
        session.heroId = 0;
        grass = addObject(solid(16, 16, kGreen));
        water = addObject(solid(32, 16, kGreen));  // two frames: green, then blue
        SDL_Rect second{16, 0, 16, 16};
        SDL_FillRect(session.objects[water].image.get(), &second, kBlue);
        // A bush: opaque red, kUnderClear where its sheet is clear; seen through
        // there over a floor, and half through at (1, 0).
        bush = addObject(solid(16, 16, kRed));
        setPixel(session.objects[bush].image.get(), 0, 0, kUnderClear);
        setPixel(session.objects[bush].image.get(), 1, 0, kUnderClear);
        setOverFloorPicture(session.objects[bush], solidWithAlpha(16, 16, kRed));
        setPixel(session.objects[bush].overFloorPicture(), 0, 0, 0x00101010);
        setPixel(session.objects[bush].overFloorPicture(), 1, 0, 0x80c00000);
        Zone& zone = session.currentZone;
        zone.width = 20;
        zone.height = 15;
        zone.cells.assign(300, 0);
        session.heroX = 0;
        session.heroY = 0;
        placeCamera();
    }

    // Adds an object with this picture and returns its id.
    int addObject(SurfacePtr image) {
        session.objects.emplace_back().image = std::move(image);
        return static_cast<int>(session.objects.size()) - 1;
    }

    // Gives the zone a floor of `id` everywhere.
    void floorEverywhere(int id) { session.currentZone.floor.assign(300, id); }

    // The colour of the frame's pixel at zone pixel (x, y).
    static Uint32 at(int x, int y) {
        SDL_Surface* s = session.gameSurface.get();
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xffffff;
    }

    // Composes the frame with the zone layer, and the same one cell by cell;
    // expects both alike and returns the first.
    static std::vector<Uint32> composed() {
        drawZone();
        std::vector<Uint32> layered = pixels();
        drawZoneDirect();
        EXPECT_EQ(layered, pixels()) << "the zone layer draws what the cells draw";
        drawZone();
        return layered;
    }

    // Every pixel of the frame.
    static std::vector<Uint32> pixels() {
        std::vector<Uint32> out;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) out.push_back(at(x, y));
        }
        return out;
    }

    int grass = 0, water = 0, bush = 0;
};

TEST_F(FloorCellTest, TheFloorShowsThroughTheClearPixelsOfTheObjectAboveIt) {
    floorEverywhere(grass);
    session.currentZone.setCell(3, 2, bush);
    session.currentZone.floor[2 * 20 + 5] = kNoFloor;
    session.currentZone.setCell(5, 2, bush);
    composed();
    EXPECT_EQ(at(48, 32), kGreen) << "clear: the floor";
    const Uint32 half = at(49, 32);
    EXPECT_NEAR(static_cast<int>(half >> 16), (0xc0 + 0x00) / 2, 2) << std::hex << half;
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 0xa0 / 2, 2) << std::hex << half;
    EXPECT_EQ(at(50, 32), kRed) << "opaque: the object";
    EXPECT_EQ(at(63, 47), kRed);
    EXPECT_EQ(at(64, 32), kGreen) << "the next cell: the floor alone";
    EXPECT_EQ(at(80, 32), kUnderClear) << "a cell without a floor draws the opaque picture";
    EXPECT_EQ(at(81, 32), kUnderClear);
}

TEST_F(FloorCellTest, AZoneWithoutAFloorDrawsItsObjectsOpaqueAsBefore) {
    session.currentZone.setCell(3, 2, bush);
    session.currentZone.setCell(4, 2, grass);
    const std::vector<Uint32> before = composed();
    EXPECT_EQ(at(48, 32), kUnderClear);
    EXPECT_EQ(at(49, 32), kUnderClear);
    EXPECT_EQ(at(64, 32), kGreen);
    // A floor of no cell, or of objects without a picture, draws nothing: the same frame.
    for (int id : {kNoFloor, 0, 12345}) {
        SCOPED_TRACE(id);
        floorEverywhere(id);
        EXPECT_EQ(composed(), before);
    }
}

TEST_F(FloorCellTest, AnAnimatedFloorShowsTheFrameOfTheCounterBeneathAStillObject) {
    floorEverywhere(water);
    session.currentZone.setCell(3, 2, bush);
    const int counters[][2] = {{0, 0}, {14, 0}, {15, 1}, {29, 1}};
    for (const auto& [counter, frame] : counters) {
        SCOPED_TRACE(counter);
        session.animationCounter = counter;
        composed();
        const Uint32 floor = frame == 0 ? kGreen : kBlue;
        EXPECT_EQ(at(48, 32), floor);
        EXPECT_EQ(at(50, 32), kRed);
        EXPECT_EQ(at(0, 0), floor);
        EXPECT_EQ(at(319, 239), floor);
    }
}

TEST_F(FloorCellTest, ATallFloorPictureCoversOnlyItsOwnSquareWithItsLowestRows) {
    const int tall = addObject(solid(16, 48, kBlue));
    SDL_Rect bottom{0, 32, 16, 16};
    SDL_FillRect(session.objects[tall].image.get(), &bottom, kGreen);
    session.currentZone.floor.assign(300, kNoFloor);
    session.currentZone.floor[5 * 20 + 4] = tall;
    composed();
    EXPECT_EQ(at(64, 80), kGreen);
    EXPECT_EQ(at(79, 95), kGreen);
    EXPECT_EQ(at(64, 79), 0u) << "the cell above stays black";
    EXPECT_EQ(at(64, 96), 0u) << "the cell below stays black";
}

TEST_F(FloorCellTest, ATallObjectStandsOnItsFloorAndReachesUpOverTheCellsAbove) {
    const int tree = addObject(solidWithAlpha(16, 32, kRed));
    setPixel(session.objects[tree].image.get(), 0, 20, 0);  // clear, in the tree's own cell
    setPixel(session.objects[tree].image.get(), 0, 4, 0);   // clear, in the cell above
    floorEverywhere(grass);
    session.currentZone.floor[1 * 20 + 6] = water;
    session.currentZone.setCell(6, 2, tree);
    composed();
    EXPECT_EQ(at(96, 36), kGreen) << "the tree's own floor";
    EXPECT_EQ(at(97, 36), kRed);
    EXPECT_EQ(at(96, 20), kGreen) << "the floor of the cell above, beneath the tree's top";
    EXPECT_EQ(at(97, 20), kRed);
}

TEST_F(FloorCellTest, TheLayerIsMadeAgainWhenTheFloorChanges) {
    floorEverywhere(grass);
    composed();
    EXPECT_EQ(at(8, 8), kGreen);
    session.currentZone.floor[0] = kNoFloor;
    composed();
    EXPECT_EQ(at(8, 8), 0u);
    session.currentZone.floor.clear();
    composed();
    EXPECT_EQ(at(40, 40), 0u);
    floorEverywhere(grass);
    composed();
    EXPECT_EQ(at(40, 40), kGreen);
}

TEST(FloorCell, PicksTheLowestSquareOfTheCountersFrame) {
    SurfacePtr strip(SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 40, 32, 0xff0000, 0xff00, 0xff, 0));
    const SDL_Rect tall = floorSource(strip.get(), 8);
    EXPECT_EQ(std::vector<int>({tall.x, tall.y, tall.w, tall.h}), std::vector<int>({16, 24, 16, 16}));
    SurfacePtr low(SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 8, 32, 0xff0000, 0xff00, 0xff, 0));
    const SDL_Rect flat = floorSource(low.get(), 29);
    EXPECT_EQ(std::vector<int>({flat.x, flat.y, flat.w, flat.h}), std::vector<int>({0, 0, 16, 8}));
    EXPECT_FALSE(isStillFloor(strip.get()));
    EXPECT_TRUE(isStillFloor(low.get()));
}

}  // namespace
