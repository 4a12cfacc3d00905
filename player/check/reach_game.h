// What the reachability pass knows of a game: for each object whether the hero
// may walk on it and its use rules, for each action the commands that move the
// hero, change cells, give or take inventory objects and perform other actions,
// and where a new game starts. Read from the catalogues the checker has parsed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "check_context.h"
#include "xml_text.h"

// A use rule: who uses the object, the actions it may perform, its line in objects.xml.
struct ReachUse {
    int user = 0;
    std::vector<int> actions;
    int line = 0;
};

// An object as far as moving and using go.
struct ReachObject {
    bool walkable = false;
    std::vector<ReachUse> uses;
};

// The commands that matter to where the hero goes and what he gets.
enum class ReachCommandKind { Teleport, Change, InventoryAdd, InventoryDel, DoAction };

// One such command of an action, with its line in actions.xml.
struct ReachCommand {
    ReachCommandKind kind = ReachCommandKind::DoAction;
    int line = 0;
    std::vector<int> actions;  // doaction's list, or the teleport's after-action
    bool delayed = false;      // a doaction with a delay
    std::string zone;          // teleport target zone
    int x = 0, y = 0;          // teleport target cell (0: the zone's own start)
    std::string from;          // change: the cell address
    int id = 0;                // change: the new object; inventoryadd, inventorydel: the object
};

// An action's definition line and its commands that matter here.
struct ReachAction {
    int line = 0;
    std::vector<ReachCommand> commands;
};

// The game as the reachability pass follows it.
struct ReachGame {
    ReachGame() = default;
    ReachGame(const ReachGame&) = delete;
    ReachGame& operator=(const ReachGame&) = delete;

    std::map<int, ReachObject> objects;
    std::map<int, ReachAction> actions;
    std::string startZone = "zone1";    // game.ini's initial_zone
    std::vector<int> initialActions;    // game.ini's initial_action
    std::vector<bool> walkableIds;      // by object id: the hero may walk on it

    std::vector<const ReachObject*> objectById;  // by object id: its entry of `objects`, or null

    // The object `id`, or null when it is not defined.
    const ReachObject* object(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < objectById.size() ? objectById[id] : nullptr;
    }
    // Tells whether the hero may walk on object `id`.
    bool walks(int id) const { return id >= 0 && static_cast<std::size_t>(id) < walkableIds.size() && walkableIds[id]; }
};

// The action ids of action list `list` that can run: every piece, as the player
// reads it (one is chosen at random, so each may), without -1.
std::vector<int> reachListIds(const std::string& list);

// Reads the objects and actions from the roots of objects.xml and actions.xml
// (each definition the last one of its id), and the start from game.ini's text,
// into `game` (which keeps pointers to its own objects, so it is filled in place).
void readReachGame(const CheckContext& check, xmlNode* objects, xmlNode* actions, const std::string& gameIni,
                   ReachGame& game);
