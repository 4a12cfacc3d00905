// Reading a zone's map drawn in the Tiled editor (zones/NAME.tmx): an orthogonal
// map of 16 x 16 tiles whose tile layers give the cells' objects (a layer named
// "floor" gives the floor beneath them), whose object layers' rectangles and
// points of type "trigger" give the triggers, and whose properties hero_x,
// hero_y and hero_dir may give the hero's start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tiled_problem.h"
#include "tiled_tilesets.h"
#include "world_state.h"

// The side of a map's tiles in pixels: the player's cell.
inline constexpr int kTiledTileSide = 16;

// A trigger cell and the line of the object it comes from.
struct TiledTrigger {
    Trigger trigger;
    int line = 0;
};

// A whole-number map property and its line.
struct TiledNumber {
    int value = 0;
    int line = 0;
};

// The first cell of the map that names an object, for messages about the object.
struct TiledCellUse {
    int line = 0;
    int column = 0;
    int row = 0;
    std::uint32_t gid = 0;
};

// What a map gives a zone.
struct TiledZone {
    int width = 0;
    int height = 0;
    int line = 0;                        // the line of the "map" element
    std::vector<int> cells;              // width x height object ids, -1 where no tile stands
    std::vector<int> floor;              // the same for the "floor" layer; empty without one
    std::vector<TiledTrigger> triggers;  // at most the zone's trigger slots
    bool triggersCut = false;            // more trigger cells than slots were given
    std::optional<TiledNumber> heroX, heroY, heroDir;
    std::map<int, TiledCellUse> objectUses;  // object id -> the first cell naming it
};

// Reads the map text of the game's file `file` ("zones/room.tmx"), its tileset
// files through `readFile`; none, with the reason among `problems`, when the map
// as a whole cannot be used. Faults in parts of it are among `problems` too.
std::optional<TiledZone> readTiledMap(const std::string& text, const std::string& file,
                                      const TilesetFileReader& readFile, TiledProblems& problems);
