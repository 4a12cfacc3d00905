// Telling whether a cut-out's part of a picture sheet can be seen through.
#include "see_through.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "sdl_handles.h"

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

}  // namespace
