// Reading one pixel's value from a surface's memory, whatever its width.
#pragma once

#include <cstring>

#include <SDL.h>

// The pixel value at `at`, `bytes` (1 to 4) bytes wide, in the machine's byte order.
inline Uint32 pixelValue(const Uint8* at, int bytes) {
    switch (bytes) {
        case 1: return *at;
        case 2: {
            Uint16 value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case 3:
            return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (Uint32{at[0]} << 16) | (Uint32{at[1]} << 8) | at[2]
                                                   : (Uint32{at[2]} << 16) | (Uint32{at[1]} << 8) | at[0];
        default: break;
    }
    Uint32 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
