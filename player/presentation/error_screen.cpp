#include "error_screen.h"

#include <algorithm>
#include <optional>

#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>

#include "config_state.h"
#include "font_file.h"
#include "font_text.h"
#include "game_files.h"
#include "input.h"
#include "platform_state.h"
#include "present.h"
#include "text.h"

namespace {

constexpr int kMargin = 8;
constexpr int kGlyphSize = 8;         // the built-in character set's cells
constexpr size_t kLongestLine = 512;  // bytes of one given line that are shown

// Tells whether byte `c` continues a UTF-8 sequence (so a line may not be cut before it).
bool continuesSequence(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The length in bytes of the longest prefix of `word` that fits `width`, whole
// characters only, and at least one character.
size_t fittingPrefix(const std::string& word, int width, const std::function<int(const std::string&)>& measure) {
    std::vector<size_t> ends;  // the byte length after each character
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i == word.size() || !continuesSequence(word[i])) ends.push_back(i);
    }
    size_t low = 0;
    size_t high = ends.size() - 1;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (measure(word.substr(0, ends[middle])) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return ends[low];
}

// Cuts a word too wide for a line into lines of its own; returns the part left over.
std::string breakWord(std::string word, int width, const std::function<int(const std::string&)>& measure,
                      std::vector<std::string>& lines) {
    while (word.size() > 1 && measure(word) > width) {
        const size_t cut = fittingPrefix(word, width, measure);
        if (cut >= word.size()) break;
        lines.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    return word;
}

// The font the screen writes with: the player's own, else the game's, else
// none (the built-in character set).
class ScreenPen {
public:
    ScreenPen() {
        if (!TTF_WasInit()) TTF_Init();
        const std::optional<std::string> path = fontFilePath(kPlayerFontName);
        const int points = std::clamp(platformState().screenHeight / 20, 8, 24);
        if (path) owned_ = openFontFile(*path, points, FontSource::Player).font;
        font_ = owned_ ? owned_.get() : configState().gameFont.get();
        if (font_) TTF_SetFontStyle(font_, TTF_STYLE_NORMAL);
    }
    ~ScreenPen() {
        // The game's font keeps the style the game asked for.
        if (font_ && !owned_) TTF_SetFontStyle(font_, configState().fontStyle);
    }
    ScreenPen(const ScreenPen&) = delete;
    ScreenPen& operator=(const ScreenPen&) = delete;

    // The width of `text` in pixels.
    int width(const std::string& text) const {
        if (!font_) return static_cast<int>(text.size()) * kGlyphSize;
        int w = 0, h = 0;
        return measureFontText(font_, text, w, h) ? w : 0;
    }
    // The distance from one line to the next.
    int lineHeight() const { return font_ ? std::max(1, TTF_FontLineSkip(font_)) : kGlyphSize + 2; }
    // Draws `text` on gameSurface with its top left corner at (x, y).
    void draw(const std::string& text, int x, int y, const SDL_Color& colour) const {
        SDL_Surface* target = platformState().gameSurface.get();
        if (text.empty()) return;
        if (!font_) {
            stringRGBA(target, static_cast<Sint16>(x), static_cast<Sint16>(y), text.c_str(), colour.r, colour.g,
                       colour.b, 255);
            return;
        }
        SurfacePtr rendered = renderFontText(font_, text, colour);
        if (!rendered) return;
        SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(rendered.get(), nullptr, target, &where);
    }

private:
    FontPtr owned_;
    TTF_Font* font_ = nullptr;
};

// One line to draw and its colour.
struct ScreenLine {
    std::string text;
    const SDL_Color* colour;
};

// The given lines, each made valid UTF-8, shortened when very long, and wrapped to the screen.
std::vector<ScreenLine> layOut(const std::vector<std::string>& lines, const ScreenPen& pen) {
    const int width = std::max(1, platformState().screenWidth - 2 * kMargin);
    const auto measure = [&pen](const std::string& text) { return pen.width(text); };
    std::vector<ScreenLine> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i].size() > kLongestLine ? lines[i].substr(0, kLongestLine) + "..." : lines[i];
        const SDL_Color* colour = i == 0 ? &kErrorScreenHeading : &kErrorScreenText;
        for (std::string& part : wrapText(validUtf8(line), width, measure)) out.push_back({std::move(part), colour});
    }
    return out;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string current;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos) break;
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        pos = end;
        const std::string joined = current.empty() ? word : current + " " + word;
        if (measure(joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.empty()) lines.push_back(current);
        current = breakWord(word, width, measure, lines);
    }
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

void drawErrorScreen(const std::vector<std::string>& lines) {
    SDL_Surface* target = platformState().gameSurface.get();
    if (!target) return;
    const SDL_Color& back = kErrorScreenBackground;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, back.r, back.g, back.b));
    const ScreenPen pen;
    const std::vector<ScreenLine> shown = layOut(lines, pen);
    const int step = pen.lineHeight();
    const long long total = static_cast<long long>(shown.size()) * step;
    int y = static_cast<int>(std::max<long long>(kMargin, (platformState().screenHeight - total) / 2));
    for (const ScreenLine& line : shown) {
        if (y >= platformState().screenHeight) break;
        pen.draw(line.text, kMargin, y, *line.colour);
        y += step;
    }
}

void showErrorScreen(const std::vector<std::string>& lines) {
    drawErrorScreen(lines);
    presentFrame(0);
    waitForKey();
}
