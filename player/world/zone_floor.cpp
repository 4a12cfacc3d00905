#include "zone_floor.h"

#include <algorithm>

#include "data_message.h"
#include "data_place.h"
#include "game_files.h"
#include "map_reader.h"
#include "text.h"

namespace {

// What every floor file's name ends in.
constexpr const char* kFloorSuffix = ".floor.map";

// Tells whether the text at the reader's place has the form of a trigger line
// (x "," y "," actions, the actions without a comma: with one, it is more
// cells), which a floor does not hold; the reader does not move.
bool looksLikeTrigger(MapReader in) {
    int number = 0;
    if (!in.readNumber(number) || !in.takeComma()) return false;
    in.skipSpace();
    if (!in.readNumber(number) || !in.takeComma()) return false;
    const char* start = in.pos;
    in.skipWord();
    return in.pos != start && std::find(start, in.pos, ',') == in.pos;
}

// Reads the cells into `floor`; returns false when a cell is no number or the text ends early.
bool readFloorCells(MapReader& in, std::vector<int>& floor, const std::string& file, const FloorReadWatcher& watch) {
    for (std::size_t i = 0; i < floor.size(); ++i) {
        in.skipSpace();
        const std::size_t offset = static_cast<std::size_t>(in.pos - in.begin);
        int id = 0;
        if (in.readNumber(id)) {
            in.takeComma();
            floor[i] = id;
            if (watch.cell) watch.cell(i, id, offset);
            continue;
        }
        if (in.pos < in.end) {
            dataError(DataPlace{file, in.lineAt(offset)},
                      formatText("floor cell %zu is not a number: it and the cells after it have no floor", i + 1));
            if (watch.notNumber) watch.notNumber(i, offset);
        } else {
            dataError(DataPlace{file, in.lastLine()},
                      formatText("only %zu of %zu floor cells: the rest have no floor", i, floor.size()));
            if (watch.shortOfCells) watch.shortOfCells(i);
        }
        return false;
    }
    return true;
}

}  // namespace

std::string zoneFloorFileName(const std::string& zone) {
    return zone + kFloorSuffix;
}

std::string zoneOfFloorFileName(const std::string& file) {
    const std::string suffix = kFloorSuffix;
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::string();
    }
    return file.substr(0, file.size() - suffix.size());
}

std::vector<int> readFloorText(const std::string& text, int width, int height, const std::string& file,
                               const FloorReadWatcher* watcher) {
    static const FloorReadWatcher kNobody;
    const FloorReadWatcher& watch = watcher ? *watcher : kNobody;
    if (width <= 0 || height <= 0) return {};
    std::vector<int> floor(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kNoFloor);
    MapReader in{text.data(), text.data(), text.data() + text.size()};
    if (!readFloorCells(in, floor, file, watch)) return floor;
    in.skipSpace();
    if (in.pos >= in.end) return floor;
    const std::size_t offset = static_cast<std::size_t>(in.pos - in.begin);
    const bool trigger = looksLikeTrigger(in);
    dataWarning(DataPlace{file, in.lineAt(offset)},
                trigger ? "a floor holds no triggers (they belong in the zone's map): this line and the rest are ignored"
                        : formatText("more than the %d x %d floor cells: the rest is ignored", width, height));
    if (watch.surplus) watch.surplus(trigger, offset);
    return floor;
}

void loadZoneFloor(Zone& zone) {
    if (zone.width <= 0 || zone.height <= 0) return;
    const std::string name = zoneFloorFileName(zone.name);
    std::string text;
    // The floor is optional: a zone without the file keeps what it has.
    if (!readGameFile("zones", name, text)) return;
    zone.floor = readFloorText(text, zone.width, zone.height, "zones/" + name);
}
