#include "transitions.h"

#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "clock.h"
#include "log.h"
#include "platform_state.h"
#include "present.h"
#include "rgb24_convert.h"

namespace {

// Speed of the wipes and slides, in pixels per second.
constexpr double kPixelsPerSecond = 250.0;
// Shortest frame of "pxwipe", "wipeup" and "slideup", in milliseconds.
constexpr Uint32 kFrameFloorMs = 17;

// Presents gameSurface without pacing and tells the observer.
void showFrame() {
    presentFrame(0);
    if (frameObserver()) frameObserver()();
}

// Converts to the display format; without a video mode, to gameSurface's format.
// A 24-bit picture for a software screen takes the quick conversion (the same pixels).
SurfacePtr toDisplayFormat(SDL_Surface* surface) {
    if (!surface) return nullptr;
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen && !(screen->flags & SDL_HWSURFACE) && convertsRgb24(surface, screen->format)) {
        if (SurfacePtr quick = convertRgb24(surface, screen->format)) return quick;
    }
    SDL_Surface* converted = SDL_GetVideoSurface() ? SDL_DisplayFormat(surface) : nullptr;
    if (!converted && platformState().gameSurface)
        converted = SDL_ConvertSurface(surface, platformState().gameSurface->format, SDL_SWSURFACE);
    return SurfacePtr(converted);
}

// Zooms by the factor of the axis with the smaller shortfall in pixels (ties go to height).
// A picture with no rows or columns (a thin one shrunk to nothing) can't be
// zoomed: the library would read pixels that are not there.
SurfacePtr zoomToScreen(SDL_Surface* picture, int screenW, int screenH) {
    if (picture->w <= 0 || picture->h <= 0) return nullptr;
    float factor;
    if (picture->w - screenW > picture->h - screenH) {
        factor = static_cast<float>(screenW) / static_cast<float>(picture->w);
        debugLog("W %f", static_cast<double>(factor));
    } else {
        factor = static_cast<float>(screenH) / static_cast<float>(picture->h);
        debugLog("H %f", static_cast<double>(factor));
    }
    return SurfacePtr(zoomSurface(picture, static_cast<double>(factor), static_cast<double>(factor), SMOOTHING_ON));
}

// Box-shrinks a larger picture by the whole factor of the axis that overflows more.
SurfacePtr shrinkToScreen(SDL_Surface* picture, int screenW, int screenH) {
    float factor;
    if (picture->w / screenW > picture->h / screenH) {
        factor = std::ceil(static_cast<float>(picture->w) / static_cast<float>(screenW));
        debugLog("W %f", static_cast<double>(factor));
    } else {
        factor = std::ceil(static_cast<float>(picture->h) / static_cast<float>(screenH));
        debugLog("H %f", static_cast<double>(factor));
    }
    const int k = static_cast<int>(factor);
    return SurfacePtr(shrinkSurface(picture, k, k));
}

// What a wipe or slide moves and how.
struct MotionTransition {
    const char* name;
    bool falling;   // the position runs from the full size down to 0
    bool vertical;  // the position is a row, not a column
    bool slide;     // the whole frame moves instead of a growing part being revealed
    bool frameFloor;
};

constexpr MotionTransition kMotions[] = {
    {"wipeleft", true, false, false, false},   {"wiperight", false, false, false, false},
    {"wipeup", true, true, false, true},       {"wipedown", false, true, false, false},
    {"slideleft", true, false, true, false},   {"slideright", false, false, true, false},
    {"slideup", true, true, true, true},       {"slidedown", false, true, true, false},
};

// Draws one frame of a wipe or slide with the new frame's edge at `at`.
void drawMotion(const MotionTransition& motion, SDL_Surface* frame, int at) {
    SDL_Surface* target = platformState().gameSurface.get();
    const int w = target->w, h = target->h;
    if (motion.slide) {
        int x = 0, y = 0;
        if (motion.vertical) y = motion.falling ? at : at - h;
        else x = motion.falling ? at : at - w;
        SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(frame, nullptr, target, &where);
        return;
    }
    SDL_Rect part{0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    if (motion.vertical) {
        part.y = static_cast<Sint16>(motion.falling ? at : 0);
        part.h = static_cast<Uint16>(motion.falling ? h - at : at);
    } else {
        part.x = static_cast<Sint16>(motion.falling ? at : 0);
        part.w = static_cast<Uint16>(motion.falling ? w - at : at);
    }
    if (part.w == 0 || part.h == 0) return;
    SDL_Rect where{part.x, part.y, 0, 0};
    SDL_BlitSurface(frame, &part, target, &where);
}

// Waits out the rest of a 17 ms frame that began at `start`.
void holdFrameFloor(Uint32 start) {
    const Uint32 now = gameClock().ticks();
    if (now < start + kFrameFloorMs) gameClock().delay(start + kFrameFloorMs - now);
}

// Runs a wipe or slide at 250 pixels per second of measured time, ending on
// the whole picture. Each step
// waits for the frame timer: on a clock that moves only with frames (a
// recorded or replayed sitting) the steps would otherwise never end, and
// live they would burn a core.
void runMotion(const MotionTransition& motion, SDL_Surface* frame) {
    const SDL_Surface* surface = platformState().gameSurface.get();
    const float end = static_cast<float>(motion.vertical ? surface->h : surface->w);
    float position = motion.falling ? end : 0.0f;
    if (!motion.falling && !(end > 0.0f)) return;
    int drawn = -1;
    while (motion.falling ? position >= 0.0f : position < end) {
        const Uint32 start = gameClock().ticks();
        drawn = static_cast<int>(position);
        drawMotion(motion, frame, drawn);
        gameClock().waitFrame();
        if (motion.frameFloor) holdFrameFloor(start);
        showFrame();
        const Uint32 elapsed = gameClock().ticks() - start;
        const double step = elapsed / 1000.0 * kPixelsPerSecond;
        position = static_cast<float>(motion.falling ? position - step : position + step);
    }
    // A step of a frame moves up to 8 pixels: the picture is shown once more
    // where it ends, so no strip of the old one stays beside it.
    const int last = motion.falling ? 0 : static_cast<int>(end);
    if (drawn == last) return;
    drawMotion(motion, frame, last);
    gameClock().waitFrame();
    showFrame();
}

// Reveals the frame from the bottom up, two rows per frame, smearing the reveal
// line over every row above it. The bands start on odd rows, so the picture
// ends one row higher than composed and the bottom row keeps the old picture.
void runPixelWipe(SDL_Surface* frame) {
    SDL_Surface* target = platformState().gameSurface.get();
    const int h = target->h;
    for (int k = 0; h - 1 - 2 * k >= 0; ++k) {
        const Uint32 start = gameClock().ticks();
        SDL_Rect band{0, static_cast<Sint16>(h - 1 - 2 * k), static_cast<Uint16>(target->w), 2};
        for (int y = 0; y < h - 2 * k; y += 2) {
            SDL_Rect part = band;  // SDL_BlitSurface clips the rectangles it is given
            SDL_Rect where{0, static_cast<Sint16>(y), 0, 0};
            SDL_BlitSurface(frame, &part, target, &where);
        }
        holdFrameFloor(start);
        showFrame();
    }
}

// Fades old picture out and the new one in.
void runFade(SDL_Surface* frame) {
    SDL_Surface* target = platformState().gameSurface.get();
    fadeScreen(target, target, 1, 1);
    fadeScreen(target, frame, 1, 0);
}

// Cross-fades from a copy of the current picture to the new one.
void runCrossFade(SDL_Surface* frame) {
    SurfacePtr old = toDisplayFormat(platformState().gameSurface.get());
    if (!old) return;
    crossFade(platformState().gameSurface.get(), old.get(), frame, 1);
}

// Copies the frame at once and presents it.
void showAtOnce(SDL_Surface* frame) {
    SDL_BlitSurface(frame, nullptr, platformState().gameSurface.get(), nullptr);
    showFrame();
}

// The named transitions that are not wipes or slides, each with how it runs.
struct OtherTransition {
    const char* name;
    void (*run)(SDL_Surface* frame);
};

constexpr OtherTransition kOthers[] = {{"fade", runFade}, {"xfade", runCrossFade}, {"pxwipe", runPixelWipe}};

// The fade length in milliseconds, at least 1 so the alpha always moves.
float fadeLength(int seconds) { return seconds > 0 ? static_cast<float>(seconds) * 1000.0f : 1.0f; }

// The overlay alpha as SDL takes it: the unsigned value's low 8 bits.
Uint8 alphaByte(float alpha) { return static_cast<Uint8>(static_cast<unsigned>(alpha < 0.0f ? 0.0f : alpha)); }

// A surface with the flags and format of `like`, plus per-surface alpha.
SurfacePtr surfaceLike(SDL_Surface* like) {
    const SDL_PixelFormat* f = like->format;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SRCALPHA | (like->flags & SDL_HWSURFACE), like->w, like->h,
                                           f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0));
}

}  // namespace

std::function<void()>& frameObserver() {
    static std::function<void()> observer;
    return observer;
}

SurfacePtr fitPicture(SurfacePtr picture) {
    if (!picture || !platformState().gameSurface) return nullptr;
    const int screenW = platformState().gameSurface->w, screenH = platformState().gameSurface->h;
    const int dw = picture->w - screenW, dh = picture->h - screenH;
    if (dw == 0 && dh == 0) return toDisplayFormat(picture.get());
    if (dw <= 0 && dh <= 0) {
        debugLog("zooming");
        return zoomToScreen(picture.get(), screenW, screenH);
    }
    debugLog("shrinking");
    SurfacePtr shrunk = shrinkToScreen(picture.get(), screenW, screenH);
    picture.reset();
    if (!shrunk) return nullptr;
    SurfacePtr zoomed = zoomToScreen(shrunk.get(), screenW, screenH);
    shrunk.reset();
    return toDisplayFormat(zoomed.get());
}

SurfacePtr composeFrame(SurfacePtr fitted) {
    if (!fitted || !platformState().gameSurface) return nullptr;
    SDL_Surface* game = platformState().gameSurface.get();
    const SDL_PixelFormat* f = game->format;
    SurfacePtr canvas(SDL_CreateRGBSurface(SDL_HWSURFACE, game->w, game->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                           f->Bmask, f->Amask));
    if (!canvas) return nullptr;
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGB(game->format, 0, 0, 0));
    SDL_Rect where{static_cast<Sint16>((game->w - fitted->w) / 2), static_cast<Sint16>((game->h - fitted->h) / 2), 0,
                   0};
    SDL_BlitSurface(fitted.get(), nullptr, canvas.get(), &where);
    fitted.reset();
    return toDisplayFormat(canvas.get());
}

SurfacePtr frameFromPicture(SurfacePtr picture) {
    if (!picture) return nullptr;
    return composeFrame(fitPicture(std::move(picture)));
}

const std::vector<std::string>& transitionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const OtherTransition& other : kOthers) all.emplace_back(other.name);
        for (const MotionTransition& motion : kMotions) all.emplace_back(motion.name);
        return all;
    }();
    return names;
}

bool isKnownTransition(const std::string& name) {
    const std::vector<std::string>& names = transitionNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void runTransition(const std::optional<std::string>& name, SDL_Surface* frame) {
    if (!frame || !platformState().gameSurface) return;
    const std::string chosen = name.value_or("");
    for (const OtherTransition& other : kOthers)
        if (chosen == other.name) return other.run(frame);
    for (const MotionTransition& motion : kMotions)
        if (chosen == motion.name) return runMotion(motion, frame);
    showAtOnce(frame);
}

// Like the wipes, each step of a fade waits for the frame timer and moves the
// alpha by the time that passed.
void fadeScreen(SDL_Surface* target, SDL_Surface* source, int seconds, int direction) {
    if (!target || !source) return;
    SurfacePtr overlay = surfaceLike(target);
    if (!overlay) {
        std::fprintf(stderr, "fade: could not create the black Surface. (%s)\n", SDL_GetError());
        return;
    }
    SDL_FillRect(overlay.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SurfacePtr copy;
    if (source == target) {
        copy = surfaceLike(target);
        if (!copy) {
            std::fprintf(stderr, "fade: could not create a copy of the Screen Surface. (%s)\n", SDL_GetError());
            return;
        }
        SDL_SetAlpha(copy.get(), 0, SDL_ALPHA_OPAQUE);  // a plain copy, not a blend
        SDL_BlitSurface(target, nullptr, copy.get(), nullptr);
        source = copy.get();
    }
    const bool out = direction == 1;
    const float length = fadeLength(seconds);
    float alpha = out ? 0.0f : 255.0f;
    Uint32 last = gameClock().ticks();
    for (;;) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_SetAlpha(overlay.get(), SDL_SRCALPHA, alphaByte(alpha));
        SDL_BlitSurface(overlay.get(), nullptr, target, nullptr);
        gameClock().waitFrame();
        const Uint32 now = gameClock().ticks();
        showFrame();
        const float change = static_cast<float>(now - last) / length * 255.0f;
        alpha = out ? alpha + change : alpha - change;
        last = now;
        if (out ? alpha >= 255.0f : alpha <= 0.0f) break;
    }
}

void crossFade(SDL_Surface* target, SDL_Surface* from, SDL_Surface* to, int seconds) {
    if (!target || !from || !to) return;
    const float length = fadeLength(seconds);
    float alpha = 0.0f;
    Uint32 last = gameClock().ticks();
    while (alpha < 255.0f) {
        SDL_BlitSurface(from, nullptr, target, nullptr);
        SDL_SetAlpha(to, SDL_SRCALPHA, alphaByte(alpha));
        SDL_BlitSurface(to, nullptr, target, nullptr);
        gameClock().waitFrame();
        const Uint32 now = gameClock().ticks();
        showFrame();
        alpha += static_cast<float>(now - last) / length * 255.0f;
        last = now;
    }
}

namespace {

// Reads the decimal number at the start of `text` (white space, a sign, digits,
// a point and digits); no digits give 0. Hexadecimal, exponents, "inf" and "nan"
// are not numbers of seconds: "0x10" reads as 0 and "inf" as no number.
double leadingDecimal(const std::string& text) {
    size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    if (pos == std::string::npos) return 0.0;
    const size_t start = pos;
    if (text[pos] == '+' || text[pos] == '-') ++pos;
    const size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    size_t digits = pos - digitsStart;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fraction = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        digits += pos - fraction;
    }
    if (digits == 0) return 0.0;
    // At most 400 characters: longer runs of digits are beyond every pause anyway.
    return std::strtod(text.substr(start, std::min<size_t>(pos - start, 400)).c_str(), nullptr);
}

}  // namespace

Uint32 pauseMilliseconds(const std::optional<std::string>& duration) {
    if (!duration) return 0;
    const double seconds = leadingDecimal(*duration);
    if (seconds <= 0.0) return 0;
    const double milliseconds = std::floor(seconds * 1000.0);
    if (milliseconds >= static_cast<double>(kLongestPauseMs)) return kLongestPauseMs;
    return static_cast<Uint32>(milliseconds);
}
