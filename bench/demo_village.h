// The demo game's village set up for frame benchmarks: SDL's dummy video at
// 320 x 240 x 32, the game's configuration, font, objects and the "village"
// zone loaded as the player loads them, and a clock that never waits.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "clock.h"
#include "game_config.h"
#include "object_catalogue.h"
#include "session_state.h"
#include "zone_loader.h"

// Opens the display surfaces and loads the village with the hero at (column,
// row) facing `facingPlusOne` - 1 (0, 0, 0: the zone's own start); false when SDL can't.
inline bool openDemoVillage(int column, int row, int facingPlusOne) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    session = SessionState{};
    gameClock() = systemClock();
    gameClock().waitFrame = [] {};
    gameClock().ticks = [] { return Uint32{1000}; };
    session.screenSurface = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    if (!session.screenSurface) return false;
    const SDL_PixelFormat* f = session.screenSurface->format;
    for (SurfacePtr* surface : {&session.gameSurface, &session.fadeSurface, &session.snapshotSurface}) {
        surface->reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, f->Rmask, f->Gmask, f->Bmask, 0));
        if (!*surface) return false;
    }
    SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, SDL_ALPHA_TRANSPARENT);
    session.pictureScale = 1;
    session.GameDir = std::string(QUON_GAMES_DIR) + "/mossbrook";
    readGameConfig();
    if (!TTF_WasInit()) TTF_Init();
    session.gameFont.reset(TTF_OpenFont(QUON_BENCH_FONT, session.fontSize));
    loadObjectCatalogue();
    loadZone("village", column, row, facingPlusOne);
    return true;
}

// Releases what openDemoVillage opened.
inline void closeDemoVillage() {
    session = SessionState{};
    gameClock() = systemClock();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}
