// The selector builder (menuforge), run at every start of the player.
#pragma once

#include <sys/types.h>

// The selector builder that runs beside the start, and whether its failure is
// logged (as when it was waited for at once: before the debug log is set up).
struct PendingBuilder {
    pid_t child = -1;
    bool logFailure = false;
};

// Runs the selector builder, without a command interpreter: "./menuforge" in
// the portable layout, the installed menuforge told both folders in the system
// layout, not at all when the user folder cannot be written nor in a replay.
// When the selector is the game to play, waits for it; when "-game" names
// another game, which reads none of the selector's files, the builder runs
// beside the player's own start and awaitSelectorBuilder waits for it.
void runSelectorBuilder();

// Waits for a selector builder still running (nothing when none is): before
// the player ends or starts another program, which may be the selector.
void awaitSelectorBuilder();
