#include "screen_notice.h"

#include <algorithm>

#include "clock.h"
#include "config_state.h"
#include "desktop_window.h"
#include "font_text.h"
#include "platform_state.h"
#include "scaled_copy.h"
#include "sdl_handles.h"

namespace {

// The notice on show and the game-clock moment it goes.
struct ScreenNotice {
    std::string text;
    Uint32 until = 0;
};

// The one notice of the window.
ScreenNotice& notice() {
    static ScreenNotice current;
    return current;
}

// Space around the text inside the box, and between the box and the picture's corner, in game pixels.
inline constexpr int kNoticePadding = 2;

// The text's height when no font can measure it.
inline constexpr int kNoFontHeight = 8;

// The box's grey: seen on the black around a small zone as well as over a picture.
inline constexpr Uint8 kNoticeGrey = 48;

// Makes the notice's box, in `screen`'s format: dark grey, with the text in white.
SurfacePtr noticePicture(SDL_Surface* screen, const std::string& text) {
    TTF_Font* font = configState().gameFont.get();
    SurfacePtr rendered = renderFontText(font, text, SDL_Color{255, 255, 255, 0});
    const int textW = rendered ? rendered->w : 0;
    const int textH = rendered ? rendered->h : kNoFontHeight;
    const int width = std::min(textW + 2 * kNoticePadding, platformState().screenWidth - 2 * kNoticePadding);
    const SDL_PixelFormat* format = screen->format;
    SurfacePtr box(SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(width, 1), textH + 2 * kNoticePadding,
                                        format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask,
                                        format->Amask));
    if (!box) return box;
    SDL_FillRect(box.get(), nullptr, SDL_MapRGB(box->format, kNoticeGrey, kNoticeGrey, kNoticeGrey));
    if (rendered) {
        SDL_Rect where{static_cast<Sint16>(kNoticePadding), static_cast<Sint16>(kNoticePadding), 0, 0};
        SDL_BlitSurface(rendered.get(), nullptr, box.get(), &where);
    }
    return box;
}

}  // namespace

void showScreenNotice(const std::string& text) {
    notice().text = text;
    notice().until = gameClock().ticks() + kScreenNoticeMs;
    if (platformState().screenSurface) showPictureAgain();
}

bool screenNoticeShown() {
    ScreenNotice& current = notice();
    if (current.text.empty()) return false;
    // Counted as a difference so the moment holds across the clock's wrap.
    if (static_cast<Sint32>(gameClock().ticks() - current.until) >= 0) current.text.clear();
    return !current.text.empty();
}

std::string screenNoticeText() { return screenNoticeShown() ? notice().text : std::string(); }

void clearScreenNotice() { notice() = ScreenNotice{}; }

void drawScreenNotice(SDL_Surface* screen, int scale, int x, int y) {
    if (!screen || scale < 1 || !screenNoticeShown()) return;
    SurfacePtr box = noticePicture(screen, notice().text);
    if (!box) return;
    copyScaled(box.get(), screen, scale, x + kNoticePadding * scale, y + kNoticePadding * scale);
}
