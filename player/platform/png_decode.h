// Decoding a PNG held in memory with libpng, under limits, into the surface
// SDL_image 1.2's PNG loader makes of the same file.
#pragma once

#include <cstddef>

#include "picture_limits.h"

// Decodes the PNG in `data` (`size` bytes). The surface has SDL_image's layout:
// 16-bit samples cut to 8; gray, and palettes with at most one fully transparent
// entry, as 8-bit palette pictures (that entry the colour key); gray with
// alpha as RGBA; palettes with partial transparency as RGBA; RGB with a
// transparent colour as RGB with that colour key. The header's size is checked
// before any pixel is allocated, the file may not end early, and ancillary
// chunks are held to libpng's chunk limits.
DecodedPicture decodePng(const unsigned char* data, std::size_t size);
