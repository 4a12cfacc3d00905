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

void startFrameTimer(FPSmanager& manager, Uint32 framesPerSecond) {
    SDL_initFramerate(&manager);
    SDL_setFramerate(&manager, framesPerSecond);
    // The first frame is due one period (and a millisecond) before now, so its
    // wait finds it late and starts the count from the moment it is presented.
    // The timer takes 0 for "not set": that value is stepped over.
    manager.baseticks -= static_cast<Uint32>(manager.rateticks) + 1u;
    if (manager.baseticks == 0) manager.baseticks -= 1u;
}

GameClock& gameClock() {
    static GameClock active = systemClock();
    return active;
}
