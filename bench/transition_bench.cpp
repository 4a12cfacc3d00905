// The CPU a transition takes while it runs on the real clock and frame timer:
// each named transition, and the logo's fade-in, from start to end on a
// 960 x 720 video mode of SDL's dummy driver (frames enlarged three times, as
// the desktop presents them). Reported: the share of a core the process used
// (user + system time over the time that passed) and the frames presented per second.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_framerate.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "clock.h"
#include "screens.h"
#include "session_state.h"
#include "transitions.h"

namespace {

// Sets the video mode, a patterned game surface and the frame timer at 30 frames a second.
bool prepareScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return false;
    session = SessionState{};
    gameClock() = systemClock();
    session.screenSurface = SDL_SetVideoMode(960, 720, 32, SDL_SWSURFACE);
    if (!session.screenSurface) return false;
    const SDL_PixelFormat* f = session.screenSurface->format;
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, f->Rmask, f->Gmask, f->Bmask, 0));
    if (!session.gameSurface) return false;
    session.pictureScale = 3;
    SDL_initFramerate(&session.frameRateManager);
    SDL_setFramerate(&session.frameRateManager, 30);
    return true;
}

// A picture of gameSurface's size and format filled with a pattern of `seed`.
SurfacePtr patternPicture(Uint32 seed) {
    const SDL_PixelFormat* f = session.gameSurface->format;
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, f->Rmask, f->Gmask, f->Bmask, 0));
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < 320 * 240; ++i) pixels[i] = static_cast<Uint32>((i + seed) * 2654435761u) & 0xffffff;
    return picture;
}

// Seconds of CPU the process has used.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the transition `name` ("logo": the logo screen, a key already waiting) once per iteration.
void BM_TransitionCpu(benchmark::State& state, const std::string& name) {
    if (!prepareScreen()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int presents = 0;
    frameObserver() = [&presents] { presents += 1; };
    const SurfacePtr old = patternPicture(1);
    const SurfacePtr next = patternPicture(7);
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        SDL_BlitSurface(old.get(), nullptr, session.gameSurface.get(), nullptr);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        if (name == "logo") {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&key);
            showLogoScreen();
        } else {
            runTransition(name, next.get());
        }
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["core_pct"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
    state.counters["presents_per_s"] = wall > 0.0 ? presents / wall : 0.0;
    frameObserver() = nullptr;
    session = SessionState{};
    SDL_Quit();
}

}  // namespace

// One run of each: a transition lasts one or two seconds.
#define QUON_TRANSITION_BENCH(name) \
    BENCHMARK_CAPTURE(BM_TransitionCpu, name, std::string(#name))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond)
QUON_TRANSITION_BENCH(fade);
QUON_TRANSITION_BENCH(xfade);
QUON_TRANSITION_BENCH(wipeleft);
QUON_TRANSITION_BENCH(slideup);
QUON_TRANSITION_BENCH(pxwipe);
QUON_TRANSITION_BENCH(logo);
