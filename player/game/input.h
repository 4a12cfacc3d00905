// Keyboard and joystick events turned into the input flags, the handheld's
// volume buttons and TV picture shift, and a blocking wait for a key.
#pragma once

#include <SDL.h>

// Sets the seven input flags to 0 (the last hat position is kept).
void clearInput();

// Handles every pending event without waiting.
void pollInput();

// Applies one event to the input flags; a quit event ends the player.
void handleEvent(const SDL_Event& event);

// Waits for a key or joystick button press; a quit event ends the player.
void waitForKey();
