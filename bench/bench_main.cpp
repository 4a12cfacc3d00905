// The player's benchmarks' entry point: the game's hooks are installed in the
// layers under it, as the player's start-up does, before any benchmark runs.
#include <benchmark/benchmark.h>

#include "layer_hooks.h"

int main(int argc, char** argv) {
    installGameHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
