// A one-tile cut-out keeps a see-through copy for drawing over a floor when its
// part of the sheet can be seen through; the opaque picture stays as it was.
#include "see_through.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "object_catalogue.h"
#include "session_fixture.h"
#include "test_files.h"
#include "test_pictures.h"

namespace {

// A 32-bit surface w x h with alpha, every pixel opaque grey.
SurfacePtr opaqueSheet(int w, int h) {
    SurfacePtr sheet(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    SDL_FillRect(sheet.get(), nullptr, 0xff808080);
    return sheet;
}

// Sets pixel (x, y) of a 32-bit surface.
void setPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] = value;
}

// Reads pixel (x, y) of a 32-bit surface as its alpha (0..255).
int alphaAt(SDL_Surface* surface, int x, int y) {
    const Uint32 value = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return a;
}

// An RGBA PNG file of a 32-bit surface with alpha.
std::string rgbaPng(SDL_Surface* surface) {
    TestPng kind;
    kind.width = surface->w;
    kind.height = surface->h;
    kind.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(line[x], surface->format, &r, &g, &b, &a);
            rows[y].insert(rows[y].end(), {r, g, b, a});
        }
    }
    return encodeTestPng(kind, std::move(rows));
}

TEST(SeeThrough, FindsAPixelThatIsNotFullyOpaqueOrARectangleOffTheSheet) {
    SurfacePtr sheet = opaqueSheet(48, 32);
    setPixel(sheet.get(), 20, 3, 0xfe808080);  // alpha 254, in tile (1, 0)
    struct Case {
        long long left, top;
        int w, h;
        bool clear;
    };
    const Case cases[] = {
        {0, 0, 16, 16, false}, {16, 0, 16, 16, true}, {32, 16, 16, 16, false}, {0, 0, 48, 16, true},
        {40, 0, 16, 16, true},  // reaches past the right edge
        {-16, 0, 16, 16, true}, {0, 24, 16, 16, true}, {0, 0, 0, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.w << "x" << c.h);
        EXPECT_EQ(hasSeeThroughPixels(sheet.get(), c.left, c.top, c.w, c.h), c.clear);
    }
    SurfacePtr noAlpha(SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xff0000, 0xff00, 0xff, 0));
    EXPECT_FALSE(hasSeeThroughPixels(noAlpha.get(), 0, 0, 16, 16));
    EXPECT_FALSE(hasSeeThroughPixels(nullptr, 0, 0, 16, 16));
}

// A game folder, a 320 x 240 video mode in 32 bits and a gameSurface without alpha.
class OverFloorTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
        session.GameDir = dir.path();
        // Tile 0 opaque; tile 1 clear in its top-left pixel and half clear beside it; tile 2 clear.
        SurfacePtr sheet = opaqueSheet(48, 32);
        setPixel(sheet.get(), 16, 0, 0x00ff0000);
        setPixel(sheet.get(), 17, 0, 0x80ff0000);
        SDL_Rect clear{32, 0, 16, 16};
        SDL_FillRect(sheet.get(), &clear, 0);
        dir.write("images/sheet.png", rgbaPng(sheet.get()));
    }
    void TearDown() override {
        SessionTest::TearDown();
        SDL_Quit();
    }
    ScratchDir dir;
};

TEST_F(OverFloorTest, OnlyAOneTileCutOutWithClearPixelsGetsASeeThroughCopy) {
    dir.write("objects.xml",
              "<objects>\n"
              "<object id=\"1\"><image x=\"0\">sheet.png</image></object>\n"
              "<object id=\"2\"><image x=\"1\">sheet.png</image></object>\n"
              "<object id=\"3\"><image x=\"1\" h=\"2\">sheet.png</image></object>\n"
              "<object id=\"4\"><image>sheet.png</image></object>\n"
              "<object id=\"5\"><image x=\"2\" frames=\"2\">sheet.png</image></object>\n"
              "<object id=\"6\"><image x=\"1\">sheet.png</image><image x=\"0\">sheet.png</image></object>\n"
              "</objects>\n");
    loadObjectCatalogue();
    ASSERT_EQ(session.objects.size(), 7u);
    EXPECT_EQ(objectFor(1).overFloor, nullptr) << "opaque";
    EXPECT_EQ(objectFor(3).overFloor, nullptr) << "tall: its picture keeps the sheet's alpha";
    EXPECT_EQ(objectFor(4).overFloor, nullptr) << "whole file: its picture keeps the file's alpha";
    EXPECT_EQ(objectFor(6).overFloor, nullptr) << "a later image replaces the earlier one";
    SDL_Surface* image = objectFor(2).image.get();
    SDL_Surface* over = objectFor(2).overFloor.get();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(image->format->Amask, 0u) << "the picture drawn without a floor stays opaque";
    ASSERT_EQ(std::make_pair(over->w, over->h), std::make_pair(16, 16));
    EXPECT_EQ(alphaAt(over, 0, 0), 0);
    EXPECT_EQ(alphaAt(over, 1, 0), 0x80);
    EXPECT_EQ(alphaAt(over, 2, 0), 255);
    SDL_Surface* wide = objectFor(5).overFloor.get();
    ASSERT_NE(wide, nullptr) << "a strip reaching past the sheet is clear there";
    EXPECT_EQ(std::make_pair(wide->w, wide->h), std::make_pair(32, 16));
    EXPECT_EQ(alphaAt(wide, 20, 5), 0);
}

}  // namespace
