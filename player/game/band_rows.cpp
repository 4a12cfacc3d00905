#include "band_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The band's rows of the last frame that had one, before and after the band.
struct BandRows {
    const SDL_Surface* surface = nullptr;
    int width = 0, height = 0, pitch = 0;
    int top = -1;  // -1: nothing kept
    std::vector<Uint8> before, with;
};

// The one set of kept rows.
BandRows& bandRows() {
    static BandRows rows;
    return rows;
}

// Tells whether the kept rows were taken from `surface` as it is now laid out.
bool keptFrom(const BandRows& rows, const SDL_Surface* surface) {
    return rows.top >= 0 && rows.surface == surface && rows.width == surface->w && rows.height == surface->h &&
           rows.pitch == surface->pitch;
}

// Copies the rows from `top` down of `surface` into `bytes`, or back when `restore` is set.
void copyRows(SDL_Surface* surface, int top, std::vector<Uint8>& bytes, bool restore) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    Uint8* start = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(top) * surface->pitch;
    const size_t size = static_cast<size_t>(surface->h - top) * surface->pitch;
    if (restore) {
        if (bytes.size() == size) std::memcpy(start, bytes.data(), size);
    } else {
        bytes.assign(start, start + size);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace

void keepRowsBeforeBand(SDL_Surface* surface, int top) {
    BandRows& rows = bandRows();
    const int from = std::clamp(top, 0, surface->h);
    rows.surface = surface;
    rows.width = surface->w;
    rows.height = surface->h;
    rows.pitch = surface->pitch;
    rows.top = from;
    copyRows(surface, from, rows.before, false);
}

void keepRowsWithBand(SDL_Surface* surface) {
    BandRows& rows = bandRows();
    if (!keptFrom(rows, surface)) return;
    copyRows(surface, rows.top, rows.with, false);
}

bool takeBandOff(SDL_Surface* surface) {
    BandRows& rows = bandRows();
    if (!surface || !keptFrom(rows, surface)) return false;
    std::vector<Uint8> now;
    copyRows(surface, rows.top, now, false);
    if (now.empty() || now != rows.with) return false;
    copyRows(surface, rows.top, rows.before, true);
    return true;
}

void forgetBandRows() { bandRows() = BandRows{}; }
