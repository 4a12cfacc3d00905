#include "session_start.h"

#include <cstdio>

#include <libxml/parser.h>

#include "action_catalogue.h"
#include "action_runner.h"
#include "build_config.h"
#include "child_process.h"
#include "command_line.h"
#include "error_screen.h"
#include "exit.h"
#include "folders.h"
#include "log.h"
#include "object_catalogue.h"
#include "options.h"
#include "player_folders.h"
#include "saved_game.h"
#include "screens.h"
#include "session_state.h"
#include "sitting.h"
#include "start_problem.h"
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

}  // namespace

void runSelectorBuilder() {
    // A replay plays the selector as it is: its user folder is a scratch one.
    if (sittingMode() == SittingMode::Replay) return;
    // A missing tool only leaves the selector as it was.
    const Folders& folders = currentFolders();
    if (folders.mode == FolderMode::Portable) {
        // The program in the player's own folder, started directly: a command
        // interpreter in between would only add its own start to the player's.
        const int status = runProgramAndWait(selectorBuilderPath(), selectorBuilderArguments());
        if (status != 0) debugLog("menuforge failed (status %d)", status);
        return;
    }
    // Nothing can be written: the selector written before (or the shipped one) is played.
    if (!folders.userProblem.empty()) return;
    const int status = runProgramAndWait(selectorBuilderPath(), selectorBuilderArguments());
    if (status != 0) debugLog("menuforge failed (status %d)", status);
}

void startSession() {
    // A player started by another one of the same sitting skips the logo; a
    // recorded or replayed sitting always shows it, so both go the same way.
    const bool logoMarked = !kHandheld && takeLogoShown();
    const bool logoShown = logoMarked && sittingMode() == SittingMode::Live;
    // Without game.ini there is no game: the reason is shown before the logo.
    endIfGameCannotStart();
    if (!logoShown) showLogoScreen();
    chooseFreshOrContinue();
    emptyCarriedState();
    loadObjectCatalogue();
    endIfGameCannotStart();
    session.heroId = -1;
    enterFirstZone();
    endIfGameCannotStart();
    loadActionCatalogue();
    xmlCleanupParser();
    endIfGameCannotStart();
    if (session.initialAction) {
        const std::string action = *session.initialAction;
        debugLog("initial action: %s", action.c_str());
        performActionList(action, -1, -1, std::nullopt);
    }
}
