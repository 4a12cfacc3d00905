#include "present.h"

#include <utility>

#include "build_config.h"
#include "clock.h"
#include "desktop_window.h"
#include "platform_state.h"
#include "scaled_copy.h"
#include "start_times.h"

namespace {

// Tells whether SDL would copy `frame`'s pixels onto `screen` as they are (the
// same layout, no palette, blending or colour key) and the screen needs no lock.
bool copiesAsIs(const SDL_Surface* frame, const SDL_Surface* screen) {
    const SDL_PixelFormat* a = frame->format;
    const SDL_PixelFormat* b = screen->format;
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && !a->palette && !b->palette &&
           !(frame->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) && !SDL_MUSTLOCK(frame) && !SDL_MUSTLOCK(screen);
}

// Called once a frame is on screen: the start's moment, then the waiting task.
void afterFramePresented() {
    noteFramePresented();
    std::function<void()> task = std::move(platformState().taskAfterFrame);
    platformState().taskAfterFrame = nullptr;
    if (task) task();
}

}  // namespace

void runAfterNextFrame(std::function<void()> task) {
    platformState().taskAfterFrame = std::move(task);
}

void presentFrame(int wait) {
    if (wait == 1) {
        gameClock().waitFrame();
        platformState().animationCounter += 1;
        if (platformState().animationCounter > 29) platformState().animationCounter = 0;
    }
    if (!platformState().screenSurface || !platformState().gameSurface) return;
    if (!kHandheld) {
        presentEnlarged();
        afterFramePresented();
        return;
    }
    SDL_Surface* frame = platformState().gameSurface.get();
    SDL_Surface* screen = platformState().screenSurface;
    if (copiesAsIs(frame, screen)) {
        // Row by row with memcpy: what SDL's blit would write, for far fewer instructions.
        copyScaled(frame, screen, 1, platformState().tvOffsetX, platformState().tvOffsetY);
    } else {
        SDL_Rect where{static_cast<Sint16>(platformState().tvOffsetX), static_cast<Sint16>(platformState().tvOffsetY), 0,
                       0};
        SDL_BlitSurface(frame, nullptr, screen, &where);
    }
    SDL_Flip(platformState().screenSurface);
    afterFramePresented();
}
