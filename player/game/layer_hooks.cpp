/*
 * Fills the hook tables through which the lower layers call up into the game. Each table is
 * fetched by reference and its members are overwritten, so installing twice, as runPlayer followed
 * by playFromProgramDirectory does, leaves the same functions in place.
 */
#include "layer_hooks.h"

#include "action_hooks.h"
#include "action_runner.h"
#include "cutscene.h"
#include "band_rows.h"
#include "exit.h"
#include "game_hooks.h"
#include "hardware_volume.h"
#include "ini.h"
#include "menu_hooks.h"
#include "render.h"
#include "saved_game.h"
#include "screen_hooks.h"
#include "session_start.h"
#include "session_state.h"
#include "slot_screen.h"
#include "sound.h"
#include "speech.h"
#include "startup.h"
#include "teleport.h"
#include "world_hooks.h"

namespace {

// Registers an object's ambient sound at its cell with the object's volume.
void addAmbientSound(const std::string& name, int column, int row, int volume) {
    // When loadSound returns null there is no entry to hold a volume, so the object's sound is
    // skipped and the caller is not told.
    if (SoundEntry* entry = loadSound(name, column, row, 1)) entry->volume = volume;
}

}  // namespace

void installGameHooks() {
    GameHooks& game = gameHooks();
    game.exitGame = [](const std::optional<std::string>& commandLine) { exitGame(commandLine); };
    game.returnToSelector = returnToSelector;
    game.quitPlayer = quitPlayer;
    game.endGame = endGame;
    game.writeSavedGame = writeSavedGame;
    game.clearSavedGame = clearSaveDirectory;
    game.loadSavedGame = loadSavedGameNow;
    game.stepHardwareVolume = stepHardwareVolume;

    WorldHooks& world = worldHooks();
    world.freeZoneSounds = freeZoneSounds;
    world.startZoneMusic = startZoneMusic;
    world.addAmbientSound = addAmbientSound;
    world.startAmbientObjects = startAmbientObjects;
    world.placeCamera = placeCamera;

    ActionHooks& actions = actionHooks();
    actions.playCutscene = playCutscene;
    actions.requestTeleport = requestTeleport;
    // The surface is looked up at each call, not captured here, because the hooks are installed
    // before initPlayer runs and must follow whatever surface the session holds later.
    actions.takeBandOffUnderText = [] { takeBandOff(session.gameSurface.get()); };
    screenHooks().takeBandOffUnderPanel = [] { takeBandOff(session.gameSurface.get()); };

    screenHooks().useObject = useObject;
    // The wrapper drops the hook's bool, since openGameFont is called without arguments.
    menuHooks().applyLargeText = [](bool) { openGameFont(); };
    menuHooks().applySpeech = setSpeechEnabled;
    menuHooks().showSaveSlots = showSaveSlots;

    // The INI file open now is part of the session too.
    useIniState(session.ini);
}
