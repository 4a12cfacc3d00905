#include "screen_hooks.h"

ScreenHooks defaultScreenHooks() {
    ScreenHooks hooks;
    hooks.useObject = [](int) {};
    return hooks;
}

ScreenHooks& screenHooks() {
    static ScreenHooks hooks = defaultScreenHooks();
    return hooks;
}
