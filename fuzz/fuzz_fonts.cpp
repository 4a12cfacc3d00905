// A font as the player takes a game's font, opened from memory through the
// player's own checks: the first byte gives the point size (6 to 37), the low
// bits of the second the style (bold, italic, underline, strikethrough), the
// rest is the font file. A text box is laid out with it (wrapped and measured
// as the player wraps it), a label measured, and every line and the label are
// rendered anti-aliased as the player renders them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "font_file.h"
#include "font_text.h"
#include "fuzz_support.h"
#include "sdl_handles.h"
#include "text_box.h"

namespace {

// Texts the player draws: a box's words, accents, a combining accent and signs, and a label.
const char* const kBoxText =
    "Stone. The quick brown fox jumps over the lazy dog? \xc3\x89lan \xc3\x9f e\xcc\x81 \xe2\x9c\x93 0123456789";
const char* const kLabel = "Stone";

// Renders `text` as the player renders its lines; nothing is kept.
void render(TTF_Font* font, const std::string& text) {
    const SurfacePtr rendered = renderFontText(font, text, SDL_Color{255, 255, 255, 0});
    fuzzCheck(!rendered || (rendered->w >= 0 && rendered->h >= 0), "a rendered line has a size");
}

}  // namespace

// A font with broken metrics may make SDL_ttf ask SDL for a surface of a
// negative size, which the system's allocator refuses: SDL then returns no
// surface and the line is not drawn, as in the player. The address checker
// would stop on the request instead, so it returns none too. Requests that
// could be met but are too large still end the run (libFuzzer's -malloc_limit_mb).
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzCheck(TTF_Init() == 0, "SDL_ttf starts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int points = 6 + data[0] % 32;
    const int style = data[1] & 0x0f;
    const OpenedFont opened =
        openFontBytes(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), points, FontSource::Game);
    fuzzCheck((opened.font != nullptr) == opened.problem.empty(), "a font is open exactly when it has no problem");
    if (!opened.font) return 0;
    TTF_Font* font = opened.font.get();
    TTF_SetFontStyle(font, style);
    const TextBoxLayout layout = layoutTextBox(font, 320, 240, 10, 10, 200, 120, kBoxText, 0);
    int width = 0, height = 0;
    const bool measured = measureFontText(font, kLabel, width, height);
    for (const BoxLine& line : layout.lines) render(font, line.text);
    if (measured) render(font, kLabel);
    return 0;
}
