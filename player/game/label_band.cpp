#include "label_band.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <SDL_gfxPrimitives.h>

#include "sdl_rect.h"
#include "session_state.h"

namespace {

// Creates a surface of `target`'s format (palette too); none when it can't.
SurfacePtr surfaceLike(SDL_Surface* target, int width, int height) {
    const SDL_PixelFormat* f = target->format;
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, f->BitsPerPixel, f->Rmask, f->Gmask,
                                            f->Bmask, f->Amask));
    if (surface && f->palette && surface->format->palette) {
        SDL_SetColors(surface.get(), f->palette->colors, 0, f->palette->ncolors);
    }
    return surface;
}

// A solid band of `colour` with per-surface alpha; none when it can't be made.
SurfacePtr solidBand(SDL_Surface* target, int width, int height, const RgbaColor& colour) {
    SurfacePtr band = surfaceLike(target, width, height);
    if (!band) return nullptr;
    SDL_FillRect(band.get(), nullptr, SDL_MapRGB(band->format, colour.r, colour.g, colour.b));
    SDL_SetAlpha(band.get(), SDL_SRCALPHA, colour.a);
    return band;
}

// Fills row `row` of a 256-pixel-wide test surface with every value of each channel, the unused bits set in odd rows.
void fillSamples(SDL_Surface* surface, int row) {
    const SDL_PixelFormat* f = surface->format;
    const Uint32 unused = row % 2 == 1 ? ~(f->Rmask | f->Gmask | f->Bmask | f->Amask) : 0;
    for (int x = 0; x < 256; ++x) {
        const Uint8 v = static_cast<Uint8>(x);
        const Uint32 pixel = row < 2 ? SDL_MapRGBA(surface->format, v, v, v, v)
                                     : SDL_MapRGBA(surface->format, v, static_cast<Uint8>(255 - x),
                                                   static_cast<Uint8>(x * 7 + 3), static_cast<Uint8>(x * 13));
        Uint8* at = static_cast<Uint8*>(surface->pixels) + row * surface->pitch + x * f->BytesPerPixel;
        if (f->BytesPerPixel == 4) {
            const Uint32 value = pixel | unused;
            std::memcpy(at, &value, 4);
        } else {
            SDL_Rect one = makeRect(x, row, 1, 1);
            SDL_FillRect(surface, &one, pixel);
        }
    }
}

// Reads pixel (x, y) of a surface of 2 or 4 bytes a pixel.
Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    if (bytes == 2) {
        Uint16 value;
        std::memcpy(&value, at, 2);
        return value;
    }
    Uint32 value;
    std::memcpy(&value, at, 4);
    return value;
}

// Returns the cached band for this surface, height and colour, remaking it when they changed.
SDL_Surface* bandFor(SDL_Surface* surface, int height, const RgbaColor& colour) {
    BandCache& cache = session.band;
    const RgbaColor& kept = cache.colour;
    const bool sameColour = kept.r == colour.r && kept.g == colour.g && kept.b == colour.b && kept.a == colour.a;
    const SDL_PixelFormat* f = surface->format;
    const bool sameLayout = !cache.surface || (cache.surface->format->BitsPerPixel == f->BitsPerPixel &&
                                               cache.surface->format->Rmask == f->Rmask &&
                                               cache.surface->format->Gmask == f->Gmask &&
                                               cache.surface->format->Bmask == f->Bmask);
    if (cache.target != surface || !sameColour || !sameLayout) {
        cache = BandCache{};
        cache.target = surface;
        cache.colour = colour;
    }
    if (!cache.checked) {
        cache.checked = true;
        cache.alike = bandBlendsLikeBox(surface, colour);
    }
    if (!cache.alike) return nullptr;
    if (!cache.surface || cache.width != surface->w || cache.height != height) {
        cache.surface = solidBand(surface, surface->w, height, colour);
        cache.width = surface->w;
        cache.height = height;
    }
    return cache.surface.get();
}

// Blends the band rows of `surface` from `from` down: rows that hold what they
// held under last frame's band get last frame's result, the others are
// blended by SDL (a run of them in one blit). False when SDL can't blit.
bool blendRows(SDL_Surface* surface, SDL_Surface* band, int from) {
    BandCache& cache = session.band;
    const size_t rowBytes = static_cast<size_t>(surface->w) * surface->format->BytesPerPixel;
    const int rows = surface->h - from;
    const size_t bytes = rowBytes * static_cast<size_t>(rows);
    if (SDL_MUSTLOCK(surface)) {
        SDL_Rect to = makeRect(0, from, 0, 0);
        return SDL_BlitSurface(band, nullptr, surface, &to) == 0;
    }
    if (cache.top != from || cache.under.size() != bytes) {
        cache.top = from;
        cache.under.assign(bytes, 0);
        cache.over.assign(bytes, 0);
        cache.known.assign(static_cast<size_t>(rows), false);
    }
    auto row = [&](int index) { return static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(from + index) * surface->pitch; };
    int run = -1;  // first row of the run of rows still to blend
    for (int index = 0; index <= rows; ++index) {
        const bool same = index < rows && cache.known[static_cast<size_t>(index)] &&
                          std::memcmp(row(index), &cache.under[index * rowBytes], rowBytes) == 0;
        if (index < rows && !same) {
            std::memcpy(&cache.under[index * rowBytes], row(index), rowBytes);
            if (run < 0) run = index;
            continue;
        }
        if (run >= 0) {
            SDL_Rect part = makeRect(0, run, surface->w, index - run);
            SDL_Rect to = makeRect(0, from + run, 0, 0);
            if (SDL_BlitSurface(band, &part, surface, &to) != 0) {
                cache.known.assign(static_cast<size_t>(rows), false);
                return false;
            }
            for (int done = run; done < index; ++done) {
                std::memcpy(&cache.over[done * rowBytes], row(done), rowBytes);
                cache.known[static_cast<size_t>(done)] = true;
            }
            run = -1;
        }
        if (index < rows) std::memcpy(row(index), &cache.over[index * rowBytes], rowBytes);
    }
    return true;
}

}  // namespace

bool bandBlendsLikeBox(SDL_Surface* target, const RgbaColor& colour) {
    const int bytes = target->format->BytesPerPixel;
    if ((bytes != 2 && bytes != 4) || target->format->palette) return false;
    SurfacePtr boxed = surfaceLike(target, 256, 4);
    SurfacePtr blended = surfaceLike(target, 256, 4);
    SurfacePtr band = solidBand(target, 256, 4, colour);
    if (!boxed || !blended || !band || SDL_MUSTLOCK(boxed.get()) || SDL_MUSTLOCK(blended.get())) return false;
    for (int row = 0; row < 4; ++row) {
        fillSamples(boxed.get(), row);
        fillSamples(blended.get(), row);
    }
    boxRGBA(boxed.get(), 0, 0, 255, 3, colour.r, colour.g, colour.b, colour.a);
    if (SDL_BlitSurface(band.get(), nullptr, blended.get(), nullptr) != 0) return false;
    // Bits outside the colour masks are no part of the picture: SDL's blend sets them, boxRGBA clears them.
    const SDL_PixelFormat* f = target->format;
    const Uint32 picture = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 256; ++x) {
            if ((pixelAt(boxed.get(), x, row) & picture) != (pixelAt(blended.get(), x, row) & picture)) return false;
        }
    }
    return true;
}

void fillBand(SDL_Surface* surface, int top, const RgbaColor& colour) {
    const int from = std::max(top, 0);
    if (from >= surface->h) return;
    if (SDL_Surface* band = bandFor(surface, surface->h - from, colour)) {
        if (blendRows(surface, band, from)) return;
    }
    boxRGBA(surface, 0, static_cast<Sint16>(std::max(top, SHRT_MIN)), static_cast<Sint16>(surface->w - 1),
            static_cast<Sint16>(surface->h - 1), colour.r, colour.g, colour.b, colour.a);
}
