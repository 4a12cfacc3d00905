// Zones: loading a zone's settings and map, reading another zone's map, and
// writing changed maps into the save folder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "world_state.h"

// A cell given by a caller (a teleport, a saved game) is not limited to the
// zone, but it is kept within this distance of it, so that no step, neighbour
// or pixel position computed from it can overflow.
inline constexpr int kFarthestHeroCell = 1 << 25;

// Which zone record saveZoneMap writes.
enum class WhichZone { Current, Other };

// Loads zone `name` into currentZone; column, row 0 and facingPlusOne 0 mean the zone's own values.
// The first zone of a session that is missing or has no cells is noted as the
// reason the game cannot start.
void loadZone(const std::string& name, int column, int row, int facingPlusOne);

// Loads the current zone again (after a change of its map) with the hero on
// his exact cell and facing, column 0 and row 0 included.
void reloadCurrentZone();

// Loads the size, cells and triggers of zone `name` into otherZone (saved map preferred).
void loadOtherZoneMap(const std::string& name);

// Writes the cells and triggers of the chosen zone to "GameDir/save/<name>.map"
// through the atomic writer; false (with a debug line) when it is not written.
bool saveZoneMap(const std::string& name, WhichZone which);

// After a change of the current zone's cells in memory: writes its saved map and
// restarts the zone around the hero as reloadCurrentZone does (sounds stopped,
// music and ambient sounds started again, the camera placed) without reading
// the map back. The saved map joins the saved game's pending commit
// (pending_save.h) as a copy of the zone, written with save.ini when the action
// ends; when the zone's settings give another size now, the zone is loaded
// again from its files instead.
void saveAndRefreshCurrentZone();

// Between two frames: names each saved map whose queued write failed and, when
// it is the current zone's, loads the zone again from its files, as a change
// whose map could not be written does.
void reloadZoneOfFailedSave();

// What a reader of map text tells an onlooker, with the byte offset in the text
// of what it speaks about, so that messages can name the line. Every member may be empty.
struct MapReadWatcher {
    std::function<void(std::size_t index, int id, std::size_t offset)> cell;   // each cell read
    std::function<void(std::size_t read, std::size_t offset)> notNumber;      // a cell that is no number
    std::function<void(std::size_t read)> shortOfCells;                       // the text ended early
    std::function<void(const Trigger& trigger, std::size_t offset)> trigger;  // each trigger kept
    std::function<void(std::size_t offset)> badTrigger;                        // a word that is no x,y,actions
    std::function<void(std::size_t offset)> tooManyTriggers;                   // the first one past the slots
};

// Reads map text (cells, then trigger lines) into `zone`, whose width and height are set;
// with `registerSounds`, objects with an ambient sound register it for their cell;
// `watcher`, when given, hears of every cell, trigger and fault.
void readMapText(const std::string& text, Zone& zone, bool registerSounds, const std::string& file,
                 const MapReadWatcher* watcher = nullptr);

// Returns the map text saveZoneMap writes for `zone`.
std::string formatMapText(const Zone& zone);
