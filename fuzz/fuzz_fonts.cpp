// A font as the player uses it, opened from memory: the first byte gives the
// point size (6 to 37), the low bits of the second the style (bold, italic,
// underline, strikethrough), the rest is the font file. A text box is laid out with
// it (wrapped and measured as the player wraps it), and a label measured.
//
// With QUON_FUZZ_RENDER_TEXT=1 in the environment each line and the label are
// also rendered anti-aliased as the player renders them. That is off by
// default: SDL_ttf's renderer writes outside its surface for some damaged
// fonts (glyph bitmaps that do not match their metrics), which ends a run
// within seconds. The fonts come only from the player's own fonts folder,
// never from a game.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "sdl_handles.h"
#include "text_box.h"

namespace {

// Texts the player draws: a box's words, accents and signs, and a label.
const char* const kBoxText = "Stone. The quick brown fox jumps over the lazy dog? \xc3\x89lan \xc3\x9f \xe2\x9c\x93 0123456789";
const char* const kLabel = "Stone";

// Renders `text` as the player renders its lines; nothing is kept.
void render(TTF_Font* font, const std::string& text) {
    const SDL_Color colour = {255, 255, 255, 0};
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
    fuzzCheck(!rendered || (rendered->w >= 0 && rendered->h >= 0), "a rendered line has a size");
}

// Whether lines are rendered too (see above).
bool renderText = false;

}  // namespace

// When lines are rendered, a font with broken metrics makes SDL_ttf ask SDL
// for a surface of a negative size, which the system's allocator refuses: SDL
// then returns no surface and the line is not drawn, as in the player. The address checker would stop on
// the request instead, so it returns none too. Requests that could be met but
// are too large still end the run (libFuzzer's -malloc_limit_mb).
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzCheck(TTF_Init() == 0, "SDL_ttf starts");
    const char* render = std::getenv("QUON_FUZZ_RENDER_TEXT");
    renderText = render && std::string(render) == "1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int points = 6 + data[0] % 32;
    const int style = data[1] & 0x0f;
    SDL_RWops* stream = SDL_RWFromConstMem(data + 2, static_cast<int>(size - 2));
    if (!stream) return 0;
    const FontPtr font(TTF_OpenFontRW(stream, 1, points));
    if (!font) return 0;
    TTF_SetFontStyle(font.get(), style);
    const TextBoxLayout layout = layoutTextBox(font.get(), 320, 240, 10, 10, 200, 120, kBoxText, 0);
    int width = 0, height = 0;
    const bool measured = TTF_SizeUTF8(font.get(), kLabel, &width, &height) == 0;
    if (!renderText) return 0;
    for (const BoxLine& line : layout.lines) render(font.get(), line.text);
    if (measured) render(font.get(), kLabel);
    return 0;
}
