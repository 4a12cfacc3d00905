// Copying a picture onto a larger surface with every pixel enlarged to a
// square block (nearest neighbour: no blending).
#pragma once

#include <SDL.h>

// Copies `source` onto `target` (same pixel format) enlarged by the whole
// `factor`, its top left corner at (`x`, `y`) of the target, which may lie
// outside it: what falls outside the target is left out. Each source row is
// enlarged once and the result copied to the factor's other rows.
void copyScaled(SDL_Surface* source, SDL_Surface* target, int factor, int x, int y);
