#include "present.h"

#include "build_config.h"
#include "clock.h"
#include "desktop_window.h"
#include "platform_state.h"

void presentFrame(int wait) {
    if (wait == 1) {
        gameClock().waitFrame();
        platformState().animationCounter += 1;
        if (platformState().animationCounter > 29) platformState().animationCounter = 0;
    }
    if (!platformState().screenSurface || !platformState().gameSurface) return;
    if (!kHandheld) {
        presentEnlarged();
        return;
    }
    SDL_Rect where{static_cast<Sint16>(platformState().tvOffsetX), static_cast<Sint16>(platformState().tvOffsetY), 0, 0};
    SDL_BlitSurface(platformState().gameSurface.get(), nullptr, platformState().screenSurface, &where);
    SDL_Flip(platformState().screenSurface);
}
