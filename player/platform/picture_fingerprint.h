// A small stand-in for a composed frame that a recording keeps, and the
// comparison of two of them that accepts what differs between SDL
// implementations and display depths yet sees a changed picture.
//
// The picture is cut into cells of 4 x 4 pixels; each cell keeps the mean of
// its red, green and blue in 64 levels. A conversion to a display of fewer
// bits or a blend rounded otherwise moves every pixel by a few levels, which
// a cell's mean follows by as much; a wrong tile, a missing text box or a view
// shifted by a pixel moves whole edges, and a 4-pixel cell's mean by a
// quarter of the edge's contrast or more. The means are compared with a
// tolerance made from the bits of both displays (see fingerprintTolerance).
// A display with a palette keeps so little of a picture that it is not
// compared at all: its replay relies on the check of the game's state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

// The side of a fingerprint's square cell, in pixels.
inline constexpr int kFingerprintCell = 4;
// The levels a cell's mean is kept in.
inline constexpr int kFingerprintLevels = 64;

// The fingerprint of a picture.
struct PictureFingerprint {
    int width = 0;   // of the picture, in pixels
    int height = 0;
    // The display's bits of red, green and blue ("888", "565") or "palette".
    std::string depth;
    // Per cell, row by row: red, green and blue means from 0 to 63; empty for a palette.
    std::vector<Uint8> means;
};

// Where two fingerprints differ most: the cell's top-left pixel, the channel
// (0 red, 1 green, 2 blue), by how many of 255 levels, and the tolerance.
struct PictureDifference {
    int x = 0, y = 0;
    int channel = 0;
    int levels = 0;
    int tolerance = 0;
    bool sizeDiffers = false;  // the pictures are not of one size (the rest is not set)
};

// The depth word of a pixel format: "palette" for one with a palette, else
// the bits kept of red, green and blue.
std::string fingerprintDepth(const SDL_PixelFormat* format);

// The fingerprint of `surface`; an empty one (width 0) for no surface.
PictureFingerprint pictureFingerprint(SDL_Surface* surface);

// The cells across and down of a picture `width` x `height`, times three channels.
std::size_t fingerprintMeanCount(int width, int height);

// The most levels (of 255) a cell's mean may differ between a picture shown
// on displays of depths `a` and `b`: 8 for two 24-bit displays (blends
// rounded otherwise and the means' 64 levels), and 12 more for each 8 levels
// a channel of either display loses (20 between a 24-bit and a 16-bit
// display). A depth that cannot be read counts as 8 bits a channel.
int fingerprintTolerance(const std::string& a, const std::string& b);

// Compares the fingerprint a recording holds with the replay's: none when
// they match (always when either display has a palette), else the cell that
// differs most.
std::optional<PictureDifference> comparePictures(const PictureFingerprint& recorded,
                                                 const PictureFingerprint& replayed);
