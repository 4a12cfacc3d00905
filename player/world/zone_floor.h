// A zone's floor: the optional second map "zones/NAME.floor.map", one object id
// a cell, whose pictures are drawn beneath the cells' objects.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "world_state.h"

// The floor's id of a cell that has no floor.
inline constexpr int kNoFloor = -1;

// Returns the file name in "zones" of zone `zone`'s floor: "NAME.floor.map".
std::string zoneFloorFileName(const std::string& zone);

// Returns the zone whose floor file is named `file` ("NAME.floor.map" gives
// "NAME"), or "" when the name is no floor file's.
std::string zoneOfFloorFileName(const std::string& file);

// What the floor reader tells an onlooker, with the byte offset in the text of
// what it speaks about, so that messages can name the line. Every member may be empty.
struct FloorReadWatcher {
    std::function<void(std::size_t index, int id, std::size_t offset)> cell;  // each cell read
    std::function<void(std::size_t read, std::size_t offset)> notNumber;     // a cell that is no number
    std::function<void(std::size_t read)> shortOfCells;                      // the text ended early
    // Text after the last cell: a trigger line (x,y,actions) or anything else.
    std::function<void(bool trigger, std::size_t offset)> surplus;
};

// Reads floor text for a zone of `width` x `height` cells: the ids in row order
// as a map's cells are written; cells not given have no floor (kNoFloor). A bad
// or short text gives a debug line naming `file` and the line, and text after
// the last cell (a floor holds no triggers) a warning; `watcher`, when given,
// hears of every cell and fault.
std::vector<int> readFloorText(const std::string& text, int width, int height, const std::string& file,
                               const FloorReadWatcher* watcher = nullptr);

// Reads "zones/NAME.floor.map" of zone `zone` (whose name and size are set) into
// its floor when the file is there; without it (or for a zone of no cells) the
// floor stays as it is. The floor always comes from the game's own file: it is never saved.
void loadZoneFloor(Zone& zone);
