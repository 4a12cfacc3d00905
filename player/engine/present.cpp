#include "present.h"

#include <SDL_framerate.h>

#include "session_state.h"

void presentFrame(int wait) {
    if (wait == 1) {
        SDL_framerateDelay(&session.frameRateManager);
        session.animationCounter += 1;
        if (session.animationCounter > 29) session.animationCounter = 0;
    }
    if (!session.screenSurface || !session.gameSurface) return;
    SDL_Rect where{static_cast<Sint16>(session.tvOffsetX), static_cast<Sint16>(session.tvOffsetY), 0, 0};
    SDL_BlitSurface(session.gameSurface.get(), nullptr, session.screenSurface, &where);
    SDL_Flip(session.screenSurface);
}
