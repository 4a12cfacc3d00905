// Whole enlargement factors of the picture on the desktop.
#pragma once

// The largest factor a `-scale` option may give.
inline constexpr int kMaxWindowScale = 8;

// Returns the largest whole factor (at least 1) for which a picture of
// `pictureW` x `pictureH` fits inside 90 % of a `desktopW` x `desktopH`
// desktop; 1 when the desktop's size is unknown (0) or too small.
int windowScale(int desktopW, int desktopH, int pictureW, int pictureH);

// Returns the largest whole factor (at least 1) for which the picture fits
// inside an area of `areaW` x `areaH` pixels.
int fittingScale(int areaW, int areaH, int pictureW, int pictureH);

// Returns the factor "-scale N" asks for (1 to 8), otherwise `fallback` (any
// other value is ignored with a debug line).
int scaleOption(int fallback);
