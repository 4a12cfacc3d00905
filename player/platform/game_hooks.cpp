/*
 * Fills every hook with a callable default, since calling an empty std::function would throw.
 */
#include "game_hooks.h"

#include <cstdlib>

GameHooks defaultGameHooks() {
    GameHooks hooks;
    hooks.exitGame = [](const std::optional<std::string>&) { std::exit(0); };
    hooks.returnToSelector = [] { std::exit(0); };
    hooks.quitPlayer = [] { std::exit(0); };
    hooks.endGame = [] { std::exit(0); };
    hooks.writeSavedGame = [] { return false; };
    hooks.clearSavedGame = [] {};
    hooks.loadSavedGame = [] {};
    hooks.stepHardwareVolume = [](int) {};
    return hooks;
}

GameHooks& gameHooks() {
    // Built on the first call; assignments through the returned reference reach every later
    // caller.
    static GameHooks hooks = defaultGameHooks();
    return hooks;
}
