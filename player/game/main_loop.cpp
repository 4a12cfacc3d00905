#include "main_loop.h"

#include "build_config.h"
#include "command_line.h"
#include "frame.h"
#include "game_check.h"
#include "layer_hooks.h"
#include "options.h"
#include "player_folders.h"
#include "program_dir.h"
#include "selector_builder.h"
#include "session_start.h"
#include "sitting.h"
#include "start_times.h"
#include "startup.h"
#include "state_digest.h"

void runPlayer(int argc, char** argv) {
    markStartTime("main");
    // The layers under the game call it through their hooks from here on.
    installGameHooks();
    copyArguments(argc, argv);
    settleFolders(argc > 0 ? argv[0] : nullptr);
    if (!kHandheld) answerInformationOptions();
    // Before the player enters its own folder: the folder to check is the user's.
    answerCheckOption();
    // The files of "-record" and "-replay" are named from the folder the player was started in.
    prepareSitting();
    enterProgramDirectory(argc > 0 ? argv[0] : nullptr);
    playFromProgramDirectory();
}

void playFromProgramDirectory() {
    installGameHooks();
    openUserFolder();
    if (!kHandheld) reportUnknownArguments();
    enterReplay();
    if (!kHandheld) requireGameFolder();
    runSelectorBuilder();
    markStartTime("selector builder done");
    // Each checked frame of a recorded or replayed sitting holds the game's state.
    setSittingStateDigest(sessionStateDigest);
    initPlayer();
    startSession();
    markNextFrameTime("game frame");
    // The loop never ends by itself: the player ends through exitGame.
    for (;;) runFrame();
}
