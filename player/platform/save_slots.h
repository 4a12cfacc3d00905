// The three save slots of a game. Slot 1 is the save folder "save" of earlier
// versions, slots 2 and 3 are "save2" and "save3" beside it in the game's user
// folder; each is a save folder of its own that commits as one unit
// (save_journal.h). Beside save.ini each slot holds "slot.ini": the zone, the
// time played and the date of its last save, committed with it. The slot in
// use (the last used) is kept per game in "slots.ini" beside the slot folders.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

// The number of save slots of a game.
inline constexpr int kSaveSlotCount = 3;

// What a slot's slot.ini says about its last save.
struct SlotInfo {
    std::string zone;
    long long playedMs = 0;  // time played, by the session's clock
    std::string date;        // local date and time of the last save, "YYYY-MM-DD HH:MM"
};

// What a slot holds: no saved game, a saved game, or a slot.ini that cannot be read.
enum class SlotState { Empty, Saved, Damaged };

// A slot as the slot screen lists it.
struct SlotSummary {
    SlotState state = SlotState::Empty;
    SlotInfo info;
};

// The name of slot `slot`'s folder (1 to kSaveSlotCount): "save", "save2", "save3".
std::string slotFolderName(int slot);

// Tells whether `folder` names one of the slot folders.
bool isSlotFolderName(const std::string& folder);

// The name of a slot's information file: "slot.ini".
std::string slotInfoFileName();

// The name of the file that keeps the last used slot, beside the slot folders: "slots.ini".
std::string lastSlotFileName();

// The slot whose folder the save folder is now (1 when none was chosen).
int currentSaveSlot();

// Sends every later use of the save folder to slot `slot`: what is pending is
// committed to the slot in use first, then the new slot's folder is claimed
// (save_claim.h), kept as the last used, and its time played starts from what
// its slot.ini says.
void useSaveSlot(int slot);

// The text of slot.ini for `info`.
std::string slotInfoText(const SlotInfo& info);

// Reads slot.ini text; none when it is not a whole slot.ini.
std::optional<SlotInfo> parseSlotInfo(const std::string& text);

// What slot `slot` holds as its last commit left it. A slot with save.ini and no
// slot.ini (a save of an earlier version) is Saved with the zone of save.ini; a
// slot.ini that cannot be read gives one standard-error line naming it and
// Damaged, and nothing of the slot is removed.
SlotSummary slotSummary(int slot);

// Tells whether any slot holds a saved game.
bool anySlotSaved();

// The first slot that holds nothing, none when every slot holds something.
std::optional<int> firstEmptySlot();

// The last used slot as slots.ini keeps it; 1 when there is none, and 1 with
// one standard-error line naming the file when it cannot be read.
int lastUsedSlot();

// The slot Continue takes: the last used when it holds a saved game, else the
// first slot that does; none when no slot does.
std::optional<int> continueSlot();

// Writes slots.ini with `slot` as the last used through the atomic writer
// (nothing when it says so already, for slot 1 without slots.ini, or for a
// player that plays on another one's copy); false,
// with a standard-error line, when it cannot be written.
bool rememberLastSlot(int slot);

// Takes slot `to` into use (useSaveSlot) with a copy of the saved game of slot
// `from`, committed whole as one unit, and what `to` held besides removed;
// false, with nothing of `to` changed, when it cannot (or another player holds `to`).
bool copySlotIntoUse(int from, int to);

// The slot information of the slot in use as of now: `zone`, the time played
// (its slot.ini's time when it was taken into use plus the session's clock
// since) and today's date.
SlotInfo currentSlotInfo(const std::string& zone);

// Starts counting the time played of the slot in use from `playedMs` now.
void startSlotClock(long long playedMs);

// The clock of the dates slot.ini keeps: std::time by default; tests set it.
std::function<std::time_t()>& slotDateClock();

// The time played as the slot screen shows it: "H:MM".
std::string playedText(long long playedMs);
