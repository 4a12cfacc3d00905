// The game's answers to the calls the layers under it make upward (game_hooks.h,
// world_hooks.h, screen_hooks.h, action_hooks.h): each layer names the calls it
// needs, the game installs its own functions for them here.
#pragma once

// Installs the game's functions in every layer's hooks and points the INI layer
// at the session's record of its open file; start-up calls it before anything
// runs, and a test that drives the layers calls it in its set-up.
void installGameHooks();
