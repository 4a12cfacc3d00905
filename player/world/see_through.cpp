#include "see_through.h"

#include <algorithm>

namespace {

// Tells whether a pixel of the rows and columns given, on the sheet, has less than full alpha.
bool anyClearPixel(const SDL_Surface* sheet, long long fromX, long long toX, long long fromY, long long toY) {
    const Uint32 alpha = sheet->format->Amask;
    for (long long y = fromY; y < toY; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch);
        // The bits every pixel of the row has: a row of opaque pixels keeps all of alpha's.
        Uint32 common = alpha;
        for (long long x = fromX; x < toX; ++x) common &= row[x];
        if (common != alpha) return true;
    }
    return false;
}

}  // namespace

bool hasSeeThroughPixels(SDL_Surface* sheet, long long left, long long top, int w, int h) {
    if (!sheet || w <= 0 || h <= 0) return false;
    if (sheet->format->BytesPerPixel != 4 || sheet->format->Amask == 0) return false;
    const long long fromX = std::max(left, 0LL), fromY = std::max(top, 0LL);
    const long long toX = std::min(left + w, static_cast<long long>(sheet->w));
    const long long toY = std::min(top + h, static_cast<long long>(sheet->h));
    // A cut-out reaching past the sheet has empty, clear pixels there.
    if (fromX != left || fromY != top || toX != left + w || toY != top + h) return true;
    if (SDL_MUSTLOCK(sheet) && SDL_LockSurface(sheet) != 0) return false;
    const bool clear = anyClearPixel(sheet, fromX, toX, fromY, toY);
    if (SDL_MUSTLOCK(sheet)) SDL_UnlockSurface(sheet);
    return clear;
}
