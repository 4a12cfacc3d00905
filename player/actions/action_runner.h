// Performing actions: action lists, object uses and delayed actions.
#pragma once

#include <optional>
#include <string>

#include "action_def.h"

// Nested "doaction" commands deeper than this are skipped, so an action that
// performs itself cannot exhaust the stack.
inline constexpr int kMaxActionDepth = 64;
// One action performed from the game (a use, a trigger, a delayed action) may
// perform at most this many nested actions, so actions that branch into
// several copies of themselves end in moments rather than never.
inline constexpr int kMaxNestedPerforms = 4096;

// Performs one action picked at random from `list` for cell (x, y) of `zone`.
void performActionList(const std::string& list, int x, int y, const std::optional<std::string>& zone);

// Uses the object in cell (useCellX, useCellY) as `user` (0 use key, -1 walking on, else an item id).
void useObject(int user);

// Performs every delayed action whose time has come, in slot order.
void runDelayedActions();

// Runs one command of an action for cell (x, y) of `zone` by its row of the
// command table (a command without one does nothing but say so).
void executeCommand(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone);

// Notes that a command saved a map: the saved game is written when the running
// top-level action ends, so that it follows the maps.
void noteSavedGameDue();
