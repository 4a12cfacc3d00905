/*
 * Sets up and releases the surfaces the player draws on, keeping their sizes and offsets in the
 * shared session. openDisplay reads the display size, picks a video mode, and then creates the
 * game, fade and snapshot surfaces in the pixel format of the screen, which is why the screen has
 * to exist first. If any of these cannot be created, the process ends with status 1.
 */
#include "display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "build_config.h"
#include "log.h"
#include "platform.h"
#include "session_state.h"

namespace {

// Writes why the player cannot go on to standard error and ends with status 1.
[[noreturn]] void failDisplay(const char* what, int width, int height) {
    std::fprintf(stderr, "quon-player: cannot create the %s (%d x %d): %s\n", what, width, height,
                 SDL_GetError());
    std::exit(1);
}

// Creates a surface of the physical size in the screen's pixel format.
SurfacePtr createFrameSurface(Uint32 flags, const char* what) {
    const SDL_PixelFormat* format = session.screenSurface->format;
    SurfacePtr surface(SDL_CreateRGBSurface(flags, session.screenWidth, session.screenHeight,
                                            format->BitsPerPixel, format->Rmask, format->Gmask,
                                            format->Bmask, format->Amask));
    if (!surface) failDisplay(what, session.screenWidth, session.screenHeight);
    // A new palette surface does not start with the screen's colours; without this copy the same
    // pixel index could show a different colour on each.
    if (format->palette && surface->format->palette) {
        SDL_SetColors(surface.get(), format->palette->colors, 0, format->palette->ncolors);
    }
    return surface;
}

// Asks the platform for the active display size; 320 wide (no TV) when it can't tell.
void readDisplaySize() {
    // A width of 320 keeps openDisplay from scaling, so the height may stay as it was on the early
    // returns.
    session.displayWidth = 320;
    if (!kHandheld) return;
    int width = 0, height = 0;
    if (!platform().readDisplaySize(width, height)) {
        debugLog("display size unknown: no TV output");
        return;
    }
    session.displayWidth = width;
    session.displayHeight = height;
}

}  // namespace

// Scales the physical size by half the display width over 320 and by the display height over 240,
// then centres the picture. A 720 x 480 display with a 320 x 240 screen gives a 360 x 480 mode
// with offsets 20 and 120.
ScreenMode computeScreenMode(int displayWidth, int displayHeight, int screenWidth, int screenHeight) {
    if (displayWidth <= 320) return ScreenMode{screenWidth, screenHeight, 0, 0};
    const int w = static_cast<int>(std::floor((displayWidth >> 1) / 320.0 * screenWidth));
    const int h = static_cast<int>(std::floor(displayHeight / 240.0 * screenHeight));
    return ScreenMode{w, h, (w - screenWidth) / 2, (h - screenHeight) / 2};
}

void applySizeRules() {
    // Odd sizes are rounded up before the area is clipped and centred, so the offsets use the
    // final size: a screen 321 wide with an area of 320 becomes 322, with an offset of 1.
    if (session.screenWidth % 2 != 0) session.screenWidth += 1;
    if (session.screenHeight % 2 != 0) session.screenHeight += 1;
    if (session.screenWidth < session.areaWidth) session.areaWidth = session.screenWidth;
    if (session.screenHeight < session.areaHeight) session.areaHeight = session.screenHeight;
    session.areaOffsetY = (session.screenHeight - session.areaHeight) / 2;
    session.areaOffsetX = (session.screenWidth - session.areaWidth) / 2;
}

void openDisplay() {
    session.tvOffsetX = 0;
    session.tvOffsetY = 0;
    readDisplaySize();
    ScreenMode mode{session.screenWidth, session.screenHeight, 0, 0};
    if (kHandheld && session.displayWidth > 320 && session.displayHeight > 0) {
        mode = computeScreenMode(session.displayWidth, session.displayHeight, session.screenWidth,
                                 session.screenHeight);
    }
    session.screenSurface = SDL_SetVideoMode(mode.width, mode.height, 0, SDL_HWSURFACE);
    if (!session.screenSurface) failDisplay("video mode", mode.width, mode.height);
    session.tvOffsetX = mode.offsetX;
    session.tvOffsetY = mode.offsetY;
    // The frame covers just part of a larger mode, so the border around it is blacked out here.
    if (mode.width != session.screenWidth || mode.height != session.screenHeight) {
        SDL_FillRect(session.screenSurface, nullptr, SDL_MapRGB(session.screenSurface->format, 0, 0, 0));
    }
    session.gameSurface = createFrameSurface(SDL_HWSURFACE, "game surface");
    session.fadeSurface = createFrameSurface(SDL_SRCALPHA | SDL_HWSURFACE, "fade surface");
    session.snapshotSurface = createFrameSurface(SDL_HWSURFACE, "snapshot surface");
    SDL_FillRect(session.fadeSurface.get(), nullptr, SDL_MapRGB(session.fadeSurface->format, 0, 0, 0));
    // Creation alone does not enable per-surface alpha on a surface without an
    // alpha channel; the teleport fade sets the level each frame it draws.
    SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, SDL_ALPHA_TRANSPARENT);
}

void closeDisplay() {
    session.snapshotSurface.reset();
    session.fadeSurface.reset();
    session.gameSurface.reset();
    // The video surface belongs to SDL, so the pointer is dropped without freeing; presentFrame
    // then returns before drawing.
    session.screenSurface = nullptr;
}
