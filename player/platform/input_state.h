// The input flags of the running player: set by the keyboard and joystick
// events (input.h), read by the hero, the dialogs and the screens. Part of the
// one session record, reached through inputState().
#pragma once

#include <map>
#include <vector>

#include <SDL.h>

#include "controls.h"

// The input flags set by events and read by the hero logic, dialogs and screens.
struct InputState {
    int inputUp = 0, inputDown = 0, inputLeft = 0, inputRight = 0;
    int inputUse = 0;
    int inputInventory = 0;
    int inputMenu = 0;
    int inputGameMenu = 0;  // the in-game menu requested (its own key, a pad's Start)
    Uint8 previousHat = 0;  // last hat position seen, for release detection
    // The keys and buttons held down, each with the inputs its press set, so its
    // release clears those (an input stays while another of its keys is held).
    std::map<int, std::vector<Control>> heldSources;
    // The reload key was pressed with "-debug": the frame loop reads the game's
    // files again at its next safe point (see reload.h).
    bool reloadRequested = false;
};

// The input fields of the running player's session.
InputState& inputState();
