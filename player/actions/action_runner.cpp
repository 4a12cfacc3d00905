#include "action_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "action_hooks.h"
#include "action_list.h"
#include "action_state.h"
#include "audio_state.h"
#include "clock.h"
#include "command_table.h"
#include "data_message.h"
#include "game_hooks.h"
#include "input.h"
#include "log.h"
#include "object_catalogue.h"
#include "platform_state.h"
#include "sound.h"
#include "text.h"
#include "text_box.h"
#include "world_state.h"

namespace {

// A walk over the delayed actions fires at most this many, so an action that
// delays itself by 0 cannot hold the frame forever; the rest fire next frame.
constexpr int kMaxDelayedFiringsPerFrame = kDelayedActionSlots;

// Returns the action with this id, or none for an id the catalogue does not hold.
const ActionDef* actionFor(int id) {
    if (id < 0 || id >= actionState().actionCount || static_cast<size_t>(id) >= actionState().actions.size()) return nullptr;
    return &actionState().actions[static_cast<size_t>(id)];
}

// Plays the action's own sound, or the default use sound when it names none.
void playActionSound(const ActionDef& action) {
    if (action.soundName) {
        playSoundOnce(action.sound.get(), action.soundVolume);
    } else {
        playSoundOnce(audioState().defaultUseSound.get(), audioState().defaultUseVolume);
    }
}

// Shows the action's text boxes over a copy of the last composed frame, its
// description band taken off (the band's text would show through the boxes).
void showActionText(const ActionDef& action) {
    if (action.text.empty()) return;
    actionHooks().takeBandOffUnderText();
    if (platformState().gameSurface && platformState().snapshotSurface) {
        SDL_BlitSurface(platformState().gameSurface.get(), nullptr, platformState().snapshotSurface.get(), nullptr);
    }
    clearInput();
    for (const TextLine& line : action.text) {
        if (line.text) showTextBox(line.x, line.y, line.w, line.h, *line.text, line.speaker, line.smallSpeaker);
    }
    if (platformState().gameSurface) SDL_FillRect(platformState().gameSurface.get(), nullptr, 0);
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
    ActionState& run = actionState();
    if (run.actionDepth >= kMaxActionDepth) {
        dataWarning(place, formatText("nested %d deep: skipped", run.actionDepth));
        return;
    }
    if (run.actionDepth == 0) {
        run.performsLeft = kMaxNestedPerforms;
        run.savedGameDue = false;
    } else if (run.performsLeft <= 0) {
        // Logged once: the rest of this perform's nested actions are skipped quietly.
        if (run.performsLeft == 0) {
            dataWarning(place, formatText("more than %d nested actions at once: the rest are skipped", kMaxNestedPerforms));
        }
        run.performsLeft = -1;
        return;
    } else {
        --run.performsLeft;
    }
    ++run.actionDepth;
    playActionSound(*action);
    showActionText(*action);
    for (const ActionCommand& command : action->commands) executeCommand(command, x, y, zone);
    --run.actionDepth;
    // The saved game follows the maps at the end of the whole action, so that
    // what the action gave and took is stored with the cells it changed.
    if (run.actionDepth == 0 && run.savedGameDue) {
        run.savedGameDue = false;
        gameHooks().writeSavedGame();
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
    actionState().savedGameDue = true;
}

void useObject(int user) {
    debugLog("use object - user=%d", user);
    const ObjectDef& object = objectFor(worldState().currentZone.cellAt(worldState().useCellX, worldState().useCellY));
    for (const UseRule& rule : object.uses) {
        if (rule.user != user) continue;
        const std::string list = rule.actionList;
        const std::string zone = worldState().currentZone.name;
        performActionList(list, worldState().useCellX, worldState().useCellY, zone);
        return;
    }
    if (user >= 0) playSoundOnce(audioState().defaultUseSound.get(), audioState().defaultUseVolume);
}

void runDelayedActions() {
    auto& slots = worldState().delayedActions;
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
