/*
 * Gathers frame timing, delays and random numbers behind one set of replaceable functions;
 * gameClock builds the SDL-backed set on first use and then shares it.
 */
#include "clock.h"

#include <SDL_framerate.h>

#include <cstdlib>

#include "session_state.h"

GameClock systemClock() {
    GameClock clock;
    clock.ticks = [] { return SDL_GetTicks(); };
    clock.waitFrame = [] { SDL_framerateDelay(&session.frameRateManager); };
    clock.delay = [](Uint32 milliseconds) { SDL_Delay(milliseconds); };
    clock.random = [] { return std::rand(); };
    return clock;
}

GameClock& gameClock() {
    static GameClock active = systemClock();
    return active;
}
