// Start-up of the demo game up to its first game frame, in process, on SDL's
// dummy video and audio drivers: SDL and the mixer, game.ini and the default use
// sound, the font, the display, the object catalogue, the first zone with its
// music and object sounds, the action catalogue with its sounds, then one frame.
// The logo and the demo's intro cutscene, which both wait for a key, are left
// out; the selector builder has its own benchmark (menuforge_bench.cpp).
// BM_StartSoundsDecodedAhead leaves out, besides, the decoding of the game's
// sounds that the player does on another thread while the logo waits for its key.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "frame.h"
#include "mixer_library.h"
#include "options.h"
#include "session_start.h"
#include "session_state.h"
#include "sounds_ahead.h"
#include "startup.h"
#include "test_files.h"
#include "xml_library.h"

namespace {

namespace fs = std::filesystem;

// A player's folder holding the font and a copy of the demo game; the working
// folder while it exists.
class DemoFolder {
public:
    DemoFolder() : previous_(fs::current_path()) {
        fs::create_directories(dir_.at("fonts"));
        fs::copy_file(QUON_BENCH_FONT, dir_.at("fonts/dejavusans.ttf"));
        fs::copy(std::string(QUON_BENCH_GAMES) + "/mossbrook", dir_.at("mossbrook"), fs::copy_options::recursive);
        fs::create_directories(dir_.at("mossbrook/save"));
        fs::current_path(dir_.path());
    }
    ~DemoFolder() { fs::current_path(previous_); }
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

private:
    ScratchDir dir_;
    fs::path previous_;
};

// SDL_mixer and libxml2, loaded before any benchmark runs (outside the
// functions counted): the player loads them while the logo is on screen, so a
// start does not count their loading.
[[maybe_unused]] const bool librariesLoadedByName = (mixer(), xml(), true);

// Starts the demo as the player does after the selector builder and shows its first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const DemoFolder folder;
    const char* args[] = {"quon-player", "-game", "mossbrook", "-nocontinue"};
    for (auto _ : state) {
        session = SessionState{};  // the command line is part of the session
        copyArguments(4, args);
        initPlayer();
        session.initialAction.reset();  // its cutscene waits for a key
        markLogoShown();                // as when one player starts another: no logo
        startSession();
        runFrame();
        state.PauseTiming();
        shutdownPlayer();
        session = SessionState{};
        state.ResumeTiming();
    }
}

// The same start with the game's sounds decoded ahead (untimed), as while the logo waits.
void BM_StartSoundsDecodedAhead(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const DemoFolder folder;
    const char* args[] = {"quon-player", "-game", "mossbrook", "-nocontinue"};
    for (auto _ : state) {
        session = SessionState{};
        copyArguments(4, args);
        initPlayer();
        state.PauseTiming();
        // As while the logo waits: the audio opened and the sounds decoded on their thread.
        openAudioBeside(gameSoundsToDecodeAhead());
        waitUntilDecodedAhead();
        state.ResumeTiming();
        session.initialAction.reset();
        markLogoShown();
        startSession();
        runFrame();
        state.PauseTiming();
        shutdownPlayer();
        session = SessionState{};
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartSoundsDecodedAhead)->Unit(benchmark::kMillisecond);
