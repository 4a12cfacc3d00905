#include "startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "audio_output.h"
#include "build_config.h"
#include "file_system.h"
#include "clock.h"
#include "controls_file.h"
#include "data_place.h"
#include "display.h"
#include "file_io.h"
#include "game_config.h"
#include "hardware_volume.h"
#include "ini.h"
#include "later_writes.h"
#include "game_files.h"
#include "game_font.h"
#include "log.h"
#include "mixer_library.h"
#include "options.h"
#include "preferences.h"
#include "save_claim.h"
#include "save_slots.h"
#include "session_state.h"
#include "settings_screen.h"
#include "sitting.h"
#include "speech.h"
#include "sound.h"
#include "sounds_ahead.h"
#include "start_times.h"
#include "text.h"

namespace {

// Clears the fields of other areas that start-up is responsible for.
void resetSessionFields() {
    session.currentMusic.reset();
    session.currentMusicName.clear();
    session.zoneAmbientSound.reset();
    session.ambientChannel = 0;
    session.teleportState = -1;
    session.fadeInCounter = 0;
    session.fadeOutCounter = 0;
    session.afterTeleportAction.reset();
    session.animationCounter = 0;
    std::srand(sittingSeed(static_cast<unsigned>(getpid())));
}

// Starts SDL's audio, video and joysticks. SDL's X11 video opens an input
// method for keyboard text, and with it the locale's whole compose table is
// parsed (some ten milliseconds) although the player reads keys, never composed
// text: while SDL starts, a user who named no compose file gets an empty one.
// The environment is put back at once, so a program the player starts sees the user's.
void startSdl() {
    const bool composeUnset = std::getenv("XCOMPOSEFILE") == nullptr;
    if (composeUnset) setEnvironment("XCOMPOSEFILE", "/dev/null");
    SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    if (composeUnset) setEnvironment("XCOMPOSEFILE", nullptr);
}

// Opens the joysticks this build uses; a failed open leaves that slot empty.
void openJoysticks() {
    session.joysticks.clear();
    for (int i = 0; i < kJoystickCount; ++i) session.joysticks.emplace_back(SDL_JoystickOpen(i));
}

// Opens the mixer; only records the outcome, so it may run on another thread.
void openMixerDevice(AudioOpening& opening) {
    opening.opened = mixer().openAudio(kAudioRate, AUDIO_S16LSB, kAudioChannels, opening.chunk) == 0;
    if (!opening.opened) opening.error = SDL_GetError();
    markStartTime("audio open");
}

// Writes the audio's debug lines. Without an audio device the handheld player
// ends; the desktop player says so once and plays in silence.
void reportAudioOpening(const AudioOpening& opening) {
    debugLog("audio buffer set to %d\n", opening.chunk);
    if (opening.opened) return;
    debugLog("open audio failed!");
    if (kHandheld) std::exit(1);
    std::fprintf(stderr, "quon-player: no sound device (%s): playing without sound\n", opening.error.c_str());
}

// Opens the audio now and reports it.
void openAudioNow() {
    AudioOpening& opening = session.audioOpening;
    opening.chunk = audioChunkOption(kDefaultAudioChunk);
    openMixerDevice(opening);
    opening.stage = AudioOpening::Stage::Open;
    reportAudioOpening(opening);
}

// Replaces the game.ini sizes by those given on the command line.
void applySizeOptions() {
    if (auto v = sizeOption("-width")) session.areaWidth = *v;
    if (auto v = sizeOption("-height")) session.areaHeight = *v;
    if (auto v = sizeOption("-pwidth")) session.screenWidth = *v;
    if (auto v = sizeOption("-pheight")) session.screenHeight = *v;
}

}  // namespace

void openGameFont() {
    if (!TTF_WasInit()) TTF_Init();
    const std::string path = formatText("fonts/%s", session.fontFile.c_str());
    // A game's own font that cannot be used is named, and the player's font drawn instead.
    const auto report = [](const std::string& file, const std::string& problem) {
        dataError(DataPlace{file}, "not used as the game's font (" + problem + "): the player's own font is used");
    };
    // The player's larger text: the game's font half as large again.
    const int points = currentPreferences().largeText ? session.fontSize * 3 / 2 : session.fontSize;
    session.gameFont = openGameFontFile(session.fontFile, points, report).font;
    if (!session.gameFont) {
        // game.ini's "font" names the file (its default when it names none).
        dataError(iniEntryPlace("", "game.ini", "general", "font"),
                  formatText("cannot open font %s: no text will be drawn", path.c_str()));
        return;
    }
    TTF_SetFontStyle(session.gameFont.get(), session.fontStyle);
}

namespace {

// The game folder named by "-game": a plain folder name beside the player. Any
// other value (empty, a path, "..") is refused with a line on standard error,
// and the selector is played instead.
std::string chosenGameDir() {
    const std::optional<std::string> value = optionValue("-game");
    if (!value) return "selector";
    if (isGameFolderName(*value)) return *value;
    std::fprintf(stderr, "quon-player: -game \"%s\" is not a game folder beside the player: playing the selector\n",
                 value->c_str());
    return "selector";
}

}  // namespace

void initPlayer() {
    resetSessionFields();
    session.debugEnabled = findOption("-debug") ? 1 : 0;
    startSdl();
    markStartTime("sdl started");
    session.audioOpening = AudioOpening{};
    openJoysticks();
    startFrameTimer(session.frameRateManager, 30);
    // The handheld ends at once without its audio device. The desktop opens
    // the audio beside the logo (openAudioBeside), off the way to the first frame.
    if (kHandheld) openAudioNow();
    setFileErrorPrefix("quon-player");
    session.GameDir = chosenGameDir();
    // Before anything reads or clears the save folder: the last used slot is
    // taken, and a game another player is playing is played on a copy of it (save_claim.h).
    useSaveSlot(lastUsedSlot());
    // A recording starts with the game and its save folder as they are now.
    beginSitting();
    iniSetReporter([](const std::string& message) { debugLog("%s", message.c_str()); });
    readGameConfig();
    if (kHandheld) loadDefaultUseSound();
    applySizeOptions();
    applySizeRules();
    markStartTime("game.ini read");
    // A recorded or replayed sitting plays with the default settings, so that it replays alike anywhere.
    currentPreferences() = sittingMode() == SittingMode::Live ? loadPreferences() : Preferences{};
    openGameFont();
    markStartTime("font open");
    openDisplay();
    markStartTime("display open");
    // The handheld has no controls file. SDL knows its key names once the video
    // mode is open (the video part may have failed to start before, a moment
    // before the X server accepted it).
    if (!kHandheld) session.controls = loadControls();
    applyPreferences(currentPreferences(), Preferences{}, true);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_WM_SetCaption(kWindowCaption, kWindowCaption);
    session.volumeBarFrames = 0;
    if (kHandheld) {
        session.hardwareVolume = 80;
        setHardwareVolume(session.hardwareVolume);
    }
}

void openAudioBeside(const std::vector<std::string>& sounds) {
    AudioOpening& opening = session.audioOpening;
    if (opening.stage != AudioOpening::Stage::Closed) {
        startDecodingAhead(sounds);
        return;
    }
    opening.stage = AudioOpening::Stage::Opening;
    opening.chunk = audioChunkOption(kDefaultAudioChunk);
    startDecodingAhead(sounds, [] { openMixerDevice(session.audioOpening); });
}

void finishOpeningAudio() {
    AudioOpening& opening = session.audioOpening;
    if (opening.stage == AudioOpening::Stage::Open) return;
    if (opening.stage == AudioOpening::Stage::Closed) {
        openAudioNow();
    } else {
        waitUntilOpenedAhead();  // the thread that opens the mixer
        opening.stage = AudioOpening::Stage::Open;
        reportAudioOpening(opening);
    }
    loadDefaultUseSound();
}

void shutdownPlayer() {
    // The saved maps still being written are on disk before the player ends;
    // then the save folder is free for the next player.
    finishLaterWrites();
    releaseSaveFolder();
    session.labelSurface.reset();
    session.objects.clear();
    releaseAllSounds();
    closeDisplay();
    session.gameFont.reset();
    if (TTF_WasInit()) TTF_Quit();
    session.defaultUseSound.reset();
    session.zoneAmbientSound.reset();
    if (session.currentMusic) mixer().haltMusic();
    session.currentMusic.reset();
    shutdownSpeech();
    mixer().closeAudio();
    session.audioOpening = AudioOpening{};
    session.joysticks.clear();
    SDL_Quit();
}
