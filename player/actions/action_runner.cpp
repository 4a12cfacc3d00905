#include "action_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "action_list.h"
#include "clock.h"
#include "cutscene.h"
#include "exit.h"
#include "input.h"
#include "log.h"
#include "object_catalogue.h"
#include "saved_game.h"
#include "session_state.h"
#include "sound.h"
#include "teleport.h"
#include "text.h"
#include "text_box.h"
#include "zone_loader.h"

namespace {

// A walk over the delayed actions fires at most this many, so an action that
// delays itself by 0 cannot hold the frame forever; the rest fire next frame.
constexpr int kMaxDelayedFiringsPerFrame = kDelayedActionSlots;

// How deep performActionList is nested right now.
int actionDepth = 0;
// Nested performs still allowed within the running top-level perform.
int performsLeft = kMaxNestedPerforms;
// A map was saved during the running top-level perform, so the saved game follows it.
bool savedGameDue = false;

// Returns the action with this id, or none for an id the catalogue does not hold.
const ActionDef* actionFor(int id) {
    if (id < 0 || id >= session.actionCount || static_cast<size_t>(id) >= session.actions.size()) return nullptr;
    return &session.actions[static_cast<size_t>(id)];
}

// Plays the action's own sound, or the default use sound when it names none.
void playActionSound(const ActionDef& action) {
    if (action.soundName) {
        playSoundOnce(action.sound.get(), action.soundVolume);
    } else {
        playSoundOnce(session.defaultUseSound.get(), session.defaultUseVolume);
    }
}

// Shows the action's text boxes over a copy of the last composed frame.
void showActionText(const ActionDef& action) {
    if (action.text.empty()) return;
    if (session.gameSurface && session.snapshotSurface) {
        SDL_BlitSurface(session.gameSurface.get(), nullptr, session.snapshotSurface.get(), nullptr);
    }
    clearInput();
    for (const TextLine& line : action.text) {
        if (line.text) showTextBox(line.x, line.y, line.w, line.h, *line.text, line.speaker, line.smallSpeaker);
    }
    if (session.gameSurface) SDL_FillRect(session.gameSurface.get(), nullptr, 0);
}

// Sets a cell of the current zone, saves its map and restarts the zone around the hero.
void changeCurrentZone(const CellAddress& cell, int id) {
    Zone& zone = session.currentZone;
    if (!zone.contains(cell.x, cell.y)) {
        debugLog("change: %d,%d lies outside zone %s", cell.x, cell.y, zone.name.c_str());
        return;
    }
    debugLog("changing %d,%d to %d", cell.x, cell.y, id);
    zone.setCell(cell.x, cell.y, id);
    saveAndRefreshCurrentZone();
    savedGameDue = true;
}

// Sets a cell of another zone's map and saves it; the current zone stays as it is.
void changeOtherZone(const CellAddress& cell, int id) {
    debugLog("changing %d,%d in zone %s to %d", cell.x, cell.y, cell.zone.c_str(), id);
    loadOtherZoneMap(cell.zone);
    if (!session.otherZone.contains(cell.x, cell.y)) {
        debugLog("change: %d,%d lies outside zone %s", cell.x, cell.y, cell.zone.c_str());
        return;
    }
    session.otherZone.setCell(cell.x, cell.y, id);
    saveZoneMap(cell.zone, WhichZone::Other);
    savedGameDue = true;
}

// "change": sets the addressed cell to the object "to".
void runChange(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone) {
    if (!command.param1 || !command.param2) {
        debugLog("change needs from and to");
        return;
    }
    CellAddress cell;
    if (!resolveCellAddress(*command.param1, x, y, zone, cell)) return;
    const int id = textToInt(command.param2->c_str());
    if (cell.zone == session.currentZone.name) {
        changeCurrentZone(cell, id);
    } else {
        changeOtherZone(cell, id);
    }
}

// "inventoryadd": the id goes into the first empty slot; a full inventory takes nothing.
void addToInventory(int id) {
    // Ids of 0 or less would read as an empty slot and cut the saved inventory short.
    if (id <= 0) {
        debugLog("inventoryadd: %d is no object", id);
        return;
    }
    for (int& slot : session.inventory) {
        if (slot == 0) {
            slot = id;
            return;
        }
    }
}

// "inventorydel": the first slot holding the id goes; later items move down.
void removeFromInventory(int id) {
    auto& items = session.inventory;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] != id) continue;
        for (size_t j = i; j + 1 < items.size(); ++j) items[j] = items[j + 1];
        items.back() = 0;
        return;
    }
}

// "teleport": asks the frame loop to move the hero into another zone.
void runTeleport(const ActionCommand& command) {
    if (!command.param1 || !command.param2 || !command.param3) {
        debugLog("teleport needs zone, x and y");
        return;
    }
    debugLog("teleporting: %s %s %s", command.param1->c_str(), command.param2->c_str(), command.param3->c_str());
    const int dir = clampDirection(command.param4 ? textToInt(command.param4->c_str()) : session.heroDir);
    requestTeleport(*command.param1, textToInt(command.param2->c_str()), textToInt(command.param3->c_str()), dir,
                    command.param5);
}

// "doaction" with a delay: stores the list in the first free slot, due after the delay.
void delayAction(const std::string& list, const std::string& delayText, int x, int y,
                 const std::optional<std::string>& zone) {
    for (DelayedAction& slot : session.delayedActions) {
        if (slot.actionList) continue;
        // A negative delay counts as 0, and a due time is always above 0, so the slot fires and is saved.
        const long long delay = std::max(0, textToInt(delayText.c_str()));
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
    if (!command.param1) {
        debugLog("doaction needs id");
        return;
    }
    if (command.param2) {
        delayAction(*command.param1, *command.param2, x, y, zone);
    } else {
        performActionList(*command.param1, x, y, zone);
    }
}

// Reads a required id argument; false (with a debug line) when it is absent.
bool readId(const ActionCommand& command, int& id) {
    if (!command.param1) {
        debugLog("%s needs id", command.name.c_str());
        return false;
    }
    id = textToInt(command.param1->c_str());
    return true;
}

}  // namespace

void performActionList(const std::string& list, int x, int y, const std::optional<std::string>& zone) {
    const std::vector<std::string> ids = splitActionList(list);
    if (ids.empty()) {
        debugLog("empty action list");
        return;
    }
    const int index = static_cast<int>(static_cast<unsigned>(gameClock().random()) % ids.size());
    const int id = textToInt(ids[static_cast<size_t>(index)].c_str());
    debugLog("performing action: %d %d %d", id, index, static_cast<int>(ids.size()));
    if (id == -1) return;
    const ActionDef* action = actionFor(id);
    if (!action) {
        debugLog("no action %d", id);
        return;
    }
    if (actionDepth >= kMaxActionDepth) {
        debugLog("action %d nested %d deep: skipped", id, actionDepth);
        return;
    }
    if (actionDepth == 0) {
        performsLeft = kMaxNestedPerforms;
        savedGameDue = false;
    } else if (performsLeft <= 0) {
        // Logged once: the rest of this perform's nested actions are skipped quietly.
        if (performsLeft == 0) {
            debugLog("action %d: more than %d nested actions at once: the rest are skipped", id, kMaxNestedPerforms);
        }
        performsLeft = -1;
        return;
    } else {
        --performsLeft;
    }
    ++actionDepth;
    playActionSound(*action);
    showActionText(*action);
    for (const ActionCommand& command : action->commands) executeCommand(command, x, y, zone);
    --actionDepth;
    // The saved game follows the maps at the end of the whole action, so that
    // what the action gave and took is stored with the cells it changed.
    if (actionDepth == 0 && savedGameDue) {
        savedGameDue = false;
        writeSavedGame();
    }
}

void executeCommand(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone) {
    int id = 0;
    if (command.name == "change") {
        runChange(command, x, y, zone);
    } else if (command.name == "cutscene") {
        playCutscene(command.param1, command.param2, command.param3, command.param4);
    } else if (command.name == "changehero") {
        if (readId(command, id)) session.heroId = id;
    } else if (command.name == "inventoryadd") {
        if (readId(command, id)) addToInventory(id);
    } else if (command.name == "inventorydel") {
        if (readId(command, id)) removeFromInventory(id);
    } else if (command.name == "teleport") {
        runTeleport(command);
    } else if (command.name == "doaction") {
        runDoAction(command, x, y, zone);
    } else if (command.name == "execl") {
        exitGame(command.param1);
    } else {
        debugLog("failed to execute unknown command %s", command.name.c_str());
    }
}

void useObject(int user) {
    debugLog("use object - user=%d", user);
    const ObjectDef& object = objectFor(session.currentZone.cellAt(session.useCellX, session.useCellY));
    for (const UseRule& rule : object.uses) {
        if (rule.user != user) continue;
        const std::string list = rule.actionList;
        const std::string zone = session.currentZone.name;
        performActionList(list, session.useCellX, session.useCellY, zone);
        return;
    }
    if (user >= 0) playSoundOnce(session.defaultUseSound.get(), session.defaultUseVolume);
}

void runDelayedActions() {
    auto& slots = session.delayedActions;
    int fired = 0;
    size_t i = 0;
    while (i < slots.size() && fired < kMaxDelayedFiringsPerFrame) {
        const DelayedAction& slot = slots[i];
        const bool due = slot.actionList && slot.due > 0 &&
                         static_cast<Uint32>(gameClock().ticks()) >= static_cast<Uint32>(slot.due);
        if (!due) {
            ++i;
            continue;
        }
        DelayedAction taken = std::move(slots[i]);
        for (size_t j = i; j + 1 < slots.size(); ++j) slots[j] = std::move(slots[j + 1]);
        slots.back() = DelayedAction{};
        ++fired;
        performActionList(*taken.actionList, taken.x, taken.y, taken.zone);
    }
}
