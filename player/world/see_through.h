// Whether part of a picture sheet can be seen through: a cut-out with such
// pixels gets a second picture that keeps them, drawn over a zone's floor.
#pragma once

#include <SDL.h>

// Tells whether some pixel of the w x h rectangle at (left, top) of `sheet` is
// not fully opaque; the parts of the rectangle off the sheet count as clear. A
// sheet without an alpha channel in 32 bits is opaque throughout.
bool hasSeeThroughPixels(SDL_Surface* sheet, long long left, long long top, int w, int h);
