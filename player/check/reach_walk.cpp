#include "reach_walk.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>

#include "action_list.h"
#include "reach_zone.h"

namespace {

// A coordinate that stands for any cell of the zone.
constexpr int kAnyCell = INT_MIN;
// A zone index that stands for whichever zone the hero is in when the action runs.
constexpr int kHeroZone = -1;
// The cells the actions are followed from one by one, all actions together;
// past them, each action runs from any cell of any zone.
constexpr std::size_t kMaxOrigins = 1'000'000;
// The cells in front of the hero kept per object used by inventory objects.
constexpr std::size_t kMaxFacedCells = 64;
// The most steps of work the whole pass may take.
constexpr long long kMaxWork = 200'000'000;

// Where an action runs: the cell and zone "!this" means in its changes.
struct Origin {
    int zone = kHeroZone;
    int x = -1, y = -1;
    bool ownZone = false;  // the zone is the action's own (a use), not only the hero's (a trigger)

    bool operator<(const Origin& other) const {
        if (zone != other.zone) return zone < other.zone;
        if (x != other.x) return x < other.x;
        if (y != other.y) return y < other.y;
        return ownZone < other.ownZone;
    }
};

// The cells an action has been followed from.
struct ActionOrigins {
    std::set<Origin> cells;
    std::set<int> anyCellOf;  // zones (kHeroZone: all) from any cell of which it runs
};

// The cells of a zone in front of the hero that hold one object, for the uses
// an inventory object gets later.
struct FacedCells {
    std::vector<std::size_t> cells;
    bool many = false;  // more than kMaxFacedCells: any cell
};

class ReachWalk {
public:
    ReachWalk(CheckContext& check, const ReachGame& game) : check_(check), game_(game) {}

    // Follows the game from its start until nothing new can be reached.
    ReachResult run() {
        const int start = zoneIndex(game_.startZone);
        if (start >= 0) {
            const ZoneFacts& facts = zones_[start]->facts();
            land(start, std::clamp(facts.heroX, 0, facts.width - 1), std::clamp(facts.heroY, 0, facts.height - 1));
        }
        fire(game_.initialActions, Origin{start, -1, -1, false});
        while (!cells_.empty() || !runs_.empty()) {
            if (work_ > kMaxWork) return ReachResult{false, {}, {}, {}, {}};
            if (!cells_.empty()) {
                const auto [zone, cell] = cells_.front();
                cells_.pop_front();
                standOn(zone, cell);
            } else {
                const auto [action, origin] = runs_.front();
                runs_.pop_front();
                runAction(action, origin);
            }
        }
        return result();
    }

private:
    // The index of zone `name` (followed from now on), or -1 when it has no cells.
    int zoneIndex(const std::string& name) {
        const auto known = zoneIndexes_.find(name);
        if (known != zoneIndexes_.end()) return known->second;
        const ZoneFacts& facts = check_.zone(name);
        int index = -1;
        if (facts.playable() && facts.width > 0 && facts.height > 0) {
            index = static_cast<int>(zones_.size());
            zones_.push_back(std::make_unique<ReachZone>(name, facts, game_));
            work_ += static_cast<long long>(facts.cells.size());
        }
        zoneIndexes_.emplace(name, index);
        return index;
    }

    // The hero stands on (x, y) of zone `zone`, brought there by a teleport or the start.
    void land(int zone, int x, int y) {
        ReachZone& place = *zones_[zone];
        if (place.facts().contains(x, y)) {
            reach(zone, place.cell(x, y));
            return;
        }
        enter(zone);
        lookAround(zone, x, y);
    }

    // The hero can stand on cell `cell`; it is followed in its turn.
    void reach(int zone, std::size_t cell) {
        ReachZone& place = *zones_[zone];
        if (place.mark(cell, ReachZone::kStood)) return;
        enter(zone);
        cells_.emplace_back(zone, cell);
    }

    // From a cell he stands on, the hero faces each neighbour and steps onto the walkable ones.
    void standOn(int zone, std::size_t cell) {
        const int width = zones_[zone]->facts().width;
        lookAround(zone, static_cast<int>(cell % static_cast<std::size_t>(width)),
                   static_cast<int>(cell / static_cast<std::size_t>(width)));
    }

    // Faces the four neighbours of (x, y) and steps onto those he may walk on.
    void lookAround(int zone, int x, int y) {
        static const int kMoves[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto& move : kMoves) {
            work_ += 1;
            const long long nx = static_cast<long long>(x) + move[0], ny = static_cast<long long>(y) + move[1];
            ReachZone& place = *zones_[zone];
            if (nx < 0 || ny < 0 || nx >= place.facts().width || ny >= place.facts().height) continue;
            const std::size_t next = place.cell(static_cast<int>(nx), static_cast<int>(ny));
            face(zone, next);
            if (place.walkable(next)) step(zone, next);
        }
    }

    // The cell is in front of the hero: he can use each object it may hold.
    void face(int zone, std::size_t cell) {
        ReachZone& place = *zones_[zone];
        if (place.mark(cell, ReachZone::kFaced)) return;
        place.forEachObject(cell, [&](int id) { useInFront(zone, cell, id); });
    }

    // The hero steps onto the cell: its trigger fires, its walkable objects are walked on.
    void step(int zone, std::size_t cell) {
        ReachZone& place = *zones_[zone];
        if (place.mark(cell, ReachZone::kStepped)) return;
        const int trigger = place.triggerAt(cell);
        if (trigger >= 0) {
            fired_[place.name()].insert(static_cast<std::size_t>(trigger));
            fire(reachListIds(place.facts().triggers[static_cast<std::size_t>(trigger)].actionList),
                 Origin{zone, -1, -1, false});
        }
        place.forEachObject(cell, [&](int id) { walkOn(zone, cell, id); });
        reach(zone, cell);
    }

    // The first time the hero is in the zone: what changes may put anywhere in it becomes usable,
    // and the changes of "!this" made wherever he is apply to it.
    void enter(int zone) {
        if (!zones_[zone]->enter()) return;
        const std::set<int> anywhere = zones_[zone]->anywhere();
        for (const int id : anywhere) useAnywhere(zone, id);
        const auto pending = heroZoneChanges_;
        for (const auto& [command, origin] : pending) changeIn(zone, *command, origin);
    }

    // The origin of a use of cell `cell` of zone `zone`.
    Origin useOrigin(int zone, std::size_t cell) const {
        const int width = zones_[zone]->facts().width;
        return Origin{zone, static_cast<int>(cell % static_cast<std::size_t>(width)),
                      static_cast<int>(cell / static_cast<std::size_t>(width)), true};
    }

    // Uses object `id` on the cell in front of the hero: by hand and with each inventory object he can get.
    void useInFront(int zone, std::size_t cell, int id) {
        const ReachObject* object = game_.object(id);
        if (!object) return;
        bool byItems = false;
        for (const ReachUse& use : object->uses) {
            byItems = byItems || use.user > 0;
            if (use.user == 0 || (use.user > 0 && items_.count(use.user))) fire(use.actions, useOrigin(zone, cell));
        }
        if (!byItems) return;
        FacedCells& faced = faced_[{zone, id}];
        if (faced.cells.size() < kMaxFacedCells) {
            faced.cells.push_back(cell);
        } else {
            faced.many = true;
        }
    }

    // Walks onto object `id` on the cell: its walk-on uses run.
    void walkOn(int zone, std::size_t cell, int id) {
        const ReachObject* object = game_.object(id);
        if (!object || !object->walkable) return;
        for (const ReachUse& use : object->uses) {
            if (use.user == -1) fire(use.actions, useOrigin(zone, cell));
        }
    }

    // Object `id` may stand anywhere in the zone the hero is in: each of its uses may run from any cell.
    void useAnywhere(int zone, int id) {
        const ReachObject* object = game_.object(id);
        if (!object) return;
        const Origin anyCell{zone, kAnyCell, kAnyCell, true};
        for (const ReachUse& use : object->uses) {
            const bool byHand = use.user == 0 || (use.user == -1 && object->walkable);
            if (byHand || (use.user > 0 && items_.count(use.user))) fire(use.actions, anyCell);
            if (use.user > 0) faced_[{zone, id}].many = true;
        }
    }

    // A change may put object `id` on cell `cell`.
    void putObject(int zone, std::size_t cell, int id) {
        ReachZone& place = *zones_[zone];
        if (!place.addObject(cell, id)) return;
        if (place.has(cell, ReachZone::kFaced)) useInFront(zone, cell, id);
        if (!game_.walks(id)) return;
        if (place.has(cell, ReachZone::kStepped)) {
            walkOn(zone, cell, id);
        } else if (nextToStood(place, cell)) {
            step(zone, cell);
        }
    }

    // Tells whether a neighbour of the cell is one the hero can stand on.
    static bool nextToStood(const ReachZone& place, std::size_t cell) {
        const std::size_t width = static_cast<std::size_t>(place.facts().width);
        const std::size_t count = width * static_cast<std::size_t>(place.facts().height);
        const std::size_t x = cell % width;
        return (x + 1 < width && place.has(cell + 1, ReachZone::kStood)) ||
               (x > 0 && place.has(cell - 1, ReachZone::kStood)) ||
               (cell + width < count && place.has(cell + width, ReachZone::kStood)) ||
               (cell >= width && place.has(cell - width, ReachZone::kStood));
    }

    // A change may put object `id` on any cell of the zone.
    void putAnywhere(int zone, int id) {
        ReachZone& place = *zones_[zone];
        const bool wasOpen = place.open();
        if (!place.addAnywhere(id)) return;
        if (!place.entered()) return;  // its uses follow when the hero first comes
        useAnywhere(zone, id);
        if (wasOpen || !place.open()) return;
        // Every cell may now be walked on: the cells stood on are looked around again.
        const std::size_t count = static_cast<std::size_t>(place.facts().width) * place.facts().height;
        work_ += static_cast<long long>(count);
        for (std::size_t cell = 0; cell < count; ++cell) {
            if (place.has(cell, ReachZone::kStood)) cells_.emplace_back(zone, cell);
        }
    }

    // The action list may run from `origin`: each of its actions may.
    void fire(const std::vector<int>& actions, const Origin& origin) {
        for (const int id : actions) perform(id, origin);
    }

    // Action `id` may run from `origin`; it is followed from there unless it was already.
    void perform(int id, Origin origin) {
        if (!game_.actions.count(id)) return;
        ActionOrigins& known = origins_[id];
        if (known.anyCellOf.count(kHeroZone)) return;
        if (origin.x != kAnyCell && originCount_ >= kMaxOrigins) origin = Origin{kHeroZone, kAnyCell, kAnyCell, false};
        if (origin.x == kAnyCell) {
            if (!known.anyCellOf.insert(origin.zone).second) return;
        } else if (!known.cells.insert(origin).second) {
            return;
        } else {
            ++originCount_;
        }
        runs_.emplace_back(id, origin);
    }

    // Follows the commands of action `id` run from `origin`.
    void runAction(int id, const Origin& origin) {
        const ReachAction& action = game_.actions.at(id);
        work_ += 1 + static_cast<long long>(action.commands.size());
        for (const ReachCommand& command : action.commands) runCommand(command, origin);
    }

    // Follows one command run from `origin`.
    void runCommand(const ReachCommand& command, const Origin& origin) {
        switch (command.kind) {
        case ReachCommandKind::Teleport: return teleport(command);
        case ReachCommandKind::Change: return change(command, origin);
        case ReachCommandKind::InventoryAdd: return obtain(command.id);
        case ReachCommandKind::InventoryDel: return;
        case ReachCommandKind::DoAction: {
            Origin next = origin;
            // A delayed action keeps its own zone only; without one it fires wherever the hero is then.
            if (command.delayed && !origin.ownZone) next.zone = kHeroZone;
            return fire(command.actions, next);
        }
        }
    }

    // A teleport: the hero lands on the target cell, then the after-action runs there.
    void teleport(const ReachCommand& command) {
        const int zone = zoneIndex(command.zone);
        if (zone >= 0) {
            const ZoneFacts& facts = zones_[zone]->facts();
            // A coordinate of 0 asks for the zone's own start, which the zone keeps inside itself.
            const int x = command.x == 0 ? std::clamp(facts.heroX, 0, facts.width - 1) : command.x;
            const int y = command.y == 0 ? std::clamp(facts.heroY, 0, facts.height - 1) : command.y;
            land(zone, x, y);
        }
        fire(command.actions, Origin{zone, -1, -1, false});
    }

    // A change: the zone its address names, or for "!this" the action's (or the hero's) zone.
    void change(const ReachCommand& command, const Origin& origin) {
        const std::string zonePart = command.from.substr(0, command.from.find('.'));
        if (zonePart != "!this") {
            const int zone = zoneIndex(zonePart);
            if (zone >= 0) changeIn(zone, command, origin);
            return;
        }
        if (origin.zone != kHeroZone) return changeIn(origin.zone, command, origin);
        // Wherever the hero is: every zone he enters, now and later.
        heroZoneChanges_.emplace_back(&command, origin);
        work_ += static_cast<long long>(zones_.size());
        for (std::size_t zone = 0; zone < zones_.size(); ++zone) {
            if (zones_[zone]->entered()) changeIn(static_cast<int>(zone), command, origin);
        }
    }

    // A change in zone `zone`: the cell its address gives from `origin`, or any cell.
    void changeIn(int zone, const ReachCommand& command, const Origin& origin) {
        work_ += 1;
        int x = origin.x, y = origin.y;
        const std::size_t dot = command.from.find('.');
        if (dot != std::string::npos && dot + 1 < command.from.size()) {
            const std::string rest = command.from.substr(dot + 1);
            const std::size_t comma = rest.find(',');
            if (comma == std::string::npos) return;
            const std::size_t end = rest.find(',', comma + 1);
            const std::string parts[] = {rest.substr(0, comma),
                                         rest.substr(comma + 1, end == std::string::npos ? end : end - comma - 1)};
            const bool relative[] = {parts[0].find("!this") != std::string::npos,
                                     parts[1].find("!this") != std::string::npos};
            x = relative[0] && origin.x == kAnyCell ? kAnyCell : readCoordinate(parts[0], relative[0] ? origin.x : 0);
            y = relative[1] && origin.y == kAnyCell ? kAnyCell : readCoordinate(parts[1], relative[1] ? origin.y : 0);
        }
        if (x == kAnyCell || y == kAnyCell) return putAnywhere(zone, command.id);
        const ZoneFacts& facts = zones_[zone]->facts();
        if (facts.contains(x, y)) putObject(zone, zones_[zone]->cell(x, y), command.id);
    }

    // The object can get into the inventory: its uses on what the hero has faced may run.
    void obtain(int item) {
        if (item <= 0 || !items_.insert(item).second) return;
        for (const auto& [where, faced] : faced_) {
            const ReachObject* object = game_.object(where.second);
            if (!object) continue;
            for (const ReachUse& use : object->uses) {
                if (use.user != item) continue;
                work_ += static_cast<long long>(faced.cells.size());
                for (const std::size_t cell : faced.cells) fire(use.actions, useOrigin(where.first, cell));
                if (faced.many) fire(use.actions, Origin{where.first, kAnyCell, kAnyCell, true});
            }
        }
    }

    // What was reached, by name.
    ReachResult result() const {
        ReachResult reached;
        for (const auto& zone : zones_) {
            if (zone->entered()) reached.zones.insert(zone->name());
        }
        reached.triggers = fired_;
        for (const auto& entry : origins_) reached.actions.insert(entry.first);
        reached.items = items_;
        return reached;
    }

    CheckContext& check_;
    const ReachGame& game_;
    std::vector<std::unique_ptr<ReachZone>> zones_;
    std::map<std::string, int> zoneIndexes_;
    std::deque<std::pair<int, std::size_t>> cells_;  // cells stood on, to look around from
    std::deque<std::pair<int, Origin>> runs_;        // actions to follow, with where they run
    std::map<int, ActionOrigins> origins_;
    std::size_t originCount_ = 0;  // cells in origins_, all actions together
    std::map<std::pair<int, int>, FacedCells> faced_;  // (zone, object) -> cells faced holding it
    std::vector<std::pair<const ReachCommand*, Origin>> heroZoneChanges_;
    std::map<std::string, std::set<std::size_t>> fired_;
    std::set<int> items_;
    long long work_ = 0;
};

}  // namespace

ReachResult followGame(CheckContext& check, const ReachGame& game) {
    return ReachWalk(check, game).run();
}
