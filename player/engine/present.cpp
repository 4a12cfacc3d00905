/*
 * Shows the composed game surface at the TV offset. With a wait of 1 it first paces the frame and
 * steps the animation counter, which wraps from 29 to 0.
 */
#include "present.h"

#include "clock.h"
#include "session_state.h"

void presentFrame(int wait) {
    if (wait == 1) {
        gameClock().waitFrame();
        session.animationCounter += 1;
        if (session.animationCounter > 29) session.animationCounter = 0;
    }
    if (!session.screenSurface || !session.gameSurface) return;
    SDL_Rect where{static_cast<Sint16>(session.tvOffsetX), static_cast<Sint16>(session.tvOffsetY), 0, 0};
    SDL_BlitSurface(session.gameSurface.get(), nullptr, session.screenSurface, &where);
    SDL_Flip(session.screenSurface);
}
