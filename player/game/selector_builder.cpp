#include "selector_builder.h"

#include <optional>
#include <string>

#include "child_process.h"
#include "folders.h"
#include "game_files.h"
#include "log.h"
#include "options.h"
#include "player_folders.h"
#include "session_state.h"
#include "sitting.h"

namespace {

// Tells whether "-game" names a game other than the selector (a refused name
// plays the selector).
bool playsAnotherGame() {
    const std::optional<std::string> game = optionValue("-game");
    return game && isGameFolderName(*game) && *game != "selector";
}

// Runs the builder: waited for at once when the selector will be played, else left running.
void buildSelector() {
    if (!playsAnotherGame()) {
        const int status = runProgramAndWait(selectorBuilderPath(), selectorBuilderArguments());
        if (status != 0) debugLog("menuforge failed (status %d)", status);
        return;
    }
    awaitSelectorBuilder();
    PendingBuilder& pending = session.selectorBuilder;
    pending.child = startProgram(selectorBuilderPath(), selectorBuilderArguments());
    pending.logFailure = session.debugEnabled != 0;
    if (pending.child < 0 && pending.logFailure) debugLog("menuforge failed (status -1)");
}

}  // namespace

void awaitSelectorBuilder() {
    PendingBuilder& pending = session.selectorBuilder;
    if (pending.child < 0) return;
    const int status = waitForProgram(pending.child);
    pending.child = -1;
    if (status != 0 && pending.logFailure) debugLog("menuforge failed (status %d)", status);
}

void runSelectorBuilder() {
    // A replay plays the selector as it is: its user folder is a scratch one.
    if (sittingMode() == SittingMode::Replay) return;
    // A missing tool only leaves the selector as it was.
    const Folders& folders = currentFolders();
    if (folders.mode == FolderMode::Portable) {
        // The program in the player's own folder, started directly: a command
        // interpreter in between would only add its own start to the player's.
        buildSelector();
        return;
    }
    // Nothing can be written: the selector written before (or the shipped one) is played.
    if (!folders.userProblem.empty()) return;
    buildSelector();
}

