// What of a zone's floor a cell shows: the floor object's picture, cut to the
// cell's square, beneath the cell's object.
#pragma once

#include <SDL.h>

#include "object_def.h"
#include "world_state.h"

// The picture of the floor beneath cell (column, row): none when the zone has
// no floor, the cell none, or its floor object no picture.
SDL_Surface* floorPictureAt(const Zone& zone, int column, int row);

// The part of a floor picture drawn for the animation counter (0..29): the
// frame objects show for it, its lowest 16 rows only, as a floor covers its own
// square and nothing above it.
SDL_Rect floorSource(const SDL_Surface* picture, int counter);

// Tells whether a floor picture looks the same whatever the animation counter.
bool isStillFloor(const SDL_Surface* picture);

// The picture of `object` drawn over a floor: its see-through one when it has one, else its own.
SDL_Surface* pictureOverFloor(const ObjectDef& object);
