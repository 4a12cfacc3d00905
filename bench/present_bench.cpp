// Presenting a 320 x 240 frame in a 960 x 720 window (factor 3) with a 32-bit
// video mode of SDL's dummy driver: the copy kept as the shown picture, the
// enlargement and the flip.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "present.h"
#include "session_state.h"

namespace {

// Sets a 32-bit 960 x 720 video mode and a patterned game surface in its format.
bool prepareWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    session = SessionState{};
    session.screenSurface = SDL_SetVideoMode(960, 720, 32, SDL_SWSURFACE);
    if (!session.screenSurface) return false;
    const SDL_PixelFormat* f = session.screenSurface->format;
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, f->Rmask, f->Gmask, f->Bmask, 0));
    if (!session.gameSurface) return false;
    auto* pixels = static_cast<Uint32*>(session.gameSurface->pixels);
    for (int i = 0; i < 320 * 240; ++i) pixels[i] = static_cast<Uint32>(i * 2654435761u) & 0xffffff;
    session.pictureScale = 3;
    session.pictureX = 0;
    session.pictureY = 0;
    return true;
}

// Presents frames without pacing, as the frame loop does after composing one.
void presentAtThreeTimes(benchmark::State& state) {
    if (!prepareWindow()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        presentFrame(0);
        benchmark::ClobberMemory();
    }
    session = SessionState{};
    SDL_Quit();
}

}  // namespace

BENCHMARK(presentAtThreeTimes)->Unit(benchmark::kMicrosecond);
