// The real frame function on the demo's village: the hero standing at the
// zone's start, and walking right along the village path with the zone
// scrolling, at each of the sixteen pixel alignments of a step. Measure
// instructions with callgrind: QUON_BENCH_ITERATIONS=100 fixes the number of
// timed frames, and --toggle-collect='*benchFrame*' counts only those (the
// frames that set the scene up are left out).
#include <benchmark/benchmark.h>

#include <cstdlib>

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
void BM_FrameVillageWalking(benchmark::State& state) {
    if (!openDemoVillage(15, 23, 1)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int alignment = static_cast<int>(state.range(0));
    session.inputRight = 1;
    // Walks until the next frame draws step frame `alignment` (after the turn's wait).
    for (int guard = 0; guard < 64; ++guard) {
        if (session.heroMoving ? (session.stepFrame + 1) % 16 == alignment : alignment == 1) break;
        runFrame();
    }
    const WalkMoment before = takeMoment();
    for (auto _ : state) {
        benchFrame();
        state.PauseTiming();
        restoreMoment(before);
        state.ResumeTiming();
    }
    closeDemoVillage();
}
BENCHMARK(BM_FrameVillageWalking)->DenseRange(0, 15)->Apply(fixedIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
