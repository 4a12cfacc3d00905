#include "session_start.h"

#include <cstdio>
#include <functional>

#include "action_catalogue.h"
#include "action_runner.h"
#include "build_config.h"
#include "command_line.h"
#include "error_screen.h"
#include "exit.h"
#include "log.h"
#include "menu_hooks.h"
#include "object_catalogue.h"
#include "options.h"
#include "present.h"
#include "saved_game.h"
#include "screens.h"
#include "selector_builder.h"
#include "session_state.h"
#include "sitting.h"
#include "sounds_ahead.h"
#include "start_problem.h"
#include "start_times.h"
#include "startup.h"
#include "xml_library.h"
#include "zone_loader.h"

namespace {

// Clears the save folder for a fresh game, or lets the title screen decide.
void chooseFreshOrContinue() {
    if (findOption("-nocontinue") || session.GameDir == "selector") {
        clearSaveDirectory();
    } else {
        showTitleScreen();
    }
}

// Empties the inventory and every delayed-action slot.
void emptyCarriedState() {
    session.inventory.fill(0);
    for (DelayedAction& slot : session.delayedActions) slot = DelayedAction{};
}

// Loads the saved zone and cell when a saved game exists, else the start zone.
void enterFirstZone() {
    if (savedGameExists()) {
        restoreSavedGame();
        loadZone(session.startZone, session.heroX, session.heroY, session.heroDir + 1);
    } else {
        loadZone(session.startZone, 0, 0, 0);
    }
}

// Ends the player when start-up noted that the game cannot be played: the
// reason goes to standard error and onto the screen, which waits for a key;
// then the player ends (status 1 on the desktop, the launcher on the handheld).
void endIfGameCannotStart() {
    if (!session.startProblem) return;
    const std::string folder = checkHintFolder();
    std::fprintf(stderr, "%s\n", startProblemReport(*session.startProblem, folder).c_str());
    std::fflush(stderr);
    // A game that never started has nothing to save, and the save of an earlier
    // session must stay as it is.
    session.worldLoaded = 0;
    showErrorScreen(startProblemLines(*session.startProblem, folder));
    exitGame(std::nullopt);
}

// Shows the logo and, once its first frame is on screen, opens the audio and
// decodes the game's sounds ahead on another thread while the logo fades in and
// waits for its key, and loads libxml2 on a third one (the mixer's and the XML
// libraries load then, off the way to that frame); the decoding goes on beside the game.
void showLogoScreenDecodingAhead() {
    runAfterNextFrame([sounds = gameSoundsToDecodeAhead()] {
        startLoadingXml();
        openAudioBeside(sounds);
    });
    showLogoScreen();
    runAfterNextFrame(nullptr);  // a logo that showed no frame
}

}  // namespace

void loadSavedGameNow() {
    emptyCarriedState();
    enterFirstZone();
}

void startSession() {
    // A game started from the selector goes back to it when it is left.
    session.startedFromSelector = takeStartedFromSelector();
    // Every game but the selector itself offers the way back to it in its menu:
    // the selector is the launcher.
    menuHooks().backToSelector = session.GameDir == "selector" ? std::function<void()>() : returnToSelector;
    // A player started by another one of the same sitting skips the logo; a
    // recorded or replayed sitting always shows it, so both go the same way.
    const bool logoMarked = !kHandheld && takeLogoShown();
    const bool logoShown = logoMarked && sittingMode() == SittingMode::Live;
    // Without game.ini there is no game: the reason is shown before the logo.
    endIfGameCannotStart();
    if (!logoShown) showLogoScreenDecodingAhead();
    markStartTime("logo key");
    finishOpeningAudio();
    awaitSelectorBuilder();
    markNextFrameTime("first frame after the logo");
    chooseFreshOrContinue();
    markStartTime("fresh game or title");
    emptyCarriedState();
    loadObjectCatalogue();
    markStartTime("object catalogue");
    endIfGameCannotStart();
    session.heroId = -1;
    enterFirstZone();
    markStartTime("first zone");
    endIfGameCannotStart();
    loadActionCatalogue();
    xml().cleanupParser();
    markStartTime("action catalogue");
    endIfGameCannotStart();
    if (session.initialAction) {
        const std::string action = *session.initialAction;
        debugLog("initial action: %s", action.c_str());
        performActionList(action, -1, -1, std::nullopt);
        markStartTime("initial action done");
    }
}
