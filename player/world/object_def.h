// The object catalogue's records: what a cell, an inventory item, a speaker or
// the hero looks like and does.
#pragma once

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

// One object of the catalogue.
struct ObjectDef {
    std::optional<std::string> name;
    int walkable = 0;
    std::optional<std::string> description;
    std::vector<UseRule> uses;
    SurfacePtr image;  // frames 16 pixels wide side by side; none draws nothing
    std::optional<std::string> ambientSound;
    int ambientVolume = 0;
};

// The object fields of the session.
struct ObjectState {
    std::vector<ObjectDef> objects;  // indexed by object id; at least one entry once loaded
};
