/*
 * Runs the walk over a game once and turns what it did not reach into warnings. checkReachability
 * reads the catalogues into a ReachGame, has followGame fill a ReachResult, and hands that result
 * to four report functions, which compare it with what the files declare. Each report owns a
 * Listing, which caps its warnings and adds a closing summary. The reports only read the result,
 * so none depends on another having run.
 */
#include "reachability.h"

#include "reach_game.h"
#include "reach_walk.h"
#include "text.h"
#include "save_names.h"

namespace {

// At most this many findings of one kind are listed one by one.
constexpr int kMaxListed = 20;

// Counts the findings of one kind and keeps all past the first kMaxListed for one summary.
class Listing {
public:
    Listing(CheckContext& check, const char* kind) : check_(check), kind_(kind) {}
    ~Listing() {
        if (count_ > kMaxListed) {
            check_.findings.warning(file_, 0, formatText("%d more %s are not listed", count_ - kMaxListed, kind_));
        }
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // Warns at `file`:`line`, unless kMaxListed of this kind were listed already.
    void warn(const std::string& file, int line, const std::string& message) {
        // The count rises before the comparison, so finding 20 is still listed while finding 21 is
        // only counted for the destructor.
        if (++count_ <= kMaxListed) check_.findings.warning(file, line, message);
        file_ = file;
    }

private:
    CheckContext& check_;
    const char* kind_;
    int count_ = 0;
    std::string file_;
};

// Zones with cells the hero never comes to.
void reportZones(CheckContext& check, const ReachResult& reached) {
    Listing list(check, "zones no path reaches");
    for (const auto& [name, facts] : check.zones) {
        // Zones that are not playable are passed over, so that not reaching them gives no warning.
        if (!facts.playable() || reached.zones.count(name)) continue;
        list.warn("zones/" + name + ".ini", 1,
                  "no path reaches zone " + quoted(name) +
                      ": neither initial_zone nor any teleport the hero can reach leads to it");
    }
}

// Triggers of the zones he comes to whose cell he never steps onto.
void reportTriggers(CheckContext& check, const ReachResult& reached) {
    Listing list(check, "triggers that never fire");
    for (const std::string& name : reached.zones) {
        const ZoneFacts& facts = check.zone(name);
        // A zone he enters without setting off a trigger may have no entry here; the first trigger
        // of each of its cells is then reported.
        const auto fired = reached.triggers.find(name);
        std::set<std::pair<int, int>> cells;
        for (std::size_t i = 0; i < facts.triggers.size(); ++i) {
            const ZoneTrigger& trigger = facts.triggers[i];
            // Only the first trigger of a cell fires; the others are another matter.
            if (!facts.contains(trigger.x, trigger.y) || !cells.insert({trigger.x, trigger.y}).second) continue;
            // The walk records triggers by their index in facts.triggers, so this loop must go
            // through the same vector by position.
            if (fired != reached.triggers.end() && fired->second.count(i)) continue;
            list.warn("zones/" + zoneMapFileName(name), trigger.line,
                      formatText("trigger at %d,%d never fires: no path lets the hero step onto that cell (it is "
                                 "not walkable, or walled off from where he can walk)",
                                 trigger.x, trigger.y));
        }
    }
}

// Actions nothing the hero reaches performs.
void reportActions(CheckContext& check, const ReachResult& reached) {
    Listing list(check, "actions that never run");
    for (const auto& [id, line] : check.actionLines) {
        if (reached.actions.count(id)) continue;
        list.warn("actions.xml", line,
                  formatText("action %d never runs: no trigger, use, doaction, teleport or initial_action the hero "
                             "can reach performs it",
                             id));
    }
}

// Uses by inventory objects, and inventorydel of reachable actions, whose object he never gets.
void reportItems(CheckContext& check, const ReachGame& game, const ReachResult& reached) {
    Listing list(check, "uses of inventory objects never obtained");
    for (const auto& [id, object] : game.objects) {
        for (const ReachUse& use : object.uses) {
            // Only positive users are looked up as inventory objects. One that objectLines does
            // not hold is passed over too, since the message speaks of an object of the catalogue.
            if (use.user <= 0 || reached.items.count(use.user) || !check.objectLines.count(use.user)) continue;
            list.warn("objects.xml", use.line,
                      formatText("use user=%d never happens: object %d never gets into the inventory (no "
                                 "inventoryadd the hero can reach adds it)",
                                 use.user, use.user));
        }
    }
    for (const auto& [id, action] : game.actions) {
        // Actions that cannot run have their own warning from reportActions, so their commands are
        // not reported on top of it.
        if (!reached.actions.count(id)) continue;
        for (const ReachCommand& command : action.commands) {
            if (command.kind != ReachCommandKind::InventoryDel || command.id <= 0 || reached.items.count(command.id)) {
                continue;
            }
            list.warn("actions.xml", command.line,
                      formatText("inventorydel id=%d takes nothing: object %d never gets into the inventory (no "
                                 "inventoryadd the hero can reach adds it)",
                                 command.id, command.id));
        }
    }
}

}  // namespace

void checkReachability(CheckContext& check, const std::string& gameIni, xmlNode* objects, xmlNode* actions) {
    if (!objects || !actions || check.findings.count(Severity::Error) > 0) return;
    ReachGame game;
    readReachGame(check, objects, actions, gameIni, game);
    const ReachResult reached = followGame(check, game);
    // A walk cut short leaves sets with gaps, where a missing entry proves nothing. Reporting from
    // them would call reachable zones and actions unreachable, so one warning stands in for all
    // four reports.
    if (!reached.finished) {
        check.findings.warning("game.ini", 0,
                               "the game is too large to follow from its start: zones, triggers and actions no path "
                               "reaches are not looked for");
        return;
    }
    reportZones(check, reached);
    reportTriggers(check, reached);
    reportActions(check, reached);
    reportItems(check, game, reached);
}
