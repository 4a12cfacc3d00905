// menuforge's scan of 1,000 installed games and the writing of the selector
// game, in process: the first run writes the selector, each measured run finds
// it already right.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "menuforge.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 1000;

// Installs kGames games, each with a game.ini and every tenth with an icon, and
// the selector's own game.ini.
void installGames(const ScratchDir& dir) {
    dir.write("selector/game.ini", "[general]\ngame_name=\"Game selector\"\ngame_author=menuforge\n");
    for (int i = 0; i < kGames; ++i) {
        const std::string folder = "game" + std::to_string(i);
        dir.write(folder + "/game.ini", "; a game\n[general]\ngame_name = \"Game number " + std::to_string(i) +
                                            "\"\ngame_author = \"Author " + std::to_string(i % 37) +
                                            "\"\ninitial_zone = \"start\"\nfont_size = 12\n\n[sound]\n"
                                            "default_use_sound = \"use.ogg\"\n");
        if (i % 10 == 0) dir.write(folder + "/images/icon", std::string(512, static_cast<char>(i)));
    }
}

// Scans the games and writes (or keeps) the selector, as at every start of the player.
void BM_MenuforgeThousandGames(benchmark::State& state) {
    ScratchDir dir;
    installGames(dir);
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    if (buildSelector() != 0) state.SkipWithError("menuforge failed");
    for (auto _ : state) benchmark::DoNotOptimize(buildSelector());
    fs::current_path(previous);
}

}  // namespace

BENCHMARK(BM_MenuforgeThousandGames)->Unit(benchmark::kMillisecond);
