// A menu of several lines over the last composed frame: a header, one entry a
// line, the keys at the bottom. Up and down move (wrapping), the use key
// chooses, left and right change an entry's value, and the menu key (Escape,
// a pad's Back) or the game menu's key goes back one step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "key_hint.h"

// What choosing an entry does to its menu.
enum class MenuStep { kStay, kClose };

// One line of a list menu.
struct MenuEntry {
    std::string label;
    std::function<MenuStep()> choose;      // the use key on it
    std::function<void(int step)> adjust;  // left (-1) and right (+1); none for a plain entry
};

// Builds a menu's entries anew for each pass, so that changed values show.
using MenuEntries = std::function<std::vector<MenuEntry>()>;

// Returns the selection (0 .. count - 1) after one pass's up and down presses, wrapping.
int moveMenuSelection(int selection, int count, bool up, bool down);

// Runs the menu until an entry closes it or the user goes back.
void runListMenu(const std::string& header, const MenuEntries& entries, const std::vector<KeyHint>& hints);
