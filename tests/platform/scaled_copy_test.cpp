// Enlarging a picture by a whole factor: every source pixel becomes a block of
// factor x factor pixels of its own value, in every pixel depth, clipped to
// the target wherever the picture is placed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "scaled_copy.h"
#include "sdl_handles.h"

namespace {

// Creates a surface of the depth with no alpha channel.
SurfacePtr surfaceOf(int w, int h, int depth) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0));
}

// Reads the raw value of pixel (x, y), whatever the depth.
Uint32 rawPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < s->format->BytesPerPixel; ++i) value |= static_cast<Uint32>(p[i]) << (8 * i);
    return value;
}

// Writes the raw value of pixel (x, y), whatever the depth.
void setRawPixel(SDL_Surface* s, int x, int y, Uint32 value) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    for (int i = 0; i < s->format->BytesPerPixel; ++i) p[i] = static_cast<Uint8>(value >> (8 * i));
}

// A value distinct for each pixel of a small picture, kept within the depth.
Uint32 patternValue(int x, int y, int bytes) {
    const Uint32 value = 0x10203 * (y * 7 + x + 1) + 0x41;
    return bytes == 4 ? value : value & ((1u << (8 * bytes)) - 1);
}

// Fills a w x h picture of the depth with the pattern.
SurfacePtr patterned(int w, int h, int depth) {
    SurfacePtr s = surfaceOf(w, h, depth);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) setRawPixel(s.get(), x, y, patternValue(x, y, depth / 8));
    return s;
}

// Checks that the target shows `source` enlarged by `factor` at (x, y) and that
// every other target pixel kept `background`.
void expectEnlarged(const SDL_Surface* source, const SDL_Surface* target, int factor, int x, int y,
                    Uint32 background) {
    int wrong = 0;
    for (int ty = 0; ty < target->h; ++ty) {
        for (int tx = 0; tx < target->w; ++tx) {
            const int sx = tx - x >= 0 ? (tx - x) / factor : -1;
            const int sy = ty - y >= 0 ? (ty - y) / factor : -1;
            const bool inside = sx >= 0 && sy >= 0 && sx < source->w && sy < source->h;
            const Uint32 expected = inside ? rawPixel(source, sx, sy) : background;
            if (rawPixel(target, tx, ty) != expected && ++wrong <= 3) {
                ADD_FAILURE() << "target pixel " << tx << "," << ty << " is " << rawPixel(target, tx, ty)
                              << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScaledCopyTest, EveryPixelBecomesASquareBlockInEveryDepth) {
    for (int depth : {8, 16, 24, 32}) {
        for (int factor : {1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, factor " << factor);
            SurfacePtr source = patterned(5, 4, depth);
            SurfacePtr target = surfaceOf(5 * factor, 4 * factor, depth);
            copyScaled(source.get(), target.get(), factor, 0, 0);
            expectEnlarged(source.get(), target.get(), factor, 0, 0, 0);
        }
    }
}

TEST(ScaledCopyTest, PlacedAnywhereTheTargetClipsIt) {
    struct Case {
        int targetW, targetH, factor, x, y;
    };
    const Case cases[] = {
        {40, 30, 3, 12, 9},    // centred with borders
        {40, 30, 4, -3, -5},   // the top left corner outside, mid-block
        {7, 5, 1, -1, -2},     // a target smaller than the picture
        {12, 10, 3, 4, 2},     // the bottom right corner outside
        {1, 1, 2, -5, -3},     // one pixel
        {10, 10, 2, 20, 20},   // nothing visible
        {10, 10, 2, -20, 0},   // nothing visible on the left
    };
    for (int depth : {8, 24, 32}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << depth << " bits, " << c.targetW << "x" << c.targetH << " x"
                                            << c.factor << " at " << c.x << "," << c.y);
            SurfacePtr source = patterned(5, 4, depth);
            SurfacePtr target = surfaceOf(c.targetW, c.targetH, depth);
            SDL_FillRect(target.get(), nullptr, 0x5a);
            copyScaled(source.get(), target.get(), c.factor, c.x, c.y);
            expectEnlarged(source.get(), target.get(), c.factor, c.x, c.y, 0x5a);
        }
    }
}

TEST(ScaledCopyTest, DifferentDepthsAreLeftAlone) {
    SurfacePtr source = patterned(5, 4, 16);
    SurfacePtr target = surfaceOf(10, 8, 32);
    copyScaled(source.get(), target.get(), 2, 0, 0);
    EXPECT_EQ(rawPixel(target.get(), 0, 0), 0u);
    copyScaled(nullptr, target.get(), 2, 0, 0);
    copyScaled(target.get(), target.get(), 0, 0, 0);
}

}  // namespace
