#include "screens.h"

#include <string>
#include <utility>

#include "build_config.h"
#include "config_state.h"
#include "font_text.h"
#include "input.h"
#include "log.h"
#include "logo_picture.h"
#include "picture_file.h"
#include "platform_state.h"
#include "present.h"
#include "start_times.h"
#include "transitions.h"

namespace {

// How long the logo waits before it says what it waits for, in milliseconds.
inline constexpr Uint32 kLogoHintMs = 2000;

// The hint's colour: the logo's own pale blue, quieter than its title.
inline constexpr SDL_Color kLogoHintColour{150, 170, 200, 0};

// The hint's distance from the bottom edge of the screen, in pixels.
inline constexpr int kLogoHintMargin = 12;

// Copies gameSurface (none without one).
SurfacePtr copyOfGameSurface() {
    SDL_Surface* surface = platformState().gameSurface.get();
    if (!surface) return nullptr;
    return SurfacePtr(SDL_ConvertSurface(surface, surface->format, surface->flags));
}

// Draws the hint centred near the bottom of gameSurface and shows it at once;
// without a font there is nothing to draw it with.
void showLogoHint() {
    SDL_Surface* surface = platformState().gameSurface.get();
    SurfacePtr text = renderFontText(configState().gameFont.get(), logoHintText(), kLogoHintColour);
    if (!surface || !text) {
        debugLog("logo: no font for the key hint, not shown");
        return;
    }
    SDL_Rect where{static_cast<Sint16>((surface->w - text->w) / 2),
                   static_cast<Sint16>(surface->h - kLogoHintMargin - text->h), 0, 0};
    SDL_BlitSurface(text.get(), nullptr, surface, &where);
    presentFrame(0);
    if (frameObserver()) frameObserver()();
}

}  // namespace

std::string logoHintText() { return kHandheld ? "press a button" : "press a key"; }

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
    // A player who has not pressed a key after a moment is told to. What
    // follows the logo (a title menu drawn over it) sees the logo without the hint.
    SurfacePtr withoutHint;
    waitForKeyWithHint(kLogoHintMs, [&withoutHint] {
        withoutHint = copyOfGameSurface();
        showLogoHint();
    });
    if (withoutHint) SDL_BlitSurface(withoutHint.get(), nullptr, platformState().gameSurface.get(), nullptr);
}
