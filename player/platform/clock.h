// The player's sense of time and chance, behind one seam: the real millisecond
// clock, frame pacing and random generator by default, and ones that tests set.
#pragma once

#include <functional>

#include <SDL.h>
#include <SDL_framerate.h>

// Time, pacing and chance used by the game logic.
struct GameClock {
    // Milliseconds since SDL was initialised.
    std::function<Uint32()> ticks;
    // Waits until the next frame is due (30 frames per second).
    std::function<void()> waitFrame;
    // Waits the given number of milliseconds.
    std::function<void(Uint32 milliseconds)> delay;
    // Returns a random number from 0 to RAND_MAX.
    std::function<int()> random;
};

// The real clock: SDL_GetTicks, the frame-rate manager and rand().
GameClock systemClock();

// The clock in use; tests overwrite its members.
GameClock& gameClock();

// Sets `manager` to `framesPerSecond` with its first frame due at once: the
// first wait for it returns straight away, the frames after it are paced from
// then (a fresh manager would hold the player's very first frame for a whole
// frame period after the timer was set).
void startFrameTimer(FPSmanager& manager, Uint32 framesPerSecond);
