// The save slot screen: the three slots of the game with their zone, time
// played and date, from the title screen (to continue or start a game in a
// slot) and from the game (to save the current game into a slot or load one).
#pragma once

#include <string>

#include "save_slots.h"

// The line the slot screen shows for slot `slot`: "Slot 2: forest, 1:05, 2027-01-03 10:12",
// "Slot 2: empty" or "Slot 2: damaged".
std::string slotLine(int slot, const SlotSummary& summary);

// From the game menu, over the snapshot it took: lists the slots; a chosen one is saved into (asking before
// replacing another slot's game) or loaded. Returns when the player goes back
// or the chosen action is done.
void showSaveSlots();

// From the title screen's "New game": takes the first empty slot, or asks which
// to replace and confirms it; true when a slot was taken and cleared for a new game.
bool startNewGameInSlot();

// From the title screen's slot list: a saved slot is continued, an empty one
// starts a new game; true when a slot was taken.
bool chooseSlotFromTitle();
