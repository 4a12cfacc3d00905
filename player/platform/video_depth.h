// The pixel depth the player asks SDL for when it sets a video mode.
#pragma once

// The bits per pixel for SDL_SetVideoMode on a display of `displayBits`: 0
// (the display's own) for true colour; on a display with a palette (8 bits or
// fewer, as SDL's dummy driver and old X servers have), 16 on the handheld and
// 32 on the desktop, which SDL converts to the display at each flip: the
// player's blends, colour keys and alpha need true colour to draw at all.
int videoModeBitsFor(int displayBits, bool handheld);

// The same for the display SDL's video runs on now (0 when SDL cannot tell).
int videoModeBits();
