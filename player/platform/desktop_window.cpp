#include "desktop_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_system.h"
#include "log.h"
#include "options.h"
#include "platform_state.h"
#include "scaled_copy.h"
#include "screen_notice.h"
#include "sdl_implementation.h"
#include "video_depth.h"
#include "window_icon.h"
#include "window_scale.h"

namespace {

// Tells whether pixels of `a` can be copied as they are onto a surface of format `b`.
bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Creates a black picture of the game's size in the screen's format (its palette too).
SurfacePtr blankPicture(SDL_Surface* screen, int width, int height) {
    const SDL_PixelFormat* format = screen->format;
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                                            format->Gmask, format->Bmask, format->Amask));
    if (!picture) return picture;
    if (format->palette && picture->format->palette) {
        SDL_SetColors(picture.get(), format->palette->colors, 0, format->palette->ncolors);
    }
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 0, 0, 0));
    return picture;
}

// The size of the picture: that of gameSurface, or the game's screen size before it exists.
void pictureSize(int& width, int& height) {
    const PlatformState& state = platformState();
    width = state.gameSurface ? state.gameSurface->w : state.screenWidth;
    height = state.gameSurface ? state.gameSurface->h : state.screenHeight;
}

// Makes the shown picture match the screen's format and the game's size,
// converting the frame it holds when the screen's format changed.
SDL_Surface* shownPicture() {
    PlatformState& state = platformState();
    SDL_Surface* screen = state.screenSurface;
    if (!screen) return nullptr;
    int width = 0, height = 0;
    pictureSize(width, height);
    SurfacePtr& picture = state.shownPicture;
    if (picture && (picture->w != width || picture->h != height)) picture.reset();
    if (picture && !sameFormat(picture->format, screen->format)) {
        SurfacePtr converted = blankPicture(screen, width, height);
        if (converted) SDL_BlitSurface(picture.get(), nullptr, converted.get(), nullptr);
        picture = std::move(converted);
    }
    if (!picture) picture = blankPicture(screen, width, height);
    return picture.get();
}

// Copies the composed frame into the shown picture: row by row when their
// pixels are alike, through SDL's conversion otherwise (another format or
// palette).
void keepFrame(SDL_Surface* frame, SDL_Surface* picture) {
    const bool alike = sameFormat(frame->format, picture->format) && !frame->format->palette &&
                       !(frame->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) && frame->w == picture->w &&
                       frame->h == picture->h;
    if (!alike || (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0)) {
        SDL_BlitSurface(frame, nullptr, picture, nullptr);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * frame->format->BytesPerPixel;
    for (int y = 0; y < frame->h; ++y) {
        std::memcpy(static_cast<Uint8*>(picture->pixels) + static_cast<std::size_t>(y) * picture->pitch,
                    static_cast<const Uint8*>(frame->pixels) + static_cast<std::size_t>(y) * frame->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

// Centres the picture, enlarged by the largest factor that fits, in the screen.
void fitPicture() {
    PlatformState& state = platformState();
    int width = 0, height = 0;
    pictureSize(width, height);
    const int screenW = state.screenSurface->w, screenH = state.screenSurface->h;
    state.pictureScale = fittingScale(screenW, screenH, width, height);
    state.pictureX = (screenW - width * state.pictureScale) / 2;
    state.pictureY = (screenH - height * state.pictureScale) / 2;
}

// Tells whether the window SDL makes should be asked to open at the screen's
// top left corner: on sdl12-compat, unless the user chose a place. Classic SDL
// opens it there when no window manager places it; sdl12-compat centres it,
// and with no window manager to move it a fullscreen mode keeps that place,
// the picture shifted and cut off. At the corner, fullscreen fills the screen
// with or without a window manager.
bool windowAtCorner() {
    return runsOnSdl12Compat() && !std::getenv("SDL_VIDEO_WINDOW_POS") && !std::getenv("SDL_VIDEO_CENTERED");
}

// Calls SDL_SetVideoMode for the desktop: fullscreen, or a window the user may
// resize. SDL reads the window's place when it makes the window, in the first
// call; the environment is put back at once, so a program the player starts
// sees the user's.
SDL_Surface* videoMode(int width, int height, bool fullscreen) {
    const Uint32 flags = SDL_HWSURFACE | (fullscreen ? SDL_FULLSCREEN : SDL_RESIZABLE);
    const bool corner = windowAtCorner();
    if (corner) setEnvironment("SDL_VIDEO_WINDOW_POS", "0,0");
    SDL_Surface* screen = SDL_SetVideoMode(width, height, videoModeBits(), flags);
    if (corner) setEnvironment("SDL_VIDEO_WINDOW_POS", nullptr);
    return screen;
}

// Puts the new video mode in place: picture fitted, borders black, last frame shown.
void useVideoMode(SDL_Surface* screen, bool fullscreen) {
    PlatformState& state = platformState();
    state.screenSurface = screen;
    state.fullscreen = fullscreen;
    fitPicture();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    showPictureAgain();
}

}  // namespace

bool setWindowMode(int width, int height, bool fullscreen) {
    PlatformState& state = platformState();
    const bool hadMode = state.screenSurface != nullptr;
    const int oldWidth = hadMode ? state.screenSurface->w : 0;
    const int oldHeight = hadMode ? state.screenSurface->h : 0;
    const bool oldFullscreen = state.fullscreen;
    if (SDL_Surface* screen = videoMode(width, height, fullscreen)) {
        useVideoMode(screen, fullscreen);
        return true;
    }
    debugLog("cannot set a %s video mode of %d x %d: %s", fullscreen ? "fullscreen" : "window", width, height,
             SDL_GetError());
    if (!hadMode) return false;
    SDL_Surface* previous = videoMode(oldWidth, oldHeight, oldFullscreen);
    if (!previous) {
        std::fprintf(stderr, "quon-player: cannot set the video mode back (%d x %d): %s\n", oldWidth, oldHeight,
                     SDL_GetError());
        std::exit(1);
    }
    useVideoMode(previous, oldFullscreen);
    return false;
}

bool openDesktopWindow() {
    PlatformState& state = platformState();
    // SDL_SetVideoMode would start the video itself; starting it here first
    // lets the desktop's size and the icon be known when start-up could not.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Before the first video mode SDL reports the desktop's own size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    state.desktopWidth = info ? info->current_w : 0;
    state.desktopHeight = info ? info->current_h : 0;
    state.shownPicture.reset();
    state.screenSurface = nullptr;
    setWindowIcon();
    const int scale = scaleOption(windowScale(state.desktopWidth, state.desktopHeight, state.screenWidth,
                                              state.screenHeight));
    debugLog("desktop %d x %d: the picture enlarged %d times", state.desktopWidth, state.desktopHeight, scale);
    state.windowWidth = state.screenWidth * scale;
    state.windowHeight = state.screenHeight * scale;
    if (findOption("-fullscreen") && state.desktopWidth > 0 && state.desktopHeight > 0 &&
        setWindowMode(state.desktopWidth, state.desktopHeight, true)) {
        return true;
    }
    return setWindowMode(state.windowWidth, state.windowHeight, false);
}

void presentEnlarged() {
    PlatformState& state = platformState();
    SDL_Surface* picture = shownPicture();
    if (!picture || !state.gameSurface) return;
    keepFrame(state.gameSurface.get(), picture);
    copyScaled(picture, state.screenSurface, state.pictureScale, state.pictureX, state.pictureY);
    drawScreenNotice(state.screenSurface, state.pictureScale, state.pictureX, state.pictureY);
    SDL_Flip(state.screenSurface);
}

void showPictureAgain() {
    PlatformState& state = platformState();
    SDL_Surface* picture = shownPicture();
    if (!picture) return;
    copyScaled(picture, state.screenSurface, state.pictureScale, state.pictureX, state.pictureY);
    drawScreenNotice(state.screenSurface, state.pictureScale, state.pictureX, state.pictureY);
    SDL_Flip(state.screenSurface);
}
