// One zone as the reachability pass follows it: which cells the hero has stood
// on, stepped onto and faced, which objects changes may put on its cells, and
// the first trigger of each cell (the only one that fires there).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "check_context.h"
#include "reach_game.h"

class ReachZone {
public:
    // What has happened at a cell.
    enum Flag : std::uint8_t { kStood = 1, kStepped = 2, kFaced = 4 };

    // Follows zone `name`, whose facts are `facts` (playable), with the objects of `game`.
    ReachZone(std::string name, const ZoneFacts& facts, const ReachGame& game);

    const std::string& name() const { return name_; }
    const ZoneFacts& facts() const { return *facts_; }
    // The cell index of (x, y), which lies inside the zone.
    std::size_t cell(int x, int y) const;
    // Tells whether cell `at` has `flag`; sets it and returns false when it had not.
    bool mark(std::size_t at, Flag flag);
    // Tells whether cell `at` has `flag`.
    bool has(std::size_t at, Flag flag) const { return (flags_[at] & flag) != 0; }
    // Tells whether the hero may ever walk on cell `at`.
    bool walkable(std::size_t at) const;
    // Calls `visit` with each object cell `at` may hold: its own and those changes may put there.
    template <typename Visit>
    void forEachObject(std::size_t at, Visit visit) const {
        visit(own(at));
        if (added_.empty()) return;
        const auto added = added_.find(at);
        if (added == added_.end()) return;
        for (const int id : added->second) visit(id);
    }
    // Notes that a change may put `object` on cell `at`; false when that was known.
    bool addObject(std::size_t at, int object);
    // Notes that a change may put `object` on any cell; false when that was known.
    bool addAnywhere(int object);
    // The objects changes may put on any cell.
    const std::set<int>& anywhere() const { return anywhere_; }
    // Tells whether a walkable object may be put on any cell.
    bool open() const { return open_; }
    // The index of the trigger that fires on cell `at`, or -1.
    int triggerAt(std::size_t at) const;
    // Tells whether the hero has been in the zone.
    bool entered() const { return entered_; }
    // Notes that the hero is in the zone; true the first time.
    bool enter() {
        const bool first = !entered_;
        entered_ = true;
        return first;
    }

private:
    // The object the zone's map puts on cell `at`; -1 past the cells read.
    int own(std::size_t at) const { return at < facts_->cells.size() ? facts_->cells[at] : -1; }

    std::string name_;
    const ZoneFacts* facts_;
    const ReachGame* game_;
    std::vector<std::uint8_t> flags_;
    std::unordered_map<std::size_t, std::vector<int>> added_;  // cell -> objects changes may put there
    std::set<int> anywhere_;
    bool open_ = false;
    bool entered_ = false;
    std::unordered_map<std::size_t, int> firstTrigger_;
};
