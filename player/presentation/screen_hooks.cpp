/*
 * Holds one shared set of calls that starts out with functions doing nothing, so they can be
 * called before others are installed.
 */
#include "screen_hooks.h"

ScreenHooks defaultScreenHooks() {
    ScreenHooks hooks;
    hooks.useObject = [](int) {};
    hooks.takeBandOffUnderPanel = [] {};
    return hooks;
}

ScreenHooks& screenHooks() {
    static ScreenHooks hooks = defaultScreenHooks();
    return hooks;
}
