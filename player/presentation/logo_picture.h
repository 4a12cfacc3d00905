// The start-up logo picture, embedded at build time from logo.png.
#pragma once

#include <cstddef>

// The PNG bytes of the 320 x 240 RGB logo.
extern const unsigned char kLogoPicture[];
// The number of bytes in kLogoPicture.
extern const size_t kLogoPictureSize;
