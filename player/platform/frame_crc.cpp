/*
 * Reduces a surface to one checksum that depends on its colours and not on their layout in memory.
 * surfaceCrc locks the surface when needed, decodes each pixel through readPixel and SDL_GetRGB
 * into a packed row, and feeds the rows to zlib from top to bottom.
 */
#include "frame_crc.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

// The pixel value at `at`, `bytes` bytes wide.
Uint32 readPixel(const Uint8* at, int bytes) {
    switch (bytes) {
        case 1: return *at;
        case 2: {
            // Copying the bytes avoids a misaligned or wrongly typed read through the pointer.
            Uint16 value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case 3:
            // On a little-endian machine the bytes 0x11, 0x22, 0x33 give 0x332211.
            return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (Uint32{at[0]} << 16) | (Uint32{at[1]} << 8) | at[2]
                                                   : (Uint32{at[2]} << 16) | (Uint32{at[1]} << 8) | at[0];
        default: break;
    }
    Uint32 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

Uint32 surfaceCrc(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return 0;
    // A failed lock also yields 0, the same result as an empty surface.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return 0;
    const int bytes = surface->format->BytesPerPixel;
    std::vector<Uint8> row(static_cast<size_t>(surface->w) * 3);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, so padding at their ends stays out of the CRC.
        const Uint8* line = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* rgb = &row[static_cast<size_t>(x) * 3];
            SDL_GetRGB(readPixel(line + static_cast<size_t>(x) * bytes, bytes), surface->format, &rgb[0], &rgb[1],
                       &rgb[2]);
        }
        crc = crc32(crc, row.data(), static_cast<uInt>(row.size()));
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return static_cast<Uint32>(crc);
}
