// A zone's map drawn in the Tiled editor, zones/NAME.tmx, read through the
// game-file gateway with its tileset files: which of a zone's maps is used,
// and what the Tiled map gives the zone.
#pragma once

#include <optional>
#include <string>

#include "tiled_map.h"
#include "world_state.h"

// The ending of a zone's Tiled map file name: ".tmx".
inline constexpr const char* kTiledMapExtension = ".tmx";

// Where a zone's own map comes from.
struct ZoneMapSource {
    bool tiledFile = false;          // zones/NAME.tmx is the zone's map (there is no zones/NAME.map)
    std::optional<TiledZone> tiled;  // what it gives; none when it is refused
};

// Tells whether the game has a file `name` in zones/ (no line when it has not).
bool zoneFileExists(const std::string& name);

// Reads zones/`zone`.tmx and the tileset files it names, every problem noted in `problems`.
std::optional<TiledZone> readZoneTiledMap(const std::string& zone, TiledProblems& problems);

// Chooses zone `zone`'s map: zones/NAME.map when there is one (a Tiled map beside
// it is ignored, with a warning line), else zones/NAME.tmx when there is one,
// read with a line about the game's data for each of its problems.
ZoneMapSource chooseZoneMap(const std::string& zone);

// Writes each problem as a line about the game's data (error or warning).
void reportTiledProblems(const TiledProblems& problems);

// Gives `zone` the size, cells, floor and triggers of a Tiled map.
void applyTiledZone(const TiledZone& tiled, Zone& zone);
