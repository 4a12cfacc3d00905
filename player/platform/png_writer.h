// Encoding a surface as a PNG file in memory.
#pragma once

#include <string>

#include <SDL.h>

// Encodes the pixels of `surface` (any pixel format) as an 8-bit RGB PNG into
// `bytes`; false when libpng reports an error.
bool encodePng(SDL_Surface* surface, std::string& bytes);
