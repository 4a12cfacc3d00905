#include "window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "build_config.h"
#include "desktop_window.h"
#include "folders.h"
#include "options.h"
#include "platform_state.h"
#include "screen_notice.h"
#include "screenshot.h"
#include "window_scale.h"

namespace {

// Tells whether a resize to `width` x `height` while fullscreen is SDL's report
// of the fullscreen mode itself rather than a size the user gave the window:
// SDL 1.2 on Windows posts a resize event of the new mode's size after every
// mode it sets, fullscreen ones too. Taken as the window's size, it would
// bring the window back from fullscreen as large as the screen.
bool isModeReport(const PlatformState& state, int width, int height) {
    return state.fullscreen && width == state.screenSurface->w && height == state.screenSurface->h;
}

}  // namespace

void toggleFullscreen() {
    PlatformState& state = platformState();
    if (kHandheld || !state.screenSurface) return;
    if (state.fullscreen) {
        setWindowMode(state.windowWidth, state.windowHeight, false);
        return;
    }
    // Both sides must be known; otherwise fullscreen is asked for at the window's size.
    const bool known = state.desktopWidth > 0 && state.desktopHeight > 0;
    setWindowMode(known ? state.desktopWidth : state.windowWidth, known ? state.desktopHeight : state.windowHeight,
                  true);
}

void resizeWindow(int width, int height) {
    PlatformState& state = platformState();
    if (kHandheld || !state.screenSurface) return;
    if (isModeReport(state, width, height)) return;
    state.windowWidth = std::clamp(width, 1, kMaxPixels);
    state.windowHeight = std::clamp(height, 1, kMaxPixels);
    if (state.fullscreen) return;  // kept for when fullscreen ends
    if (state.screenSurface->w == state.windowWidth && state.screenSurface->h == state.windowHeight) return;
    setWindowMode(state.windowWidth, state.windowHeight, false);
}

void setFullscreen(bool on) {
    if (platformState().fullscreen != on) toggleFullscreen();
}

void setWindowScale(int scale) {
    PlatformState& state = platformState();
    if (kHandheld || !state.screenSurface) return;
    scale = std::clamp(scale, 1, kMaxWindowScale);
    state.windowWidth = state.screenWidth * scale;
    state.windowHeight = state.screenHeight * scale;
    if (!state.fullscreen) setWindowMode(state.windowWidth, state.windowHeight, false);
}

int currentWindowScale() {
    const PlatformState& state = platformState();
    if (state.screenWidth <= 0) return 1;
    return std::max(1, state.windowWidth / state.screenWidth);
}

void saveScreenshot() {
    if (kHandheld) return;
    const Folders& folders = currentFolders();
    if (!folders.userProblem.empty()) {
        std::fprintf(stderr, "quon-player: no screenshot: the user folder %s cannot be written\n",
                     folders.user.empty() ? "(none)" : folders.user.c_str());
        return;
    }
    const std::optional<std::string> path =
        writeScreenshot(underFolder(folders.user, "screenshots"), std::time(nullptr));
    // The window says what became of the key press; the file's name is enough there.
    showScreenNotice(path ? "Screenshot " + path->substr(path->find_last_of("/\\") + 1)
                          : std::string("No screenshot saved"));
}
