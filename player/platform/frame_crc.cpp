/*
 * Unpacks each row of a surface into a tightly packed buffer and feeds it to zlib's running CRC,
 * so row padding and alpha never reach the checksum.
 */
#include "frame_crc.h"

#include <zlib.h>

#include <vector>

#include "pixel_value.h"

Uint32 surfaceCrc(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return 0;
    // A failed lock also gives 0, as an empty surface does.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return 0;
    const int bytes = surface->format->BytesPerPixel;
    std::vector<Uint8> row(static_cast<size_t>(surface->w) * 3);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* rgb = &row[static_cast<size_t>(x) * 3];
            SDL_GetRGB(pixelValue(line + static_cast<size_t>(x) * bytes, bytes), surface->format, &rgb[0], &rgb[1],
                       &rgb[2]);
        }
        // Passing the previous value back in chains the rows into one CRC over w * h * 3 bytes.
        crc = crc32(crc, row.data(), static_cast<uInt>(row.size()));
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return static_cast<Uint32>(crc);
}
