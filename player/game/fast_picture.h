// Pictures whose pixels are each fully opaque or fully clear drawn through a
// colour key with run-length encoding instead of per-pixel alpha: the same
// colours land on the frame for far fewer instructions.
#pragma once

#include <SDL.h>

#include "object_def.h"

// The picture to blit for `object` onto `target`: a colour-keyed, run-length
// encoded copy when its alpha is only on or off and it shares the target's
// 32-bit colour layout, otherwise the object's own picture (none without one).
SDL_Surface* fastPicture(const ObjectDef& object, const SDL_Surface* target);

// The same for `object` standing over a floor: its see-through picture when it has one, else as fastPicture.
SDL_Surface* fastOverFloorPicture(const ObjectDef& object, const SDL_Surface* target);

// Makes the colour-keyed copy of a 32-bit picture with alpha whose colour masks
// match `target`'s; none when some pixel is partly transparent or the formats differ.
SurfacePtr keyedCopy(SDL_Surface* picture, const SDL_Surface* target);
