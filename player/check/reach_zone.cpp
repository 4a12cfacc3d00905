/*
 * Keeps, for one zone, a byte of flags per cell and the objects that changes may add. Marks and
 * additions are never taken back, and mark, addObject and addAnywhere each tell the caller whether
 * anything was new. The facts and the game are held by pointer, so both must outlive the zone.
 */
#include "reach_zone.h"

#include <algorithm>

ReachZone::ReachZone(std::string name, const ZoneFacts& facts, const ReachGame& game)
    : name_(std::move(name)),
      facts_(&facts),
      game_(&game),
      flags_(static_cast<std::size_t>(facts.width) * static_cast<std::size_t>(facts.height), 0) {
    for (std::size_t i = 0; i < facts.triggers.size(); ++i) {
        const ZoneTrigger& trigger = facts.triggers[i];
        // emplace keeps an entry already there: with triggers 2 and 5 on one cell, 2 stays. A
        // trigger outside the zone has no cell index of its own, so it is skipped.
        if (facts.contains(trigger.x, trigger.y)) firstTrigger_.emplace(cell(trigger.x, trigger.y), static_cast<int>(i));
    }
}

std::size_t ReachZone::cell(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(facts_->width) + static_cast<std::size_t>(x);
}

bool ReachZone::mark(std::size_t at, Flag flag) {
    if (flags_[at] & flag) return true;
    flags_[at] = static_cast<std::uint8_t>(flags_[at] | flag);
    return false;
}

bool ReachZone::walkable(std::size_t at) const {
    if (open_ || game_->walks(own(at))) return true;
    const auto added = added_.find(at);
    if (added == added_.end()) return false;
    return std::any_of(added->second.begin(), added->second.end(), [this](int id) { return game_->walks(id); });
}

bool ReachZone::addObject(std::size_t at, int object) {
    if (own(at) == object) return false;
    std::vector<int>& added = added_[at];
    if (std::find(added.begin(), added.end(), object) != added.end()) return false;
    added.push_back(object);
    return true;
}

bool ReachZone::addAnywhere(int object) {
    if (!anywhere_.insert(object).second) return false;
    if (game_->walks(object)) open_ = true;
    return true;
}

int ReachZone::triggerAt(std::size_t at) const {
    const auto found = firstTrigger_.find(at);
    return found == firstTrigger_.end() ? -1 : found->second;
}
