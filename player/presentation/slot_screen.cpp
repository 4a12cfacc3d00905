#include "slot_screen.h"

#include <optional>
#include <vector>

#include "dialog_frame.h"
#include "game_hooks.h"
#include "log.h"
#include "screens.h"
#include "text.h"

namespace {

// The header of the slot list, of the slot list that asks which slot a new game replaces,
// the last choice of each list and the texts of one slot's choices.
constexpr const char* kSlotsHeader = "Save slots";
constexpr const char* kReplaceHeader = "Start the new game in which slot?";
constexpr const char* kSlotsBack = "Back";
constexpr const char* kSaveHere = "Save here";
constexpr const char* kLoadSlot = "Load this slot";

// The slot lines of all slots and "Back" after them.
std::vector<std::string> slotChoices() {
    std::vector<std::string> choices;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) choices.push_back(slotLine(slot, slotSummary(slot)));
    choices.push_back(kSlotsBack);
    return choices;
}

// Shows the slot list under `header`; the chosen slot, none for "Back".
std::optional<int> chooseSlot(const std::string& header) {
    const std::vector<std::string> choices = slotChoices();
    const int chosen = runChoiceDialog(header, choices, static_cast<int>(choices.size()));
    if (chosen > kSaveSlotCount) return std::nullopt;
    debugLog("slots: slot %d chosen", chosen);
    return chosen;
}

// Asks before the game in slot `slot` is replaced; true when the player agrees.
bool confirmReplace(int slot) {
    return runChoiceDialog(formatText("Replace the game in slot %d?", slot), {kConfirmNo, kConfirmYes}, 1) == 2;
}

// Takes slot `slot` for a new game: its files are deleted.
void startFreshIn(int slot) {
    useSaveSlot(slot);
    gameHooks().clearSavedGame();
    startSlotClock(0);
    debugLog("save removed");
    debugLog("slots: new game in slot %d", slot);
}

// Saves the current game into slot `slot`, asking first when it holds another game.
void saveInto(int slot, const SlotSummary& summary) {
    const int from = currentSaveSlot();
    if (slot != from && summary.state != SlotState::Empty && !confirmReplace(slot)) return;
    // The game as it is now is saved in its own slot first, then copied whole.
    gameHooks().writeSavedGame();
    if (slot != from) {
        const long long played = currentSlotInfo(std::string()).playedMs;
        if (!copySlotIntoUse(from, slot)) return;
        startSlotClock(played);
        gameHooks().writeSavedGame();
    }
    debugLog("slots: saved in slot %d", slot);
}

}  // namespace

std::string slotLine(int slot, const SlotSummary& summary) {
    switch (summary.state) {
        case SlotState::Empty: return formatText("Slot %d: empty", slot);
        case SlotState::Damaged: return formatText("Slot %d: damaged", slot);
        case SlotState::Saved: break;
    }
    std::string line = formatText("Slot %d: %s, %s", slot, summary.info.zone.c_str(),
                                  playedText(summary.info.playedMs).c_str());
    if (!summary.info.date.empty()) line += ", " + summary.info.date;
    return line;
}

void showSaveSlots() {
    // Over the snapshot of the game the menu took: not over the menu itself.
    const std::optional<int> slot = chooseSlot(kSlotsHeader);
    if (!slot) return;
    const SlotSummary summary = slotSummary(*slot);
    std::vector<std::string> choices{kSaveHere};
    if (summary.state == SlotState::Saved) choices.push_back(kLoadSlot);
    choices.push_back(kSlotsBack);
    const int back = static_cast<int>(choices.size());
    const std::string& choice = choices[runChoiceDialog(slotLine(*slot, summary), choices, back) - 1];
    if (choice == kSaveHere) {
        saveInto(*slot, summary);
    } else if (choice == kLoadSlot) {
        useSaveSlot(*slot);
        gameHooks().loadSavedGame();
        debugLog("slots: slot %d loaded", *slot);
    }
}

bool startNewGameInSlot() {
    if (const std::optional<int> empty = firstEmptySlot()) {
        startFreshIn(*empty);
        return true;
    }
    const std::optional<int> slot = chooseSlot(kReplaceHeader);
    if (!slot) return false;
    const int before = currentSaveSlot();
    useSaveSlot(*slot);
    if (confirmNewGame() == 1) {
        startSlotClock(0);
        return true;
    }
    useSaveSlot(before);
    return false;
}

bool chooseSlotFromTitle() {
    const std::optional<int> slot = chooseSlot(kSlotsHeader);
    if (!slot) return false;
    switch (slotSummary(*slot).state) {
        case SlotState::Saved: useSaveSlot(*slot); return true;
        case SlotState::Empty: startFreshIn(*slot); return true;
        case SlotState::Damaged: return false;  // its files stay for the player to look at
    }
    return false;
}
