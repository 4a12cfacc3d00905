/*
 * Keeps the one shared set of zone-load calls, filled with do-nothing functions because calling an
 * unset std::function throws.
 */
#include "world_hooks.h"

WorldHooks defaultWorldHooks() {
    WorldHooks hooks;
    hooks.freeZoneSounds = [] {};
    hooks.startZoneMusic = [] {};
    hooks.addAmbientSound = [](const std::string&, int, int, int) {};
    hooks.startAmbientObjects = [] {};
    hooks.placeCamera = [] {};
    return hooks;
}

WorldHooks& worldHooks() {
    static WorldHooks hooks = defaultWorldHooks();
    return hooks;
}
