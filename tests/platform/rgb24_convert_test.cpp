#include "rgb24_convert.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace {

// A 24-bit surface of `w` x `h` with the colour masks given and every byte of
// its rows (the padding at their ends included) filled with a pattern.
SurfacePtr patterned24(int w, int h, Uint32 r, Uint32 g, Uint32 b) {
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, r, g, b, 0));
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int i = 0; i < surface->pitch * h; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return surface;
}

// Tells whether two surfaces hold the same pixels, row by row, as SDL keeps them.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0) return false;
    }
    return true;
}

// Every byte order of the picture and of the screen gives what SDL's own conversion gives.
TEST(Rgb24Convert, GivesThePixelsOfSdlsConversion) {
    struct Masks {
        Uint32 r, g, b;
    };
    const Masks pictures[] = {{0x0000ff, 0x00ff00, 0xff0000}, {0xff0000, 0x00ff00, 0x0000ff}};
    const Masks screens[] = {{0xff0000, 0x00ff00, 0x0000ff}, {0x0000ff, 0x00ff00, 0xff0000}, {0xff000000, 0xff0000, 0xff00}};
    for (const Masks& p : pictures) {
        for (const Masks& s : screens) {
            for (int w : {1, 3, 320}) {
                SCOPED_TRACE(testing::Message() << std::hex << "picture R " << p.r << ", screen R " << s.r << ", width " << std::dec << w);
                SurfacePtr picture = patterned24(w, 7, p.r, p.g, p.b);
                SurfacePtr screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, s.r, s.g, s.b, 0));
                ASSERT_TRUE(convertsRgb24(picture.get(), screen->format));
                SurfacePtr quick = convertRgb24(picture.get(), screen->format);
                SurfacePtr reference(SDL_ConvertSurface(picture.get(), screen->format, SDL_SWSURFACE));
                ASSERT_TRUE(quick && reference);
                EXPECT_TRUE(samePixels(quick.get(), reference.get()));
                EXPECT_EQ(quick->format->Rmask, reference->format->Rmask);
                EXPECT_EQ(quick->flags, reference->flags);
            }
        }
    }
}

// What it does not convert exactly is left to SDL: a colour key, per-surface
// alpha, other depths, a screen with alpha or a palette.
TEST(Rgb24Convert, LeavesEverythingElseToSdl) {
    SurfacePtr screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xff0000, 0xff00, 0xff, 0));
    SurfacePtr keyed = patterned24(4, 4, 0xff0000, 0xff00, 0xff);
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 0);
    SurfacePtr faded = patterned24(4, 4, 0xff0000, 0xff00, 0xff);
    SDL_SetAlpha(faded.get(), SDL_SRCALPHA, 128);
    SurfacePtr deep(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0));
    SurfacePtr plain = patterned24(4, 4, 0xff0000, 0xff00, 0xff);
    SurfacePtr alphaScreen(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    SurfacePtr paletted(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 8, 0, 0, 0, 0));
    SurfacePtr wide(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xf800, 0x7e0, 0x1f, 0));
    EXPECT_FALSE(convertsRgb24(keyed.get(), screen->format));
    EXPECT_FALSE(convertsRgb24(faded.get(), screen->format));
    EXPECT_FALSE(convertsRgb24(deep.get(), screen->format));
    EXPECT_FALSE(convertsRgb24(plain.get(), alphaScreen->format));
    EXPECT_FALSE(convertsRgb24(plain.get(), paletted->format));
    EXPECT_FALSE(convertsRgb24(plain.get(), wide->format));
    EXPECT_TRUE(convertsRgb24(plain.get(), screen->format));
}

}  // namespace
