/*
 * Picks the picture and the source rectangle for drawing a cell's floor, and the object picture
 * that goes over it.
 */
#include "floor_cell.h"

#include <algorithm>

#include "object_catalogue.h"
#include "object_frames.h"
#include "sdl_rect.h"

namespace {

constexpr int kCell = 16;

}  // namespace

SDL_Surface* floorPictureAt(const Zone& zone, int column, int row) {
    if (zone.floor.empty()) return nullptr;
    return objectFor(zone.floorAt(column, row)).image.get();
}

SDL_Rect floorSource(const SDL_Surface* picture, int counter) {
    // A picture 24 high gives y 8 and height 16; one 10 high gives y 0 and height 10, never
    // reaching outside the picture.
    return makeRect(objectFrameX(picture->w, counter), std::max(0, picture->h - kCell), kCell,
                    std::min(kCell, picture->h));
}

bool isStillFloor(const SDL_Surface* picture) {
    // Narrower than two frames: objectFrameX gives 0 for every counter.
    return picture->w < 2 * kCell;
}

SDL_Surface* pictureOverFloor(const ObjectDef& object) {
    SDL_Surface* over = object.overFloorPicture();
    return over ? over : object.image.get();
}
