#include "cell_use_check.h"

#include "action_list.h"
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

// Tells whether a `change` names cell (x, y) of `zone` outright.
bool mayChange(const CheckContext& check, const std::string& zone, int x, int y) {
    return check.changedCells.count({zone, x, y}) > 0 || check.changedCells.count({"*", x, y}) > 0;
}

// Tells whether using object `id` may run an action that changes a cell named
// by the action's own ("!this"), such as a door that opens itself.
bool mayChangeNearItself(const CheckContext& check, int id) {
    const auto uses = check.useActions.find(id);
    if (uses == check.useActions.end()) return false;
    for (const std::string& list : uses->second) {
        for (const std::string& piece : splitActionList(list)) {
            if (check.relativeChangeActions.count(textToInt(piece.c_str()))) return true;
        }
    }
    return false;
}

// Tells whether one of the four cells beside (x, y) is walkable (or may become another object).
bool hasWayIn(const CheckContext& check, const std::string& zone, const ZoneFacts& facts, int x, int y) {
    static const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& step : steps) {
        const int nx = x + step[0], ny = y + step[1];
        if (!facts.contains(nx, ny)) continue;
        // An object the hero uses may change itself, or cells near it, by the
        // action's own cell ("!this"): it may open the way (the reachability
        // pass follows those precisely).
        const int beside = cellObject(facts, nx, ny);
        if (check.walkable.count(beside) || mayChange(check, zone, nx, ny) || mayChangeNearItself(check, beside)) {
            return true;
        }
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
    const int id = cellObject(facts, x, y);
    if (mayChange(check, zone, x, y) || mayChangeNearItself(check, id)) return;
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
    const int id = cellObject(facts, facts.heroX, facts.heroY);
    if (mayChange(check, zone, facts.heroX, facts.heroY) || mayChangeNearItself(check, id)) return;
    const Place& at = startKey(check, facts, atX, atY);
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
