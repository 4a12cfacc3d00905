// The rows the description band covers, kept from the last composed frame as
// they were before the band and after its text: a text box takes the band off
// the frame again, so the band's text never shows through the box's.
#pragma once

#include <SDL.h>

// Keeps the rows of `surface` from `top` (clamped to the surface) to its bottom
// edge as they are before the band is drawn.
void keepRowsBeforeBand(SDL_Surface* surface, int top);

// Keeps the same rows as they are once the band and its text are drawn.
void keepRowsWithBand(SDL_Surface* surface);

// When `surface` still shows the band exactly as the last frame drew it (not a
// cutscene's picture or a screen drawn since), puts back the rows as they were
// before the band; tells whether it did.
bool takeBandOff(SDL_Surface* surface);

// Forgets the kept rows (a frame without a band).
void forgetBandRows();
