// The object catalogue's records: what a cell, an inventory item, a speaker or
// the hero looks like and does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdl_handles.h"

// What using an object does for one user: 0 the use key, -1 stepping onto it,
// otherwise the id of the inventory object used on it.
struct UseRule {
    int user = 0;
    std::string actionList;
};

// A copy of an object's picture made by the drawing side for faster blits, kept
// with the object so that it goes when the object or its picture does.
struct DrawingCopy {
    const SDL_Surface* madeFrom = nullptr;  // the picture it was made from; none before it is made
    SurfacePtr surface;                     // the copy; none when the picture itself is drawn
};

// The picture an object is drawn with over a floor, and its copy made for drawing.
struct OverFloorPicture {
    SurfacePtr picture;
    DrawingCopy drawing;  // filled when first drawn (the game's fast_picture.h)
};

// One object of the catalogue. (The fields are ordered so that no padding lies
// between them: the table is indexed by every drawn cell.)
struct ObjectDef {
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::vector<UseRule> uses;
    SurfacePtr image;  // frames 16 pixels wide side by side; none draws nothing
    // The picture drawn in place of `image` over a floor: a cut-out one tile high
    // with the sheet's transparency kept (`image` is opaque); none when `image`
    // itself is drawn there (it has no pixel to see the floor through).
    std::unique_ptr<OverFloorPicture> overFloor;
    SurfacePtr portrait;  // the picture a text box shows at its own size when the object speaks; none: its image
    std::optional<std::string> ambientSound;
    int walkable = 0;
    int ambientVolume = 0;
    int line = 0;             // the line of its "object" element in objects.xml (0: unknown)
    int descriptionLine = 0;  // the line of its "description" element (0: none or unknown)
    mutable DrawingCopy drawing;  // filled when first drawn (the game's fast_picture.h)

    // Returns the picture drawn over a floor when it is not `image`; none otherwise.
    SDL_Surface* overFloorPicture() const { return overFloor ? overFloor->picture.get() : nullptr; }
};

// Makes `picture` the one `object` is drawn with over a floor (none: its `image`).
inline void setOverFloorPicture(ObjectDef& object, SurfacePtr picture) {
    object.overFloor.reset();
    if (picture) object.overFloor.reset(new OverFloorPicture{std::move(picture), DrawingCopy{}});
}

// The object fields of the session.
struct ObjectState {
    std::vector<ObjectDef> objects;  // indexed by object id; at least one entry once loaded
    int sheetLoads = 0;              // picture sheets the last load of the catalogue read
    // Counts the loads of the catalogue, so that what was drawn from its pictures can tell it is stale.
    int catalogueGeneration = 0;
};

// The object fields of the running player's session.
ObjectState& objectState();
