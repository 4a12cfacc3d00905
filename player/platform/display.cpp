/*
 * Settles the frame's sizes, opens the screen and creates the surfaces a frame is composed on. All
 * of it goes through the shared PlatformState: applySizeRules corrects the sizes there,
 * openDisplay reads them and stores the screen and the surfaces, and closeDisplay drops them
 * again. openDisplay takes the sizes as they stand, so the rules have to be applied before it. A
 * screen or surface that cannot be made ends the process, so callers need not test for one after
 * openDisplay returns.
 */
#include "display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "build_config.h"
#include "desktop_window.h"
#include "log.h"
#include "platform.h"
#include "platform_state.h"
#include "video_depth.h"

namespace {

// Writes why the player cannot go on to standard error and ends with status 1.
[[noreturn]] void failDisplay(const char* what, int width, int height) {
    // SDL_GetError holds the latest failure, so call this before another SDL call can replace the
    // text.
    std::fprintf(stderr, "quon-player: cannot create the %s (%d x %d): %s\n", what, width, height,
                 SDL_GetError());
    std::exit(1);
}

// Creates a surface of the physical size in the screen's pixel format.
SurfacePtr createFrameSurface(Uint32 flags, const char* what) {
    // The format comes from the screen, so screenSurface must be set before the first call.
    const SDL_PixelFormat* format = platformState().screenSurface->format;
    SurfacePtr surface(SDL_CreateRGBSurface(flags, platformState().screenWidth, platformState().screenHeight,
                                            format->BitsPerPixel, format->Rmask, format->Gmask,
                                            format->Bmask, format->Amask));
    if (!surface) failDisplay(what, platformState().screenWidth, platformState().screenHeight);
    // A new palette surface has a palette of its own; without the screen's colours the same index
    // would show another colour.
    if (format->palette && surface->format->palette) {
        SDL_SetColors(surface.get(), format->palette->colors, 0, format->palette->ncolors);
    }
    return surface;
}

// Asks the platform for the active display size; 320 wide (no TV) when it can't tell.
void readDisplaySize() {
    // A width of 320 makes openHandheldScreen keep the physical size, so displayHeight may stay
    // unset when the platform reports nothing.
    platformState().displayWidth = 320;
    if (!kHandheld) return;
    int width = 0, height = 0;
    if (!platform().readDisplaySize(width, height)) {
        debugLog("display size unknown: no TV output");
        return;
    }
    platformState().displayWidth = width;
    platformState().displayHeight = height;
}

// Sets the handheld's video mode: the physical size, or sized for a TV with
// the picture at the TV offsets on black.
void openHandheldScreen() {
    ScreenMode mode{platformState().screenWidth, platformState().screenHeight, 0, 0};
    if (platformState().displayWidth > 320 && platformState().displayHeight > 0) {
        mode = computeScreenMode(platformState().displayWidth, platformState().displayHeight, platformState().screenWidth,
                                 platformState().screenHeight);
    }
    platformState().screenSurface = SDL_SetVideoMode(mode.width, mode.height, videoModeBits(), SDL_HWSURFACE);
    if (!platformState().screenSurface) failDisplay("video mode", mode.width, mode.height);
    platformState().tvOffsetX = mode.offsetX;
    platformState().tvOffsetY = mode.offsetY;
    // A mode larger than the picture leaves borders that no frame covers, so they are blackened
    // once here.
    if (mode.width != platformState().screenWidth || mode.height != platformState().screenHeight) {
        SDL_FillRect(platformState().screenSurface, nullptr, SDL_MapRGB(platformState().screenSurface->format, 0, 0, 0));
    }
}

}  // namespace

ScreenMode computeScreenMode(int displayWidth, int displayHeight, int screenWidth, int screenHeight) {
    if (displayWidth <= 320) return ScreenMode{screenWidth, screenHeight, 0, 0};
    // The width is halved before scaling, the height is not: a 720 x 480 display with a 320 x 240
    // screen gives a mode of 360 x 480 and offsets of 20 and 120.
    const int w = static_cast<int>(std::floor((displayWidth >> 1) / 320.0 * screenWidth));
    const int h = static_cast<int>(std::floor(displayHeight / 240.0 * screenHeight));
    return ScreenMode{w, h, (w - screenWidth) / 2, (h - screenHeight) / 2};
}

FrameSizes ruledFrameSizes(FrameSizes sizes) {
    // Rounding comes before the area is limited, and the offsets come last, so they are never
    // negative. A 321 x 241 screen with a 400 x 240 area becomes 322 x 242 with a 322 x 240 area
    // at offsets 0 and 1.
    if (sizes.screenWidth % 2 != 0) sizes.screenWidth += 1;
    if (sizes.screenHeight % 2 != 0) sizes.screenHeight += 1;
    if (sizes.screenWidth < sizes.areaWidth) sizes.areaWidth = sizes.screenWidth;
    if (sizes.screenHeight < sizes.areaHeight) sizes.areaHeight = sizes.screenHeight;
    sizes.areaOffsetY = (sizes.screenHeight - sizes.areaHeight) / 2;
    sizes.areaOffsetX = (sizes.screenWidth - sizes.areaWidth) / 2;
    return sizes;
}

void applySizeRules() {
    PlatformState& state = platformState();
    const FrameSizes ruled = ruledFrameSizes(
        FrameSizes{state.screenWidth, state.screenHeight, state.areaWidth, state.areaHeight, 0, 0});
    state.screenWidth = ruled.screenWidth;
    state.screenHeight = ruled.screenHeight;
    state.areaWidth = ruled.areaWidth;
    state.areaHeight = ruled.areaHeight;
    state.areaOffsetX = ruled.areaOffsetX;
    state.areaOffsetY = ruled.areaOffsetY;
}

void openDisplay() {
    platformState().tvOffsetX = 0;
    platformState().tvOffsetY = 0;
    readDisplaySize();
    if (kHandheld) {
        openHandheldScreen();
    } else if (!openDesktopWindow()) {
        failDisplay("video mode", platformState().windowWidth, platformState().windowHeight);
    }
    // These calls must follow the video mode, whose pixel format they copy.
    platformState().gameSurface = createFrameSurface(SDL_HWSURFACE, "game surface");
    platformState().fadeSurface = createFrameSurface(SDL_SRCALPHA | SDL_HWSURFACE, "fade surface");
    platformState().snapshotSurface = createFrameSurface(SDL_HWSURFACE, "snapshot surface");
    SDL_FillRect(platformState().fadeSurface.get(), nullptr, SDL_MapRGB(platformState().fadeSurface->format, 0, 0, 0));
    // Creation alone does not enable per-surface alpha on a surface without an
    // alpha channel; the teleport fade sets the level each frame it draws.
    SDL_SetAlpha(platformState().fadeSurface.get(), SDL_SRCALPHA, SDL_ALPHA_TRANSPARENT);
}

void closeDisplay() {
    platformState().shownPicture.reset();
    platformState().snapshotSurface.reset();
    platformState().fadeSurface.reset();
    platformState().gameSurface.reset();
    platformState().screenSurface = nullptr;
}
