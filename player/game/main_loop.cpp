#include "main_loop.h"

#include "frame.h"
#include "options.h"
#include "program_dir.h"
#include "session_start.h"
#include "startup.h"

void runPlayer(int argc, char** argv) {
    enterProgramDirectory(argc > 0 ? argv[0] : nullptr);
    runSelectorBuilder();
    copyArguments(argc, argv);
    initPlayer();
    startSession();
    // The loop never ends by itself: the player ends through exitGame.
    for (;;) runFrame();
}
