// Which library provides SDL 1.2: the classic one or sdl12-compat (SDL 1.2's
// interface on SDL2), for the few places where the two behave differently.
#pragma once

#include <SDL.h>

// Tells whether `version` is one that sdl12-compat reports: it numbers its
// releases from 1.2.50 on, above every release of the classic library.
bool isSdl12CompatVersion(const SDL_version& version);

// Tells whether the SDL library loaded at run time is sdl12-compat.
bool runsOnSdl12Compat();
