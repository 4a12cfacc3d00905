#include "screens.h"

#include <string>
#include <utility>

#include "input.h"
#include "log.h"
#include "logo_picture.h"
#include "picture_file.h"
#include "platform_state.h"
#include "start_times.h"
#include "transitions.h"

// The logo is part of the program, so a failure to show it is only logged and
// the start-up goes on without the logo and its key wait.
void showLogoScreen() {
    if (!platformState().gameSurface) {
        debugLog("logo: no screen to draw on, skipped");
        return;
    }
    DecodedPicture picture =
        decodePicture(std::string(reinterpret_cast<const char*>(kLogoPicture), kLogoPictureSize));
    if (!picture.surface) {
        debugLog("logo: can't load the logo picture (%s), skipped", picture.problem.c_str());
        return;
    }
    SurfacePtr frame = frameFromPicture(std::move(picture.surface));
    if (!frame) {
        debugLog("logo: can't show the logo picture (%s), skipped", SDL_GetError());
        return;
    }
    markNextFrameTime("logo shown");
    fadeScreen(platformState().gameSurface.get(), frame.get(), 1, 0);
    frame.reset();
    waitForKey();
}
