// The player's sense of time and chance, behind one seam: the real millisecond
// clock, frame pacing and random generator by default, and ones that tests set.
#pragma once

#include <functional>

#include <SDL.h>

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
