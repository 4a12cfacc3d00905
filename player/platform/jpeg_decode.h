// Decoding a JPEG held in memory with libjpeg, under limits, into the surface
// SDL_image 1.2's JPEG loader makes of the same file.
#pragma once

#include <cstddef>

#include "picture_limits.h"

// The most scans a JPEG may have: a progressive picture is decoded once per
// scan, so a file of many tiny scans would cost as many full decodings.
inline constexpr int kMaxJpegScans = 100;

// Decodes the JPEG in `data` (`size` bytes): 24-bit RGB bytes, or 32 bits of
// raw C, M, Y, K bytes for a four-component picture, as SDL_image does. The
// header's size is checked before any pixel is allocated; a file that ends
// early is decoded as far as it goes, as libjpeg does.
DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size);
