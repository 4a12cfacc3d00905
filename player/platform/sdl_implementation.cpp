/*
 * Tells sdl12-compat from the classic SDL 1.2 by the linked library's version number.
 */
#include "sdl_implementation.h"

bool isSdl12CompatVersion(const SDL_version& version) {
    return version.major == 1 && version.minor == 2 && version.patch >= 50;
}

bool runsOnSdl12Compat() {
    const SDL_version* linked = SDL_Linked_Version();
    return linked && isSdl12CompatVersion(*linked);
}
