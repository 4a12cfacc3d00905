#include "font_text.h"

#include <algorithm>

#include "log.h"
#include "text.h"

namespace {

// The byte-order marks SDL_ttf takes out of a text (the second swaps the bytes of what follows).
constexpr Uint16 kNativeOrderMark = 0xFEFF;
constexpr Uint16 kSwappedOrderMark = 0xFFFE;

// The 16-bit characters SDL_ttf makes of well-formed UTF-8 `text`: a character
// beyond the first 65536 keeps its low 16 bits, as SDL_ttf's own conversion does.
std::vector<Uint16> sixteenBitCharacters(const std::string& text) {
    std::vector<Uint16> characters;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        characters.push_back(static_cast<Uint16>(code & 0xFFFF));
        i += static_cast<std::size_t>(length);
    }
    return characters;
}

// Tells whether every glyph of `text` lands inside the picture SDL_ttf's
// blended renderer draws it on. The renderer moves the line right by the first
// glyph's overhang only: a later glyph reaching further left than the pen has
// come (a damaged font's glyph box) would be written before the picture's
// memory. Each glyph is placed as the renderer places it, from SDL_ttf's own
// metrics; kerning, which only moves glyphs by small amounts, is not followed
// (a game's font is drawn without it, so there the placing is exact).
bool glyphsLandInside(TTF_Font* font, const std::string& text) {
    long long pen = 0;
    bool first = true, swapped = false;
    for (Uint16 character : sixteenBitCharacters(text)) {
        if (character == kNativeOrderMark || character == kSwappedOrderMark) {
            swapped = character == kSwappedOrderMark;
            continue;  // a mark is no glyph, and a leading one leaves the next glyph the first
        }
        if (swapped) character = SDL_Swap16(character);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // A glyph SDL_ttf cannot load ends its renderer before anything is drawn.
        if (TTF_GlyphMetrics(font, character, &minx, &maxx, &miny, &maxy, &advance) != 0) return true;
        if (first && minx < 0) pen -= minx;
        if (pen + minx < 0) return false;
        pen += advance;
        first = false;
    }
    return true;
}

// Tells whether `byte` continues a UTF-8 sequence rather than beginning one.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The end of the longest run of `text` from `start`, at most kMaxFontTextBytes
// long, that does not cut a character; always past `start` when text remains.
std::size_t pieceEnd(const std::string& text, std::size_t start) {
    if (text.size() - start <= kMaxFontTextBytes) return text.size();
    std::size_t end = start + kMaxFontTextBytes;
    // A UTF-8 character has at most three continuation bytes.
    for (int step = 0; step < 3 && end > start + 1 && continuesCharacter(text[end]); ++step) --end;
    return end;
}

}  // namespace

std::string fontText(const std::string& text) {
    std::string shown = validUtf8(text.substr(0, pieceEnd(text, 0)));
    // Replacement characters are longer than the bytes they replace.
    if (shown.size() > kMaxFontTextBytes) shown.resize(pieceEnd(shown, 0));
    return shown;
}

std::vector<std::string> fontTextPieces(const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = pieceEnd(text, start);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

bool measureFontText(TTF_Font* font, const std::string& text, int& width, int& height) {
    if (!font) return false;
    int measuredWidth = 0, measuredHeight = 0;
    if (TTF_SizeUTF8(font, fontText(text).c_str(), &measuredWidth, &measuredHeight) != 0) return false;
    width = measuredWidth;
    height = measuredHeight;
    return true;
}

SurfacePtr renderFontText(TTF_Font* font, const std::string& text, const SDL_Color& colour) {
    if (!font) return nullptr;
    const std::string shown = fontText(text);
    if (!glyphsLandInside(font, shown)) {
        debugLog("a line is not drawn: a glyph of the font reaches outside it");
        return nullptr;
    }
    return SurfacePtr(TTF_RenderUTF8_Blended(font, shown.c_str(), colour));
}
