// What a decoded picture may be: the limits every decoder checks against the
// picture's header before it allocates anything, and the decoders' result.
#pragma once

#include <string>

#include "sdl_handles.h"

// The most pixels a picture may have (4096 x 4096), so that one picture costs
// at most 64 MiB once converted to the display format.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// The longest side a picture may have: an SDL 1.2 surface keeps its row length
// in 16 bits (8192 pixels of 4 bytes fit) and blits in signed 16-bit positions.
inline constexpr int kMaxPictureSide = 8192;

// A decoded picture, or none and the reason it was refused.
struct DecodedPicture {
    SurfacePtr surface;
    std::string problem;  // empty when there is a surface
};

// Returns why a picture of width x height pixels is refused, or "" when it fits the limits.
std::string pictureSizeProblem(long long width, long long height);
