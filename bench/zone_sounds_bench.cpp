// The sounds of a zone of the demo started as its load starts them: the
// village's zone-wide ambient sound (birds.ogg) and two object loops
// (fountain.ogg, purr.ogg), on SDL's dummy audio driver. BM_ZoneSoundsEnteredAgain
// leaves the zone and enters it again, taking the chunks the zone had;
// BM_ZoneSoundsDecodedAfresh decodes them again at every entry, as entering a
// zone did before the chunks were kept (for comparison).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "ini.h"
#include "session_state.h"
#include "sound.h"
#include "sounds_ahead.h"
#include "test_files.h"

namespace {

// The demo's sound files, copied into a scratch game's folder.
void copyVillageSounds(const ScratchDir& dir) {
    for (const char* name : {"birds.ogg", "fountain.ogg", "purr.ogg"}) {
        dir.write(std::string("game/sounds/") + name, readWholeFile(std::string(QUON_GAMES_DIR) + "/mossbrook/sounds/" + name));
    }
    dir.write("game/zones/village.ini", "[sound]\nambient = \"birds.ogg\"\nambient_volume = 40\n");
}

// Enters the village's sounds as a zone load does: the zone's sounds of the
// previous entry go, the ambient sound and the object loops start.
void enterVillage(const ScratchDir& dir) {
    freeZoneSounds();
    iniOpen(dir.at("game/zones/village.ini"));
    startZoneMusic();
    iniClose();
    loadSound("fountain.ogg", 10, 12, 1)->volume = 80;
    loadSound("purr.ogg", 4, 5, 1)->volume = 60;
    startAmbientObjects();
}

// One entry of the timed loop, apart from the first entry (which decodes in
// both benchmarks), so that scripts/perf-table.sh counts only these.
[[gnu::noinline]] void enterVillageAgain(const ScratchDir& dir) {
    enterVillage(dir);
}

// Runs the entries with the mixer open; `afresh` drops the chunks kept before each entry.
void zoneSounds(benchmark::State& state, bool afresh) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    ScratchDir dir;
    copyVillageSounds(dir);
    session.GameDir = dir.at("game");
    enterVillage(dir);
    for (auto _ : state) {
        if (afresh) {
            freeZoneSounds();
            session.zoneAmbientSound.reset();
            dropDecodedAhead();
        }
        enterVillageAgain(dir);
        benchmark::DoNotOptimize(session.zoneAmbientSound.get());
    }
    if (!session.zoneAmbientSound || Mix_Playing(-1) != 3) state.SkipWithError("the zone's sounds do not play");
    Mix_HaltChannel(-1);
    session = SessionState{};
    dropDecodedAhead();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BM_ZoneSoundsEnteredAgain(benchmark::State& state) { zoneSounds(state, false); }
BENCHMARK(BM_ZoneSoundsEnteredAgain)->Unit(benchmark::kMicrosecond);

void BM_ZoneSoundsDecodedAfresh(benchmark::State& state) { zoneSounds(state, true); }
BENCHMARK(BM_ZoneSoundsDecodedAfresh)->Unit(benchmark::kMillisecond);

}  // namespace
