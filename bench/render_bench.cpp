// Composing a frame (fill, drawZone, drawBorders) of a 320 x 240 area over a
// zone that just fills it and over a 2000 x 2000 zone. Only the visible cells
// and the six rows below them are visited, so both cost about the same.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "render.h"
#include "session_state.h"

namespace {

// A 32-bit image w x h of the game surface's format, filled with `colour`.
SurfacePtr solidImage(int w, int h, Uint32 colour) {
    SurfacePtr image(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(image.get(), nullptr, colour);
    return image;
}

// Sets up the session: a 320 x 240 game surface, a 4-frame 16-pixel-high object,
// a 16 x 48 tree on every seventh cell, a 64 x 96 hero, and a zone of w x h cells
// with the camera placed on the hero in its middle.
void prepareSession(int w, int h) {
    session = SessionState{};
    session.gameSurface = solidImage(320, 240, 0);
    session.objects.resize(4);
    session.objects[1].image = solidImage(64, 16, 0x336633);
    session.objects[2].image = solidImage(16, 48, 0x225522);
    session.objects[3].image = solidImage(64, 96, 0xcc8844);
    session.heroId = 3;
    Zone& zone = session.currentZone;
    zone.width = w;
    zone.height = h;
    zone.cells.assign(static_cast<size_t>(w) * h, 1);
    for (size_t i = 0; i < zone.cells.size(); i += 7) zone.cells[i] = 2;
    session.heroX = w / 2;
    session.heroY = h / 2;
    placeCamera();
}

// Composes frames as the frame loop does, advancing the animation between them.
void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);
        drawZone();
        drawBorders();
        session.animationCounter = (session.animationCounter + 1) % 30;
        benchmark::ClobberMemory();
    }
    session = SessionState{};
}

// Frames over a zone of range(0) x range(1) cells, the camera placed by placeCamera.
void composeFrames(benchmark::State& state) {
    prepareSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    runFrames(state);
}

// The same with the camera moved to a cell boundary, so that the large zone shows
// exactly 20 x 15 cells like the small one and only the zone's size differs.
void composeAlignedFrames(benchmark::State& state) {
    prepareSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    session.scrollX -= session.scrollX % 16;
    session.scrollY -= session.scrollY % 16;
    runFrames(state);
}

}  // namespace

BENCHMARK(composeFrames)->Args({20, 15})->Args({2000, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK(composeAlignedFrames)->Args({20, 15})->Args({2000, 2000})->Unit(benchmark::kMicrosecond);
