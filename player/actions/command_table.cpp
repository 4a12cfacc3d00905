#include "command_table.h"

#include <algorithm>
#include <cstdint>

#include "action_hooks.h"
#include "action_list.h"
#include "action_runner.h"
#include "clock.h"
#include "game_hooks.h"
#include "log.h"
#include "text.h"
#include "world_state.h"
#include "zone_loader.h"

namespace {

// A whole-number attribute as the player reads it (textToInt), none where not given.
std::optional<int> number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return textToInt(text->c_str());
}

// Reads "change": from, to.
void readChange(ActionCommand& command) {
    command.arguments = ChangeArguments{command.param1, number(command.param2)};
}

// Reads "cutscene": image, transition, duration, allowskip.
void readCutscene(ActionCommand& command) {
    command.arguments = CutsceneArguments{command.param1, command.param2, command.param3, command.param4};
}

// Reads "changehero", "inventoryadd" and "inventorydel": id.
void readObject(ActionCommand& command) {
    command.arguments = ObjectArguments{number(command.param1)};
}

// Reads "teleport": zone, x, y, dir, action.
void readTeleport(ActionCommand& command) {
    command.arguments = TeleportArguments{command.param1, number(command.param2), number(command.param3),
                                          number(command.param4), command.param5};
}

// Reads "doaction": id (the action list), delay.
void readDoAction(ActionCommand& command) {
    command.arguments = DoActionArguments{command.param1, number(command.param2)};
}

// Reads "execl": exe.
void readExecl(ActionCommand& command) {
    command.arguments = ExeclArguments{command.param1};
}

// Sets a cell of the current zone, saves its map and restarts the zone around the hero.
void changeCurrentZone(const ActionCommand& command, const CellAddress& cell, int id) {
    Zone& zone = worldState().currentZone;
    if (!zone.contains(cell.x, cell.y)) {
        dataError(commandPlace(command),
                  formatText("change: %d,%d lies outside zone %s", cell.x, cell.y, zone.name.c_str()));
        return;
    }
    debugLog("changing %d,%d to %d", cell.x, cell.y, id);
    zone.setCell(cell.x, cell.y, id);
    saveAndRefreshCurrentZone();
    noteSavedGameDue();
}

// Sets a cell of another zone's map and saves it; the current zone stays as it is.
void changeOtherZone(const ActionCommand& command, const CellAddress& cell, int id) {
    debugLog("changing %d,%d in zone %s to %d", cell.x, cell.y, cell.zone.c_str(), id);
    loadOtherZoneMap(cell.zone);
    if (!worldState().otherZone.contains(cell.x, cell.y)) {
        dataError(commandPlace(command),
                  formatText("change: %d,%d lies outside zone %s", cell.x, cell.y, cell.zone.c_str()));
        return;
    }
    worldState().otherZone.setCell(cell.x, cell.y, id);
    saveZoneMap(cell.zone, WhichZone::Other);
    noteSavedGameDue();
}

// "change": sets the addressed cell to the object "to".
void runChange(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone) {
    const ChangeArguments& arguments = std::get<ChangeArguments>(command.arguments);
    if (!arguments.from || !arguments.to) {
        dataError(commandPlace(command), "change needs from and to");
        return;
    }
    CellAddress cell;
    if (!resolveCellAddress(*arguments.from, x, y, zone, cell, commandPlace(command))) return;
    if (cell.zone == worldState().currentZone.name) {
        changeCurrentZone(command, cell, *arguments.to);
    } else {
        changeOtherZone(command, cell, *arguments.to);
    }
}

// "cutscene": shows its picture with its transition and pause.
void runCutscene(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    const CutsceneArguments& arguments = std::get<CutsceneArguments>(command.arguments);
    actionHooks().playCutscene(arguments.image, arguments.transition, arguments.duration, arguments.allowSkip);
}

// Gives the id argument of an object command; none (with a line) when it is absent.
std::optional<int> objectId(const ActionCommand& command) {
    const std::optional<int> id = std::get<ObjectArguments>(command.arguments).id;
    if (!id) dataError(commandPlace(command), command.name + " needs id");
    return id;
}

// "changehero": the hero becomes the object.
void runChangeHero(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    if (const std::optional<int> id = objectId(command)) worldState().heroId = *id;
}

// "inventoryadd": the id goes into the first empty slot; a full inventory takes nothing.
void runInventoryAdd(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    const std::optional<int> id = objectId(command);
    if (!id) return;
    // Ids of 0 or less would read as an empty slot and cut the saved inventory short.
    if (*id <= 0) {
        dataWarning(commandPlace(command), formatText("inventoryadd: %d is no object", *id));
        return;
    }
    for (int& slot : worldState().inventory) {
        if (slot == 0) {
            slot = *id;
            return;
        }
    }
}

// "inventorydel": the first slot holding the id goes; later items move down.
void runInventoryDel(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    const std::optional<int> id = objectId(command);
    if (!id) return;
    auto& items = worldState().inventory;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] != *id) continue;
        for (size_t j = i; j + 1 < items.size(); ++j) items[j] = items[j + 1];
        items.back() = 0;
        return;
    }
}

// "teleport": asks the frame loop to move the hero into another zone.
void runTeleport(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    const TeleportArguments& arguments = std::get<TeleportArguments>(command.arguments);
    if (!arguments.zone || !arguments.x || !arguments.y) {
        dataError(commandPlace(command), "teleport needs zone, x and y");
        return;
    }
    debugLog("teleporting: %s %s %s", command.param1->c_str(), command.param2->c_str(), command.param3->c_str());
    const int dir = clampDirection(arguments.dir.value_or(worldState().heroDir));
    actionHooks().requestTeleport(*arguments.zone, *arguments.x, *arguments.y, dir, arguments.action);
}

// "doaction" with a delay: stores the list in the first free slot, due after the delay.
void delayAction(const std::string& list, int delayValue, int x, int y, const std::optional<std::string>& zone) {
    for (DelayedAction& slot : worldState().delayedActions) {
        if (slot.actionList) continue;
        // A negative delay counts as 0, and a due time is always above 0, so the slot fires and is saved.
        const long long delay = std::max(0, delayValue);
        const long long due = static_cast<long long>(gameClock().ticks()) + delay;
        slot.actionList = list;
        slot.due = static_cast<int>(std::clamp(due, 1LL, static_cast<long long>(INT32_MAX)));
        slot.x = x;
        slot.y = y;
        slot.zone = zone;
        return;
    }
}

// "doaction": performs the list now, or later with a delay argument.
void runDoAction(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone) {
    const DoActionArguments& arguments = std::get<DoActionArguments>(command.arguments);
    if (!arguments.list) {
        dataError(commandPlace(command), "doaction needs id");
        return;
    }
    if (arguments.delay) {
        delayAction(*arguments.list, *arguments.delay, x, y, zone);
    } else if (splitActionList(*arguments.list).empty()) {
        // Said here, where the list is written; performing it would do nothing else.
        dataWarning(commandPlace(command), "empty action list");
    } else {
        performActionList(*arguments.list, x, y, zone);
    }
}

// "execl": ends the player, starting it again on another game when the command line allows.
void runExecl(const ActionCommand& command, int, int, const std::optional<std::string>&) {
    gameHooks().exitGame(std::get<ExeclArguments>(command.arguments).exe);
}

// "endgame": the game is over; the player goes on to the selector or the game's title screen.
void runEndGame(const ActionCommand&, int, int, const std::optional<std::string>&) { gameHooks().endGame(); }

// Reads a command without attributes.
void readNothing(ActionCommand& command) { command.arguments = std::monostate{}; }

}  // namespace

const std::vector<CommandRow>& commandTable() {
    static const std::vector<CommandRow> table = {
        {"cutscene", {"image", "transition", "duration", "allowskip"}, readCutscene, runCutscene},
        {"execl", {"exe"}, readExecl, runExecl},
        {"changehero", {"id"}, readObject, runChangeHero},
        {"inventoryadd", {"id"}, readObject, runInventoryAdd},
        {"inventorydel", {"id"}, readObject, runInventoryDel},
        {"doaction", {"id", "delay"}, readDoAction, runDoAction},
        {"teleport", {"zone", "x", "y", "dir", "action"}, readTeleport, runTeleport},
        {"change", {"from", "to"}, readChange, runChange},
        {"endgame", {}, readNothing, runEndGame},
    };
    return table;
}

const CommandRow* findCommand(const std::string& name) {
    for (const CommandRow& row : commandTable()) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

ActionCommand readCommand(const std::string& name, const std::optional<std::string>& param1,
                          const std::optional<std::string>& param2, const std::optional<std::string>& param3,
                          const std::optional<std::string>& param4, const std::optional<std::string>& param5, int line,
                          int action) {
    ActionCommand command{name, param1, param2, param3, param4, param5, findCommand(name), {}, line, action};
    if (command.row) command.row->read(command);
    return command;
}

DataPlace commandPlace(const ActionCommand& command) {
    return DataPlace{"actions.xml", command.line, command.action};
}
