#include "clock.h"

#include <SDL_framerate.h>

#include <cstdlib>

#include "platform_state.h"

GameClock systemClock() {
    GameClock clock;
    clock.ticks = [] { return SDL_GetTicks(); };
    clock.waitFrame = [] { SDL_framerateDelay(&platformState().frameRateManager); };
    clock.delay = [](Uint32 milliseconds) { SDL_Delay(milliseconds); };
    clock.random = [] { return std::rand(); };
    return clock;
}

GameClock& gameClock() {
    static GameClock active = systemClock();
    return active;
}
