// What a check of one game knows while it runs: its findings, the ids the
// catalogues define, the zones read so far, and the checks of references that
// every file shares (action lists, object ids, cells, files).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "findings.h"

// A zone as the player would load it from the game's own files.
struct ZoneFacts {
    bool settings = false;  // zones/NAME.ini is readable
    bool map = false;       // zones/NAME.map is readable
    int width = 0, height = 0;
    int heroX = 1, heroY = 1;
    std::vector<int> cells;

    // Tells whether the zone has cells to play on.
    bool playable() const { return settings && map && !cells.empty(); }
    // Tells whether (x, y) is a cell of the zone.
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Where an id or a name stands in a file, for the messages about it.
struct Place {
    std::string file;
    int line = 0;
};

// The state of one check.
struct CheckContext {
    Findings findings;
    std::map<int, int> objectLines;  // object id -> line of its definition in objects.xml
    std::map<int, int> actionLines;  // action id -> line of its definition in actions.xml
    std::set<int> walkable;          // ids of walkable objects
    bool objectsRead = false;        // objects.xml was read, so ids can be judged
    bool actionsRead = false;        // actions.xml was read
    std::map<std::string, ZoneFacts> zones;

    // Reads zone `name` once (settings and the map in zones/) and keeps it.
    const ZoneFacts& zone(const std::string& name);

    // Checks an action list given at `at`: its syntax and that every id names an action.
    void actionList(const std::string& list, const Place& at, const std::string& what);
    // Checks that object `id` is defined; `what` names the reference in the message.
    void objectId(int id, const Place& at, const std::string& what);
    // Checks that `zoneName` is a zone with cells; false (with an error) when not.
    bool zoneExists(const std::string& zoneName, const Place& at, const std::string& what);
    // Checks that cell (x, y) lies inside zone `zoneName` (which exists).
    bool cellInside(const std::string& zoneName, int x, int y, const Place& at, const std::string& what);
    // Checks that file `name` of `folder` exists inside the game; with `picture`, also
    // that it decodes. Returns the picture's size when it is one that decodes.
    std::optional<std::pair<int, int>> gameFile(const std::string& folder, const std::string& name,
                                                const Place& at, const std::string& what, bool picture);

private:
    std::map<std::string, std::optional<std::pair<int, int>>> pictures_;  // decoded sizes by path
};

// Line numbers of a text by byte offset.
class LineIndex {
public:
    // Indexes the line starts of `text`.
    explicit LineIndex(const std::string& text);
    // The line (from 1) that holds byte `offset`.
    int lineAt(std::size_t offset) const;
    // The text of line `line` (from 1) without its line feed; "" past the end.
    std::string lineText(const std::string& text, int line) const;

private:
    std::vector<std::size_t> starts_;
};

// Quotes a text for a message, shortened when long.
std::string quoted(const std::string& text);

// Lists names as "a, b and c".
std::string nameList(const std::vector<std::string>& names);
