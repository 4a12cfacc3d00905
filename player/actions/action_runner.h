// Performing actions: action lists, object uses and delayed actions.
#pragma once

#include <optional>
#include <string>

// The cell an object use applies to; callers of useObject set it first.
struct ActionState {
    int useCellX = 0, useCellY = 0;
};

// Performs one action picked at random from `list` for cell (x, y) of `zone`.
void performActionList(const std::string& list, int x, int y, const std::optional<std::string>& zone);

// Uses the object in cell (useCellX, useCellY) as `user` (0 use key, -1 walking on, else an item id).
void useObject(int user);

// Performs every delayed action whose time has come, in slot order.
void runDelayedActions();
