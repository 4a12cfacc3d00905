// The calls the in-game menu makes into parts built elsewhere: the save slots'
// screen, the way back to the selector, the larger text and the speech. The
// game installs those it has; an unset call hides its menu entry (the slots,
// the selector) or does nothing beyond keeping the setting (the text, the speech).
#pragma once

#include <functional>

// The menu's calls into the layers above and beside it.
struct MenuHooks {
    // Shows the save slots' screen; unset: no "Save slots" entry.
    std::function<void()> showSaveSlots;
    // Leaves the game for the selector; unset: no "Back to the selector" entry.
    std::function<void()> backToSelector;
    // Opens the game's font at its own size or half as large again.
    std::function<void(bool large)> applyLargeText;
    // Turns text to speech on or off.
    std::function<void(bool on)> applySpeech;
};

// The calls in use.
MenuHooks& menuHooks();
