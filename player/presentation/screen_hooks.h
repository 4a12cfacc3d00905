// The calls the screens make into the layers above them: the inventory screen
// uses the chosen item through the actions. The game installs them at start-up,
// before anything runs (installGameHooks in the game's layer_hooks.h); until
// then each does nothing.
#pragma once

#include <functional>

// The screens' calls into the layers above.
struct ScreenHooks {
    // Uses the object in the cell of the use (the world's useCellX, useCellY) as
    // `user`: 0 the use key, -1 walking on, else an item id.
    std::function<void(int user)> useObject;
    // Takes the description band off gameSurface when it shows the game's frame
    // with it, before a panel is drawn over it: no band text under the panel's.
    std::function<void()> takeBandOffUnderPanel;
};

// The calls in use.
ScreenHooks& screenHooks();

// The defaults: each call does nothing.
ScreenHooks defaultScreenHooks();
