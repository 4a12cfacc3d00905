#include "screens.h"

#include "input.h"
#include "log.h"
#include "logo_picture.h"
#include "session_state.h"
#include "start_times.h"
#include "transitions.h"

// The logo is part of the program, so a failure to show it is only logged and
// the start-up goes on without the logo and its key wait.
void showLogoScreen() {
    if (!session.gameSurface) {
        debugLog("logo: no screen to draw on, skipped");
        return;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(kLogoPicture, static_cast<int>(kLogoPictureSize));
    SurfacePtr frame = frameFromStream(stream);
    if (!frame) {
        debugLog("logo: can't show the logo picture (%s), skipped", SDL_GetError());
        return;
    }
    markNextFrameTime("logo shown");
    fadeScreen(session.gameSurface.get(), frame.get(), 1, 0);
    frame.reset();
    waitForKey();
}
