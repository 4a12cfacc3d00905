// Handing a composed frame to the display.
#pragma once

// Copies gameSurface onto the screen at the TV offsets and flips; with `wait`
// set, first holds the loop to 30 frames per second and advances the animation.
void presentFrame(int wait);
