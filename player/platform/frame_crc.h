// The CRC-32 that stands for a composed frame in a recording.
#pragma once

#include <SDL.h>

// The CRC-32 (zlib's) of the surface's pixels as red, green and blue bytes,
// row by row, so the same picture gives the same CRC in any pixel format of
// 24 or 32 bits. 0 for no surface.
Uint32 surfaceCrc(SDL_Surface* surface);
