// The line at the bottom of a menu or dialog that tells its keys, with the keys
// and buttons actually bound: "Return: choose   Escape: back".
#pragma once

#include <string>
#include <vector>

#include "controls.h"

// One key of a hint: the input and what it does here.
struct KeyHint {
    Control control;
    std::string action;
};

// The name shown for what `control` is bound to: its first key (on the
// handheld its button), or its first joystick button ("button 7") without a key.
std::string boundInputName(const Controls& controls, Control control, bool handheld);

// The hint line: each "NAME: action", `between` apart (three spaces unless told).
std::string keyHintText(const Controls& controls, const std::vector<KeyHint>& hints, bool handheld,
                        const char* between = "   ");

// Draws the hint line for the bound controls at the bottom of the panel (one
// space apart when the usual spacing is too wide for it).
void drawKeyHint(const std::vector<KeyHint>& hints);

// The hint of a choice menu: the use key chooses, the menu key goes back (or `backAction`).
std::vector<KeyHint> choiceHints(const std::string& backAction = "back");
