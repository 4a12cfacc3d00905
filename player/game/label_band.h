// The translucent band under the description: one copy of a solid band with
// SDL's per-surface alpha, which blends like SDL_gfx's boxRGBA for most colours
// and costs far less; boxRGBA itself wherever the two would differ.
#pragma once

#include <vector>

#include <SDL.h>

#include "config_state.h"
#include "sdl_handles.h"

// The solid band kept between frames and what it was made for.
struct BandCache {
    SurfacePtr surface;  // the band's colour with per-surface alpha; none when boxRGBA is used
    SDL_Surface* target = nullptr;
    int width = -1, height = -1;
    RgbaColor colour{0, 0, 0, 0};
    bool checked = false;  // blending was compared with boxRGBA for this target and colour
    bool alike = false;    // ...and gave the same pixels
    // The band's rows of the last frame as they were before and after the band
    // was blended over them: a row found the same before is copied, not blended again.
    int top = -1;
    std::vector<Uint8> under, over;
    std::vector<bool> known;  // which rows of `under` and `over` hold a row of the last frame
};

// Blends `colour` over the rows from `top` (which may lie above the surface) to
// its bottom edge, pixel for pixel as boxRGBA over the same rows.
void fillBand(SDL_Surface* surface, int top, const RgbaColor& colour);

// Tells whether a per-surface alpha blit of `colour` gives the same colours as
// boxRGBA on a surface of 16 or 32 bits in `target`'s format, trying every
// channel value; bits outside the format's colour masks are not compared.
bool bandBlendsLikeBox(SDL_Surface* target, const RgbaColor& colour);
