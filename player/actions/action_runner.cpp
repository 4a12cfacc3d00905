#include "action_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "action_list.h"
#include "clock.h"
#include "command_table.h"
#include "data_message.h"
#include "input.h"
#include "log.h"
#include "object_catalogue.h"
#include "saved_game.h"
#include "session_state.h"
#include "sound.h"
#include "text.h"
#include "text_box.h"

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
        dataError(DataPlace{"actions.xml", 0, id}, "not defined: nothing is done");
        return;
    }
    const DataPlace place{"actions.xml", action->line, id};
    if (actionDepth >= kMaxActionDepth) {
        dataWarning(place, formatText("nested %d deep: skipped", actionDepth));
        return;
    }
    if (actionDepth == 0) {
        performsLeft = kMaxNestedPerforms;
        savedGameDue = false;
    } else if (performsLeft <= 0) {
        // Logged once: the rest of this perform's nested actions are skipped quietly.
        if (performsLeft == 0) {
            dataWarning(place, formatText("more than %d nested actions at once: the rest are skipped", kMaxNestedPerforms));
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
    if (command.row) {
        command.row->run(command, x, y, zone);
    } else {
        debugLog("failed to execute unknown command %s", command.name.c_str());
    }
}

void noteSavedGameDue() {
    savedGameDue = true;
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
