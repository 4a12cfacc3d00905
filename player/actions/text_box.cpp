#include "text_box.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>
#include <SDL_ttf.h>

#include "config_state.h"
#include "data_message.h"
#include "font_text.h"
#include "input.h"
#include "log.h"
#include "object_catalogue.h"
#include "object_frames.h"
#include "platform_state.h"
#include "present.h"
#include "sdl_rect.h"
#include "speech.h"
#include "text.h"
#include "world_state.h"

namespace {

// Frames of object strips are 16 pixels wide.
constexpr int kFrameWidth = 16;
// Width of the doubled speaker picture: one frame, scaled by 2.
constexpr int kBigWidth = 2 * kFrameWidth;
// The text and the picture start this far right of the box's left edge; the text
// may fill the box's width less this margin on both sides.
constexpr int kMargin = 10;
// Top of the first text line below the box's top, under the small and the big picture.
constexpr int kSmallTextTop = 30;
constexpr int kBigTextTop = 46;
// Bottom edge of the small picture (when taller than a frame) and of the big picture.
constexpr int kSmallPictureBottom = 26;
constexpr int kBigPictureBottom = 42;
// Widest line the wrapping fills: SDL 1.2 creates no surface 16384 pixels wide or
// wider, so a wider line could not be rendered. A box wider than this (possible
// only far outside the area to its left) gets its lines broken at this width.
constexpr int kMaxLineWidth = 16000;
// Longest line in bytes the wrapping fills by joining words (a word alone may be
// as long as kMaxFontTextBytes). A line of ordinary glyphs reaches kMaxLineWidth
// long before; the bound keeps a text of zero-width glyphs from making every
// measurement of the greedy fill ever longer.
constexpr size_t kMaxLineBytes = 16384;
static_assert(kMaxLineBytes <= kMaxFontTextBytes, "a joined line is never cut when it is measured");

// Copies `from` of `source` onto gameSurface with its top-left corner at (x, y); SDL clips.
void blitTo(SDL_Surface* source, SDL_Rect from, long long x, long long y) {
    SDL_Rect to = makeRect(x, y, 0, 0);
    SDL_BlitSurface(source, &from, platformState().gameSurface.get(), &to);
}

// A box that runs past the game area's right or lower edge becomes the whole area
// and takes the small picture; any other box keeps its geometry and picture size.
void fitBox(TextBoxLayout& box, int areaWidth, int areaHeight, int x, int y, int w, int h, int small) {
    if (static_cast<long long>(x) + w > areaWidth || static_cast<long long>(y) + h > areaHeight) {
        box.x = 0, box.y = 0, box.w = areaWidth, box.h = areaHeight, box.small = true;
        return;
    }
    box.x = x, box.y = y, box.w = w, box.h = h, box.small = small != 0;
}

// Tells whether `c` separates words: blank, new line, tab or carriage return.
bool isSeparator(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The words of `text` in order; runs of separators count as one and separators at
// either end produce nothing.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && isSeparator(text[position])) ++position;
        const size_t start = position;
        while (position < text.size() && !isSeparator(text[position])) ++position;
        if (position > start) words.push_back(text.substr(start, position - start));
    }
    return words;
}

// Tells whether `candidate` measures less than `width` pixels in `font`; a text the
// font cannot measure does not fit.
bool fitsWidth(TTF_Font* font, const std::string& candidate, int width) {
    if (candidate.size() > kMaxLineBytes) return false;
    int measuredWidth = 0, measuredHeight = 0;
    return measureFontText(font, candidate, measuredWidth, measuredHeight) && measuredWidth < width;
}

// Adds `word` to the last line when the line stays narrower than `width` with it,
// else begins a new line with it.
void addWord(TTF_Font* font, int width, std::string word, std::vector<std::string>& lines) {
    if (!lines.empty()) {
        std::string candidate = lines.back() + " " + word;
        if (fitsWidth(font, candidate, width)) {
            lines.back() = std::move(candidate);
            return;
        }
    }
    lines.push_back(std::move(word));
}

// Makes a copy of the first `width` columns (at most the image's width) of `image`,
// in its pixel format with its colour key and surface alpha; none when SDL cannot.
SurfacePtr leftColumns(SDL_Surface* image, int width) {
    const SDL_PixelFormat* format = image->format;
    width = std::min(width, image->w);
    SurfacePtr copy(SDL_CreateRGBSurface(SDL_SWSURFACE, width, image->h, format->BitsPerPixel, format->Rmask,
                                         format->Gmask, format->Bmask, format->Amask));
    if (!copy) return nullptr;
    if (format->palette && copy->format->palette) {
        SDL_SetColors(copy.get(), format->palette->colors, 0, format->palette->ncolors);
    }
    const size_t rowBytes = static_cast<size_t>(width) * format->BytesPerPixel;
    SDL_LockSurface(image);
    for (int row = 0; row < image->h; ++row) {
        std::memcpy(static_cast<Uint8*>(copy->pixels) + static_cast<size_t>(row) * copy->pitch,
                    static_cast<const Uint8*>(image->pixels) + static_cast<size_t>(row) * image->pitch, rowBytes);
    }
    SDL_UnlockSurface(image);
    SDL_SetColorKey(copy.get(), image->flags & SDL_SRCCOLORKEY, format->colorkey);
    SDL_SetAlpha(copy.get(), image->flags & SDL_SRCALPHA, format->alpha);
    return copy;
}

// The image doubled in both directions without smoothing. Only its first frame is
// ever shown, so only the first 16 columns are scaled: the pixels are the same as
// those of the whole image doubled, and a wide strip costs no large scaled copy.
SurfacePtr doubledFirstFrame(SDL_Surface* image) {
    SurfacePtr frame = leftColumns(image, kFrameWidth);
    if (!frame) return nullptr;
    return SurfacePtr(zoomSurface(frame.get(), 2.0, 2.0, SMOOTHING_OFF));
}

// Draws an object speaker's picture: the frame the map shows now (small) or the
// first frame doubled (big), its left edge at `left`.
void drawObjectPicture(SDL_Surface* image, long long left, long long top, bool small) {
    const long long height = image->h;
    if (small) {
        const SDL_Rect from = makeRect(objectFrameX(image->w, platformState().animationCounter), 0, kFrameWidth, height);
        blitTo(image, from, left, height <= kFrameWidth ? top + 10 : top + kSmallPictureBottom - height);
        return;
    }
    SurfacePtr doubled = doubledFirstFrame(image);
    if (!doubled) return;
    blitTo(doubled.get(), makeRect(0, 0, kBigWidth, doubled->h), left, top + kBigPictureBottom - 2 * height);
}

// Draws the hero's picture: its row for facing down (row 1), frame 0, at its own
// size (small) or doubled (big), its left edge at `left`.
void drawHeroPicture(SDL_Surface* image, long long left, long long top, bool small) {
    const long long rowHeight = image->h / 4;
    if (small) {
        const SDL_Rect from = makeRect(0, rowHeight, kFrameWidth, rowHeight);
        blitTo(image, from, left, rowHeight <= kFrameWidth ? top + 10 : top + kSmallPictureBottom - rowHeight);
        return;
    }
    SurfacePtr doubled = doubledFirstFrame(image);
    if (!doubled) return;
    const long long half = image->h / 2;
    blitTo(doubled.get(), makeRect(0, half, kBigWidth, half), left, top + kBigPictureBottom - half);
}

// Draws the speaker's picture (0: the hero) at the box's top-left corner. A speaker
// outside the object table, an object without an image and a hero image less than
// 4 pixels high (no whole row per direction) give no picture.
void drawSpeaker(int speaker, long long left, long long top, bool small) {
    if (speaker != 0) {
        SDL_Surface* image = objectFor(speaker).image.get();
        if (image) drawObjectPicture(image, left + kMargin, top, small);
        return;
    }
    SDL_Surface* image = objectFor(worldState().heroId).image.get();
    if (!image) return;
    if (image->h < 4) {
        dataWarning(DataPlace{"objects.xml"},
                    formatText("object %d: its picture, %d pixels high, holds no row per direction: the text box "
                               "shows no hero picture", worldState().heroId, image->h));
        return;
    }
    drawHeroPicture(image, left + kMargin, top, small);
}

// The portrait of the speaker (0: the hero), none when its object has none.
SDL_Surface* speakerPortrait(int speaker) {
    return objectFor(speaker != 0 ? speaker : worldState().heroId).portrait.get();
}

// Draws the shown part of a speaker's portrait at its place in the box whose corner is at (left, top).
void drawPortrait(SDL_Surface* portrait, const PortraitPlace& place, long long left, long long top) {
    blitTo(portrait, makeRect(0, 0, place.shownW, place.shownH), left + place.x, top + place.y);
}

// The size the font reports for `line`: that of its rendering. A line the font
// cannot measure is as high as the font and as wide as nothing.
BoxLine measuredLine(TTF_Font* font, std::string line, long long top) {
    BoxLine measured{std::move(line), top, 0, 0};
    if (!font) return measured;
    if (!measureFontText(font, measured.text, measured.width, measured.height)) {
        measured.width = 0;
        measured.height = TTF_FontHeight(font);
    }
    return measured;
}

// Renders `line` anti-aliased in fontColor, converted to the display format with
// alpha, and copies it onto gameSurface at (left, top).
void drawLine(TTF_Font* font, const std::string& line, long long left, long long top) {
    SurfacePtr rendered = renderFontText(font, line, configState().fontColor);
    if (!rendered) {
        debugLog("textbox: cannot render a line: %s", TTF_GetError());
        return;
    }
    SurfacePtr converted(SDL_DisplayFormatAlpha(rendered.get()));
    // Without a video mode there is no display format; the rendered surface
    // carries its own alpha and draws the same.
    SDL_Surface* shown = converted ? converted.get() : rendered.get();
    blitTo(shown, makeRect(0, 0, shown->w, shown->h), left, top);
}

// Writes each line to the debug log and draws it at its place below (left, top).
// Lines are not clipped to the box; once a line starts below gameSurface the
// rest are only logged.
void drawText(const std::vector<BoxLine>& lines, long long left, long long top) {
    TTF_Font* font = configState().gameFont.get();
    SDL_Surface* surface = platformState().gameSurface.get();
    for (const BoxLine& line : lines) {
        debugLog("%s", line.text.c_str());
        const long long y = top + line.top;
        if (!font || !surface || y >= surface->h) continue;
        if (y + line.height > 0) drawLine(font, line.text, left, y);
    }
    if (!font && !lines.empty()) debugLog("textbox: no font, the text is not drawn");
}

}  // namespace

long long TextBoxLayout::textRight() const {
    long long right = textLeft;
    for (const BoxLine& line : lines) right = std::max(right, textLeft + line.width);
    return right;
}

long long TextBoxLayout::textBottom() const {
    return lines.empty() ? textTop : textTop + lines.back().top + lines.back().height;
}

TextBoxLayout layoutTextBox(TTF_Font* font, int areaWidth, int areaHeight, int x, int y, int w, int h,
                            const std::string& text, int small, const PortraitSize* portrait) {
    TextBoxLayout box;
    fitBox(box, areaWidth, areaHeight, x, y, w, h, small);
    box.textLeft = box.x + kMargin;
    box.textTop = box.y + (box.small ? kSmallTextTop : kBigTextTop);
    long long textWidth = box.w - 2 * kMargin;
    if (portrait) {
        box.hasPortrait = true;
        box.portrait = placePortrait(box.w, box.h, *portrait);
        box.textLeft = box.x + box.portrait.textLeft;
        box.textTop = box.y + box.portrait.textTop;
        textWidth = box.w - box.portrait.textLeft - kMargin;
    }
    long long top = 0;
    const int wrapWidth = static_cast<int>(std::clamp<long long>(textWidth, INT_MIN, INT_MAX));
    for (std::string& line : wrapText(font, text, wrapWidth)) {
        box.lines.push_back(measuredLine(font, std::move(line), top));
        top += box.lines.back().height;
    }
    return box;
}

std::vector<std::string> wrapText(const std::string& text, int width) {
    return wrapText(configState().gameFont.get(), text, width);
}

std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> words = splitWords(validUtf8(text));
    std::vector<std::string> lines;
    if (words.empty()) return lines;
    // Without a font nothing can be measured (nor drawn): the words stay on one line.
    if (!font) {
        lines.push_back(words.front());
        for (size_t index = 1; index < words.size(); ++index) lines.back() += " " + words[index];
        return lines;
    }
    width = std::min(width, kMaxLineWidth);
    // A word always begins a line, so a word wider than the box stands on a line of
    // its own and runs past the box. A box has no line limit and every byte of the
    // text is kept; only a word longer than kMaxFontTextBytes, more than the widest
    // screen could show, is cut into pieces of that length, each a word of its own.
    for (const std::string& word : words) {
        for (std::string& piece : fontTextPieces(word)) addWord(font, width, std::move(piece), lines);
    }
    return lines;
}

void showTextBox(int x, int y, int w, int h, const std::string& text, int speaker, int small) {
    SDL_Surface* portrait = speakerPortrait(speaker);
    const PortraitSize portraitSize = portrait ? PortraitSize{portrait->w, portrait->h} : PortraitSize{};
    const TextBoxLayout box = layoutTextBox(configState().gameFont.get(), platformState().areaWidth,
                                            platformState().areaHeight, x, y, w, h, text, small,
                                            portrait ? &portraitSize : nullptr);
    const long long left = box.x + platformState().areaOffsetX;
    const long long top = box.y + platformState().areaOffsetY;
    SDL_Surface* surface = platformState().gameSurface.get();
    if (surface) {
        if (platformState().snapshotSurface) SDL_BlitSurface(platformState().snapshotSurface.get(), nullptr, surface, nullptr);
        const RgbaColor& colour = configState().fontBackground;
        boxRGBA(surface, toSint16(left), toSint16(top), toSint16(left + box.w), toSint16(top + box.h), colour.r,
                colour.g, colour.b, colour.a);
        if (portrait) {
            drawPortrait(portrait, box.portrait, left, top);
        } else {
            drawSpeaker(speaker, left, top, box.small);
        }
    }
    debugLog("textbox num lines %d", static_cast<int>(std::min<size_t>(box.lines.size(), INT_MAX)));
    drawText(box.lines, box.textLeft + platformState().areaOffsetX, box.textTop + platformState().areaOffsetY);
    presentFrame(0);
    // Spoken while the box waits; closing the box ends its speech.
    speakText(text);
    waitForKey();
    stopSpeech();
}
