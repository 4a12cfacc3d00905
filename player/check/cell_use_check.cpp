#include "cell_use_check.h"

#include "text.h"

namespace {

// The object of cell (x, y), which lies inside the zone.
int cellObject(const ZoneFacts& facts, int x, int y) {
    return facts.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(facts.width) + static_cast<std::size_t>(x)];
}

// Tells whether the cells of `facts` can be judged: objects are known and every cell was read.
bool judged(const CheckContext& check, const ZoneFacts& facts) {
    return check.objectsRead && facts.width > 0 && facts.height > 0 &&
           facts.cells.size() == static_cast<std::size_t>(facts.width) * static_cast<std::size_t>(facts.height);
}

// Tells whether a `change` may put another object into cell (x, y) of `zone`.
bool mayChange(const CheckContext& check, const std::string& zone, int x, int y) {
    return check.changedCells.count({zone, x, y}) > 0 || check.changedCells.count({"*", x, y}) > 0;
}

// Tells whether one of the four cells beside (x, y) is walkable (or may become another object).
bool hasWayIn(const CheckContext& check, const std::string& zone, const ZoneFacts& facts, int x, int y) {
    static const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& step : steps) {
        const int nx = x + step[0], ny = y + step[1];
        if (!facts.contains(nx, ny)) continue;
        if (check.walkable.count(cellObject(facts, nx, ny)) || mayChange(check, zone, nx, ny)) return true;
    }
    return false;
}

// The key a wrong start cell is reported at: hero_y when the start row holds no
// walkable cell (so the row is what is wrong), hero_x otherwise; a missing key has no line.
const Place& startKey(const CheckContext& check, const ZoneFacts& facts, const Place& atX, const Place& atY) {
    bool rowWalkable = false;
    for (int x = 0; x < facts.width && !rowWalkable; ++x) rowWalkable = check.walkable.count(cellObject(facts, x, facts.heroY)) > 0;
    if (atY.line > 0 && (!rowWalkable || atX.line == 0)) return atY;
    return atX.line > 0 ? atX : atY;
}

}  // namespace

void checkTriggerCell(CheckContext& check, const std::string& zone, int x, int y, const Place& at) {
    const ZoneFacts& facts = check.zone(zone);
    if (!judged(check, facts) || !facts.contains(x, y)) return;
    const auto [first, fresh] = check.triggerLines.emplace(std::make_tuple(at.file, x, y), at.line);
    if (!fresh) {
        check.findings.warning(at.file, at.line, formatText("a second trigger for cell %d,%d: only the first, on line "
                                                            "%d, counts, so this one never fires", x, y,
                                                            first->second));
        return;
    }
    if (mayChange(check, zone, x, y)) return;
    const int id = cellObject(facts, x, y);
    if (!check.walkable.count(id)) {
        check.findings.warning(at.file, at.line,
                               formatText("trigger %d,%d stands on object %d, which is not walkable: the hero never "
                                          "steps onto it, so it never fires", x, y, id));
    } else if (!hasWayIn(check, zone, facts, x, y)) {
        check.findings.warning(at.file, at.line,
                               formatText("trigger %d,%d is walled in: no cell beside it is walkable, so the hero "
                                          "never steps onto it and it never fires", x, y));
    }
}

void checkStartCell(CheckContext& check, const std::string& zone, const Place& atX, const Place& atY) {
    // Only a new game's first zone places the hero at its start cell.
    if (zone != check.initialZone) return;
    const ZoneFacts& facts = check.zone(zone);
    if (!judged(check, facts) || !facts.contains(facts.heroX, facts.heroY)) return;
    if (mayChange(check, zone, facts.heroX, facts.heroY)) return;
    const Place& at = startKey(check, facts, atX, atY);
    const int id = cellObject(facts, facts.heroX, facts.heroY);
    if (!check.walkable.count(id)) {
        check.findings.warning(at.file, at.line,
                               formatText("the start cell %d,%d holds object %d, which is not walkable: the hero "
                                          "starts inside it", facts.heroX, facts.heroY, id));
    } else if (!hasWayIn(check, zone, facts, facts.heroX, facts.heroY)) {
        check.findings.warning(at.file, at.line,
                               formatText("the start cell %d,%d is walled in: no cell beside it is walkable, so the "
                                          "hero cannot move", facts.heroX, facts.heroY));
    }
}
