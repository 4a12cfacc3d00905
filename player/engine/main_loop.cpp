#include "main_loop.h"

#include <SDL.h>

#include "options.h"
#include "present.h"
#include "program_dir.h"
#include "session_state.h"
#include "startup.h"

namespace {

// Takes the pending events; true when the window was closed.
bool quitRequested() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit = true;
    }
    return quit;
}

// Composes one frame on gameSurface.
void composeFrame() {
    SDL_FillRect(session.gameSurface.get(), nullptr, 0);
}

}  // namespace

int runPlayer(int argc, char** argv) {
    enterProgramDirectory(argc > 0 ? argv[0] : nullptr);
    copyArguments(argc, argv);
    initPlayer();
    while (!quitRequested()) {
        composeFrame();
        presentFrame(1);
    }
    shutdownPlayer();
    return 0;
}
