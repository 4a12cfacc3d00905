// A "change" of one cell of a large current zone: the map in memory is changed,
// its saved map queued for the writer thread and the zone's sounds restarted
// around the hero. BM_ChangeLargeZone is what the game waits for;
// BM_ChangeLargeZoneOnDisk also waits until the saved map is on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "action_runner.h"
#include "command_table.h"
#include "later_writes.h"
#include "session_state.h"
#include "test_files.h"
#include "zone_loader.h"

namespace {

constexpr int kSide = 1000;

// Map text of a kSide x kSide zone with varied ids and a few triggers.
std::string largeZoneMap() {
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

// Loads the 1,000 x 1,000 zone "big" as the current zone of a game in `dir`.
void loadLargeZone(const ScratchDir& dir) {
    dir.write("game/zones/big.ini", "[general]\nwidth=1000\nheight=1000\nhero_x=500\nhero_y=500\n");
    dir.write("game/zones/big.map", largeZoneMap());
    std::filesystem::create_directories(dir.at("game/save"));
    session.GameDir = dir.at("game");
    session.objects.resize(120);
    loadZone("big", 0, 0, 0);
}

// One change command per iteration, turning the cell in the middle of the zone
// to object 7 and back, so that every iteration really changes the map; with
// `onDisk`, each iteration also waits for its saved map to be written.
void changeLargeZone(benchmark::State& state, bool onDisk) {
    ScratchDir dir;
    loadLargeZone(dir);
    const ActionCommand toSeven = readCommand("change", std::string("big.500,500"), std::string("7"));
    const ActionCommand toEight = readCommand("change", std::string("big.500,500"), std::string("8"));
    bool seven = true;
    for (auto _ : state) {
        executeCommand(seven ? toSeven : toEight, -1, -1, std::nullopt);
        if (onDisk) finishLaterWrites();
        seven = !seven;
        benchmark::DoNotOptimize(session.currentZone.cells.data());
    }
    finishLaterWrites();
    if (session.currentZone.cellAt(500, 500) != (seven ? 8 : 7)) state.SkipWithError("the change did not happen");
    if (!takeFailedLaterWrites().empty()) state.SkipWithError("the saved map was not written");
    session.objects.clear();
}

void BM_ChangeLargeZone(benchmark::State& state) { changeLargeZone(state, false); }
BENCHMARK(BM_ChangeLargeZone)->Unit(benchmark::kMillisecond);

void BM_ChangeLargeZoneOnDisk(benchmark::State& state) { changeLargeZone(state, true); }
BENCHMARK(BM_ChangeLargeZoneOnDisk)->Unit(benchmark::kMillisecond);

// The same change made the way it was made before: the map saved, then the
// whole zone loaded again from its files (for comparison).
void BM_ChangeLargeZoneByReload(benchmark::State& state) {
    ScratchDir dir;
    loadLargeZone(dir);
    bool seven = true;
    for (auto _ : state) {
        session.currentZone.setCell(500, 500, seven ? 7 : 8);
        saveZoneMap("big", WhichZone::Current);
        reloadCurrentZone();
        seven = !seven;
        benchmark::DoNotOptimize(session.currentZone.cells.data());
    }
    session.objects.clear();
}
BENCHMARK(BM_ChangeLargeZoneByReload)->Unit(benchmark::kMillisecond);

}  // namespace
