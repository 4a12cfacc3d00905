#include "floor_check.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "cell_lines.h"
#include "file_system.h"
#include "game_files.h"
#include "platform_state.h"
#include "text.h"
#include "zone_floor.h"

namespace {

// At most this many cells naming a missing object are reported for one floor.
constexpr int kMaxCellFindings = 20;
// The height of the part of a floor picture that is drawn.
constexpr int kCell = 16;

// The zones that the floor files of zones/ belong to, by file name.
std::vector<std::pair<std::string, std::string>> floorFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    const std::optional<std::vector<std::string>> entries = folderEntryNames(platformState().GameDir + "/zones");
    if (!entries) return files;
    std::set<std::string> sorted(entries->begin(), entries->end());
    for (const std::string& name : sorted) {
        const std::string zone = zoneOfFloorFileName(name);
        if (!zone.empty()) files.emplace_back(name, zone);
    }
    return files;
}

// Listens to the floor reader and turns what it hears into findings.
class FloorChecker {
public:
    FloorChecker(CheckContext& check, const std::string& file, const std::string& text, const ZoneFacts& facts)
        : check_(check), file_(file), text_(text), lines_(text), facts_(facts) {}

    // Reads the floor with the player's reader and reports what is wrong.
    void run() {
        FloorReadWatcher watch;
        watch.cell = [this](std::size_t, int id, std::size_t offset) { cell(id, offset); };
        watch.notNumber = [this](std::size_t read, std::size_t offset) { notNumber(read, offset); };
        watch.shortOfCells = [this](std::size_t read) { shortOfCells(read); };
        watch.surplus = [this](bool trigger, std::size_t offset) { surplus(trigger, offset); };
        readFloorText(text_, facts_.width, facts_.height, file_, &watch);
        checkRows();
    }

private:
    // When the floor is written one row a line, names the first line whose count
    // of cells differs from the zone's width.
    void checkRows() {
        const std::optional<std::pair<int, int>> odd = cellLines_.oddRow(facts_.width);
        if (!odd) return;
        check_.findings.error(file_, odd->first,
                              formatText("this row holds %d floor cells, but the zone is %d wide: the floor cells "
                                         "after it shift",
                                         odd->second, facts_.width));
    }

    // A cell's floor: an object that objects.xml defines, with a picture a cell high.
    void cell(int id, std::size_t offset) {
        const int line = lines_.lineAt(offset);
        cellLines_.add(line);
        if (id == kNoFloor || !check_.objectsRead || !seen_.insert(id).second) return;
        if (!check_.objectLines.count(id)) {
            if (reported_++ >= kMaxCellFindings) return;
            check_.findings.error(file_, line,
                                  formatText("floor cell names object %d, which objects.xml does not define: "
                                             "no floor there (-1 is a cell without a floor)",
                                             id));
            return;
        }
        pictureOf(id, line);
    }

    // The floor object's picture: missing, or taller than the cell it is cut to.
    void pictureOf(int id, int line) {
        const auto picture = check_.pictures.find(id);
        if (picture == check_.pictures.end()) {
            check_.findings.warning(file_, line,
                                    formatText("floor cell names object %d, which has no picture: nothing is drawn "
                                               "beneath",
                                               id));
        } else if (picture->second.size && picture->second.size->second > kCell) {
            check_.findings.warning(file_, line,
                                    formatText("floor object %d's picture is %d pixels high: a floor shows only its "
                                               "lowest %d",
                                               id, picture->second.size->second, kCell));
        }
    }

    // A token that is not a number where a cell should be.
    void notNumber(std::size_t read, std::size_t offset) {
        check_.findings.error(file_, lines_.lineAt(offset),
                              formatText("floor cell %zu is %s, not a number: it and the cells after it have no "
                                         "floor",
                                         read + 1, quoted(wordAt(text_, offset)).c_str()));
    }

    // The text ended before width x height cells.
    void shortOfCells(std::size_t read) {
        const std::size_t expected = static_cast<std::size_t>(facts_.width) * static_cast<std::size_t>(facts_.height);
        check_.findings.error(file_, lastTextLine(text_, lines_),
                              formatText("%zu floor cells expected (%d x %d), %zu found: the rest have no floor",
                                         expected, facts_.width, facts_.height, read));
    }

    // Text after the last cell: the player ignores it.
    void surplus(bool trigger, std::size_t offset) {
        const int line = lines_.lineAt(offset);
        if (trigger) {
            check_.findings.warning(file_, line,
                                    "a floor holds no triggers: the player ignores this line and the rest (triggers "
                                    "belong in the zone's .map)");
        } else {
            check_.findings.warning(file_, line,
                                    formatText("more numbers than the %d x %d cells: the player ignores the rest",
                                               facts_.width, facts_.height));
        }
    }

    CheckContext& check_;
    std::string file_;
    const std::string& text_;
    LineIndex lines_;
    const ZoneFacts& facts_;
    std::set<int> seen_;                             // ids judged already
    CellLines cellLines_;
    int reported_ = 0;
};

// Checks one floor file, `name` in zones/, the floor of zone `zone`.
void checkFloor(CheckContext& check, const std::string& name, const std::string& zone) {
    const std::string file = "zones/" + name;
    const std::string stem = name.substr(0, name.size() - 4);  // without ".map"
    if (check.zone(stem).settings) {
        // "X.floor.map" with "X.floor.ini" beside it is the map of zone "X.floor".
        if (check.zone(zone).settings) {
            check.findings.warning(file, 0, "is both the map of zone " + stem + " and the floor of zone " + zone +
                                                ": rename one of the two zones");
        }
        return;
    }
    const ZoneFacts& facts = check.zone(zone);
    if (!facts.settings) {
        check.findings.warning(file, 0, "a floor for zone " + zone + ", which has no zones/" + zone +
                                            ".ini: the file is never read");
        return;
    }
    if (facts.width <= 0 || facts.height <= 0) return;  // reported with the settings
    std::string text;
    if (!readGameFile("zones", name, text)) {
        check.findings.error(file, 0, "unreadable: the zone is drawn without a floor");
        return;
    }
    FloorChecker(check, file, text, facts).run();
}

}  // namespace

void checkFloors(CheckContext& check) {
    for (const auto& [name, zone] : floorFiles()) checkFloor(check, name, zone);
}
