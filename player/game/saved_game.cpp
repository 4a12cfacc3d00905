#include "saved_game.h"

#include <cstdint>
#include <optional>

#include "clock.h"
#include "file_io.h"
#include "game_files.h"
#include "ini.h"
#include "log.h"
#include "pending_save.h"
#include "save_names.h"
#include "save_slots.h"
#include "session_state.h"
#include "text.h"

namespace {

// Writes group "general": the zone and the hero.
void writeHero() {
    iniWriteText("general", "zone", session.currentZone.name);
    iniWriteInt("general", "herox", session.heroX);
    iniWriteInt("general", "heroy", session.heroY);
    iniWriteInt("general", "hero_dir", session.heroDir);
    iniWriteInt("general", "hero_id", session.heroId);
}

// Writes the carried items up to the first empty slot.
void writeInventory() {
    for (int i = 0; i < kInventorySlots && session.inventory[i] > 0; ++i) {
        iniWriteInt("inventory", formatText("item%d", i), session.inventory[i]);
    }
}

// Writes the delayed actions up to the first slot that is not due, with the time still to wait.
void writeDelayedActions() {
    const Uint32 now = gameClock().ticks();
    for (int i = 0; i < kDelayedActionSlots && session.delayedActions[i].due > 0; ++i) {
        const DelayedAction& slot = session.delayedActions[i];
        iniWriteText("delayed_actions", formatText("action%d", i), slot.actionList.value_or(""));
        // A delayed action without a zone is written with an empty zone text.
        iniWriteText("delayed_actions", formatText("zone%d", i), slot.zone.value_or(""));
        iniWriteInt("delayed_actions", formatText("time%d", i), static_cast<int>(slot.due - static_cast<long long>(now)));
        iniWriteInt("delayed_actions", formatText("x%d", i), slot.x);
        iniWriteInt("delayed_actions", formatText("y%d", i), slot.y);
    }
}

// Restores the delayed actions until the first slot without a time.
void readDelayedActions() {
    const long long now = gameClock().ticks();
    for (int i = 0; i < kDelayedActionSlots; ++i) {
        const int wait = iniReadInt("delayed_actions", formatText("time%d", i), 0);
        if (wait == 0) break;
        DelayedAction& slot = session.delayedActions[i];
        // An action that was already overdue fires at once rather than never.
        const long long due = now + wait;
        slot.due = static_cast<int>(due < 1 ? 1 : (due > INT32_MAX ? INT32_MAX : due));
        slot.actionList = iniReadText("delayed_actions", formatText("action%d", i), "");
        std::string zone = iniReadText("delayed_actions", formatText("zone%d", i), "");
        if (zone.empty()) {
            slot.zone.reset();
        } else {
            slot.zone = std::move(zone);
        }
        slot.x = iniReadInt("delayed_actions", formatText("x%d", i), 0);
        slot.y = iniReadInt("delayed_actions", formatText("y%d", i), 0);
    }
}

}  // namespace

bool writeSavedGame() {
    // A document built from nothing, saved with the maps changed since the last
    // save as one commit: a failed write leaves the previous saved game, maps
    // and all, as it was.
    iniCreate(saveFileShownPath(session.GameDir, savedGameFileName()));
    writeHero();
    writeInventory();
    writeDelayedActions();
    std::string text;
    iniCloseToText(text);
    // The slot's zone, time played and date go in the same commit as the game they describe.
    if (!writeSaveFileLater(savedGameFileName(), [text] { return text; })) return false;
    const std::string info = slotInfoText(currentSlotInfo(session.currentZone.name));
    writeSaveFileLater(slotInfoFileName(), [info] { return info; });
    if (!commitPendingSave()) return false;
    debugLog("ini written");
    debugLog("sync done");
    return true;
}

bool savedGameExists() {
    return saveFileExists(savedGameFileName());
}

void restoreSavedGame() {
    // A file that cannot be read restores from nothing: every key takes its default.
    std::string text;
    readGameFile(saveFolderName(), savedGameFileName(), text);
    restoreSavedGameFromText(text, saveFileShownPath(session.GameDir, savedGameFileName()));
}

void restoreSavedGameFromText(const std::string& text, const std::string& path) {
    session.initialAction.reset();
    iniOpenText(text, path);
    session.heroX = iniReadInt("general", "herox", session.heroX);
    session.heroY = iniReadInt("general", "heroy", session.heroY);
    session.heroDir = clampDirection(iniReadInt("general", "hero_dir", session.heroDir));
    session.heroId = iniReadInt("general", "hero_id", session.heroId);
    session.startZone = iniReadText("general", "zone", "zone1");
    for (int i = 0; i < kInventorySlots; ++i) {
        session.inventory[i] = iniReadInt("inventory", formatText("item%d", i), 0);
    }
    readDelayedActions();
    iniClose();
}

void clearSaveDirectory() {
    clearSaveFolder();
}
