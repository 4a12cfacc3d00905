// Keyboard and joystick events turned into the input flags (input_state.h)
// through the bound keys and buttons (the controls of platform_state.h), the
// window's keys (fullscreen, screenshot) and resizing, the reload key of
// "-debug" (a request the frame loop carries out), the handheld's volume buttons
// (through the game's hooks, game_hooks.h) and TV picture shift, and a blocking
// wait for a key. A quit event ends the player through the game's exitGame hook.
#pragma once

#include <SDL.h>

#include <functional>

// Sets the input flags to 0 (the last hat position is kept).
void clearInput();

// Handles every pending event without waiting.
void pollInput();

// Applies one event to the input flags and the window; a quit event ends the player.
void handleEvent(const SDL_Event& event);

// Waits for a key or joystick button press; a quit event ends the player. The
// window's keys (the fullscreen and screenshot keys, Alt+Return), the reload key
// with "-debug" and a resized window are handled on the way and do not end the wait.
void waitForKey();

// A key or joystick button pressed to be bound to an input.
struct BindingPress {
    bool isKey = true;
    SDLKey key = SDLK_UNKNOWN;
    int button = 0;
};

// Waits for the next key or joystick button press and returns it without
// touching the input flags or running the window's keys; a quit event ends the player.
BindingPress waitForBindingPress();

// How often a wait with a hint looks for a key, in milliseconds of the game clock.
inline constexpr Uint32 kKeyPollMs = 10;

// Waits like waitForKey; in a live sitting, when no key has come within
// `hintAfterMs` of the game clock, calls `showHint` once and waits on.
void waitForKeyWithHint(Uint32 hintAfterMs, const std::function<void()>& showHint);

// The window calls the events make; tests replace them to count the calls.
struct WindowCalls {
    std::function<void()> toggleFullscreen;
    std::function<void()> saveScreenshot;
    std::function<void(int width, int height)> resizeWindow;
};

// The calls in use; the window's own unless a test replaced them.
WindowCalls& windowCalls();

// Puts the window's own calls back.
void resetWindowCalls();
