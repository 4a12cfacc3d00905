// The real frame function on the demo's village: the hero standing at the
// zone's start, and walking right along the village path with the zone
// scrolling, at each of the sixteen pixel alignments of a step. Measure
// instructions with callgrind: QUON_BENCH_ITERATIONS=100 fixes the number of
// timed frames, and --toggle-collect='*benchFrame*' counts only those (the
// frames that set the scene up are left out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "demo_village.h"
#include "frame.h"

namespace {

// One timed frame; kept out of line so that callgrind can count it alone.
__attribute__((noinline)) void benchFrame() {
    runFrame();
}

// Runs a fixed number of iterations when QUON_BENCH_ITERATIONS is set.
void fixedIterations(benchmark::internal::Benchmark* bench) {
    if (const char* count = std::getenv("QUON_BENCH_ITERATIONS")) bench->Iterations(std::atoi(count));
}

// The fields a frame of walking changes, kept to run the same frame again.
struct WalkMoment {
    int scrollX, scrollY, heroScreenX, heroScreenY, heroX, heroY, heroDir, heroMoving, stepFrame, turnDelay;
    int labelScroll, labelScrollStep;
};

// Takes the walking fields from the session.
WalkMoment takeMoment() {
    return {session.scrollX,    session.scrollY, session.heroScreenX, session.heroScreenY,
            session.heroX,      session.heroY,   session.heroDir,     session.heroMoving,
            session.stepFrame,  session.turnDelay, session.labelScroll, session.labelScrollStep};
}

// Puts the walking fields back.
void restoreMoment(const WalkMoment& m) {
    session.scrollX = m.scrollX;
    session.scrollY = m.scrollY;
    session.heroScreenX = m.heroScreenX;
    session.heroScreenY = m.heroScreenY;
    session.heroX = m.heroX;
    session.heroY = m.heroY;
    session.heroDir = m.heroDir;
    session.heroMoving = m.heroMoving;
    session.stepFrame = m.stepFrame;
    session.turnDelay = m.turnDelay;
    session.labelScroll = m.labelScroll;
    session.labelScrollStep = m.labelScrollStep;
}

// Frames with the hero standing where the village starts him.
void BM_FrameVillageStanding(benchmark::State& state) {
    if (!openDemoVillage(0, 0, 0)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        benchFrame();
        benchmark::ClobberMemory();
    }
    closeDemoVillage();
}
BENCHMARK(BM_FrameVillageStanding)->Apply(fixedIterations)->Unit(benchmark::kMicrosecond);

// Frames with the hero walking right on the village path, each one drawn at
// step frame range(0), so the zone sits at that horizontal pixel alignment.
// The frames take turns among four cells of the walk, so that no frame shows
// what the one before it showed, as in a real walk.
void BM_FrameVillageWalking(benchmark::State& state) {
    if (!openDemoVillage(14, 23, 1)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int alignment = static_cast<int>(state.range(0));
    session.inputRight = 1;
    std::vector<WalkMoment> moments;
    // Walks on, keeping the moment before each frame that draws step frame `alignment`.
    for (int guard = 0; guard < 16 * 6 && moments.size() < 4; ++guard) {
        if (session.heroMoving ? (session.stepFrame + 1) % 16 == alignment : alignment == 1) {
            moments.push_back(takeMoment());
        }
        runFrame();
    }
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreMoment(moments[next]);
        next = (next + 1) % moments.size();
        state.ResumeTiming();
        benchFrame();
    }
    closeDemoVillage();
}
BENCHMARK(BM_FrameVillageWalking)->DenseRange(0, 15)->Apply(fixedIterations)->Unit(benchmark::kMicrosecond);

// Runs the benchmark's frames walking between columns 12 and 30 of the village
// path, then closes the village.
void walkToAndFro(benchmark::State& state) {
    for (auto _ : state) {
        if (session.heroX >= 30) session.inputRight = 0, session.inputLeft = 1;
        if (session.heroX <= 12) session.inputLeft = 0, session.inputRight = 1;
        benchFrame();
    }
    closeDemoVillage();
}

// Frames of a walk to and fro along the village path: every step frame, the
// zone layer remade as the view moves on, descriptions changing on the way.
void BM_FrameVillageWalkingOn(benchmark::State& state) {
    if (!openDemoVillage(12, 23, 1)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    walkToAndFro(state);
}
BENCHMARK(BM_FrameVillageWalkingOn)->Apply(fixedIterations)->Unit(benchmark::kMicrosecond);

// The same walk over a floor beneath every cell: grass (still, kept on the zone
// layer) and, under every seventeenth cell, water (animated: the frame draws
// those cells, floor and object, itself).
void BM_FrameVillageWalkingOnFloor(benchmark::State& state) {
    if (!openDemoVillage(12, 23, 1)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<int>& floor = session.currentZone.floor;
    floor.assign(session.currentZone.cells.size(), 1);
    for (size_t i = 0; i < floor.size(); i += 17) floor[i] = 20;
    walkToAndFro(state);
}
BENCHMARK(BM_FrameVillageWalkingOnFloor)->Apply(fixedIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
