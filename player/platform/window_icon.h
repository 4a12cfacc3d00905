// The icon of the desktop window.
#pragma once

#include "icon_limits.h"
#include "sdl_handles.h"

// Draws the player's own 32 x 32 icon: a white "Q" on a blue disc, the corners transparent.
SurfacePtr drawPlayerIcon();

// Returns the game's "images/icon" when it is a file of at most 1 MiB that
// decodes to at most 256 pixels on each side, otherwise the player's own icon.
SurfacePtr chooseWindowIcon();

// Gives the window its icon; SDL takes it only before the first video mode.
void setWindowIcon();
