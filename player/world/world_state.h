// The records of the running world: the zones, the hero, the inventory and the
// pending delayed actions. Part of the one session record, reached through
// worldState().
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// Trigger slots of a zone, inventory slots and delayed-action slots.
inline constexpr int kTriggerSlots = 50;
inline constexpr int kInventorySlots = 100;
inline constexpr int kDelayedActionSlots = 100;

// A cell that performs an action list when the hero steps onto it; x -1 marks a free slot.
struct Trigger {
    int x = -1;
    int y = -1;
    std::string actionList;
};

// One zone's size, cells (object ids row by row), floor and triggers.
struct Zone {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<int> cells;
    // The floor drawn beneath the cells' objects: empty when the zone has none,
    // else width x height object ids row by row, -1 where a cell has no floor.
    std::vector<int> floor;
    std::array<Trigger, kTriggerSlots> triggers;

    // Tells whether (column, row) lies inside the zone and its cells are loaded.
    bool contains(int column, int row) const {
        return column >= 0 && row >= 0 && column < width && row < height &&
               static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column) < cells.size();
    }
    // Returns the object id of a cell, or -1 (no object) outside the zone.
    int cellAt(int column, int row) const {
        return contains(column, row) ? cells[static_cast<size_t>(row) * width + column] : -1;
    }
    // Returns the floor's object id beneath a cell, or -1 (none) outside the zone or without a floor.
    int floorAt(int column, int row) const {
        if (!contains(column, row)) return -1;
        const size_t at = static_cast<size_t>(row) * width + column;
        return at < floor.size() ? floor[at] : -1;
    }
    // Sets the object id of a cell inside the zone; outside it does nothing.
    void setCell(int column, int row, int id) {
        if (contains(column, row)) cells[static_cast<size_t>(row) * width + column] = id;
    }
};

// An action list waiting for its time; no action list marks a free slot.
struct DelayedAction {
    std::optional<std::string> actionList;
    int due = 0;  // milliseconds on the program clock; fires only when > 0
    int x = 0, y = 0;
    std::optional<std::string> zone;
};

// Limits a direction read from a file or a command to 0 right .. 3 up.
inline int clampDirection(int dir) {
    return dir < 0 ? 0 : (dir > 3 ? 3 : dir);
}

// The world fields of the session.
struct WorldState {
    int worldLoaded = 0;  // 1 once the first zone of the session is loaded
    Zone currentZone;
    Zone otherZone;
    int heroX = 0, heroY = 0;
    int heroDir = 0;      // 0 right, 1 down, 2 left, 3 up
    int heroId = 0;       // -1 until the first zone supplies it
    int heroMoving = 0;
    int stepFrame = 0;    // 0..15
    int turnDelay = 0;
    std::array<int, kInventorySlots> inventory{};
    std::array<DelayedAction, kDelayedActionSlots> delayedActions;
    int useCellX = 0, useCellY = 0;  // the cell an object use applies to
};

// The world fields of the running player's session.
WorldState& worldState();
