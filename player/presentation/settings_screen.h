// The settings the in-game menu offers: music and sound volume, the window's
// scale and fullscreen (desktop), the keys and buttons (desktop), a larger text
// and text to speech. Each change applies at once and is written to the
// preferences file (controls.ini for the keys).
#pragma once

#include "controls.h"
#include "input.h"
#include "preferences.h"

// Puts in effect what differs between `now` and `before` (the defaults at
// start-up, `atStart`, where the volumes and the speech are always set and
// "-scale" on the command line wins over the window scale).
void applyPreferences(const Preferences& now, const Preferences& before, bool atStart);

// Shows the settings until the user goes back.
void showSettings();

// Shows the inputs with their keys and buttons; choosing one binds the next key or button pressed.
void showControlsScreen();

// Binds a pressed key (or joystick button, for an input that takes buttons) to
// `control` alone, in place of what it had; false when nothing changed.
bool bindPressed(Controls& controls, Control control, const BindingPress& press);
