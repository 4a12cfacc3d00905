// SDL 1.2 rectangles from coordinates of any size: game files can ask for
// positions far outside what the 16-bit fields hold, so values are clamped, never wrapped.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <climits>

// Narrows a 64-bit coordinate into the range of SDL's 16-bit position fields.
inline Sint16 toSint16(long long value) {
    return static_cast<Sint16>(std::clamp<long long>(value, SHRT_MIN, SHRT_MAX));
}

// Builds an SDL rectangle, clamping each value into the range its field holds.
inline SDL_Rect makeRect(long long x, long long y, long long w, long long h) {
    SDL_Rect rect;
    rect.x = toSint16(x);
    rect.y = toSint16(y);
    rect.w = static_cast<Uint16>(std::clamp<long long>(w, 0, USHRT_MAX));
    rect.h = static_cast<Uint16>(std::clamp<long long>(h, 0, USHRT_MAX));
    return rect;
}
