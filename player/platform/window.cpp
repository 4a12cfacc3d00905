/*
 * Switches and resizes the desktop window through setWindowMode and hands screenshots to
 * writeScreenshot. The size in the platform state links the first two: resizeWindow stores it even
 * during fullscreen, and toggleFullscreen reads it when going back to a window.
 */
#include "window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "build_config.h"
#include "desktop_window.h"
#include "folders.h"
#include "options.h"
#include "platform_state.h"
#include "screenshot.h"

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
    // Clamping keeps each side at 1 or more, so a width of 0 becomes 1.
    state.windowWidth = std::clamp(width, 1, kMaxPixels);
    state.windowHeight = std::clamp(height, 1, kMaxPixels);
    if (state.fullscreen) return;  // kept for when fullscreen ends
    // An unchanged size needs no new video mode.
    if (state.screenSurface->w == state.windowWidth && state.screenSurface->h == state.windowHeight) return;
    setWindowMode(state.windowWidth, state.windowHeight, false);
}

void saveScreenshot() {
    if (kHandheld) return;
    const Folders& folders = currentFolders();
    if (!folders.userProblem.empty()) {
        std::fprintf(stderr, "quon-player: no screenshot: the user folder %s cannot be written\n",
                     folders.user.empty() ? "(none)" : folders.user.c_str());
        return;
    }
    writeScreenshot(underFolder(folders.user, "screenshots"), std::time(nullptr));
}
