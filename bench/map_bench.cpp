// Loading a large map: the text of a 1000 x 1000 zone parsed into cells, and the
// whole zone load from files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "session_state.h"
#include "test_files.h"
#include "zone_loader.h"

namespace {

constexpr int kSide = 1000;

// Map text of a kSide x kSide zone with varied ids and a few triggers.
std::string largeMapText() {
    std::string text;
    text.reserve(static_cast<size_t>(kSide) * kSide * 4);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            text += std::to_string((row * 7 + column * 3) % 120);
            text += ',';
        }
        text += '\n';
    }
    for (int i = 0; i < 50; ++i) text += std::to_string(i) + ",3,1;2;3\n";
    return text;
}

void BM_ReadMapText(benchmark::State& state) {
    const std::string text = largeMapText();
    session.objects.resize(120);
    Zone zone;
    for (auto _ : state) {
        zone.width = kSide;
        zone.height = kSide;
        readMapText(text, zone, true, "bench.map");
        benchmark::DoNotOptimize(zone.cells.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadMapText)->Unit(benchmark::kMillisecond);

void BM_LoadZoneFromFiles(benchmark::State& state) {
    ScratchDir dir;
    const std::string text = largeMapText();
    dir.write("game/zones/big.ini", "[general]\nwidth=1000\nheight=1000\nhero_x=500\nhero_y=500\n");
    dir.write("game/zones/big.map", text);
    std::filesystem::create_directories(dir.at("game/save"));
    session.GameDir = dir.at("game");
    session.objects.resize(120);
    for (auto _ : state) {
        loadZone("big", 0, 0, 0);
        benchmark::DoNotOptimize(session.currentZone.cells.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadZoneFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
