// The icon of the desktop window.
#pragma once

#include "sdl_handles.h"

// The largest icon side taken from a game; a larger picture gives the player's own icon.
inline constexpr int kMaxIconSide = 256;

// Draws the player's own 32 x 32 icon: a white "Q" on a blue disc, the corners transparent.
SurfacePtr drawPlayerIcon();

// Returns the game's "images/icon" when it decodes and is at most 256 pixels
// on each side, otherwise the player's own icon.
SurfacePtr chooseWindowIcon();

// Gives the window its icon; SDL takes it only before the first video mode.
void setWindowIcon();
