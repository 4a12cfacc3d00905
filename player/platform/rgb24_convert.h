// Converting a 24-bit picture (the common PNG without transparency) to the
// screen's 32-bit format, with the very pixels SDL's own conversion gives but
// a row at a time: SDL's general converter takes some seventy instructions a
// pixel for it (a 320 x 240 cut-scene or logo: five million), this one a handful.
#pragma once

#include <SDL.h>

#include "sdl_handles.h"

// Tells whether convertRgb24 converts `source` to `format` exactly as
// SDL_ConvertSurface does: a source of 3 bytes a pixel with whole-byte colour
// masks, no colour key, per-surface alpha or lock; a format of 4 bytes a pixel
// with whole-byte colour masks and no alpha.
bool convertsRgb24(const SDL_Surface* source, const SDL_PixelFormat* format);

// A new software surface of `format` holding `source`'s pixels (convertsRgb24
// must hold); none when SDL cannot make one.
SurfacePtr convertRgb24(const SDL_Surface* source, const SDL_PixelFormat* format);
