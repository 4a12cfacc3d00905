#include "font_text.h"

#include <algorithm>
#include <optional>

#include "log.h"
#include "text.h"

namespace {

// The byte-order marks SDL_ttf takes out of a text (the second swaps the bytes of what follows).
constexpr Uint16 kNativeOrderMark = 0xFEFF;
constexpr Uint16 kSwappedOrderMark = 0xFFFE;

// One character of a text as SDL_ttf sees it: its 16 bits and its bytes in the UTF-8 text.
struct TextCharacter {
    Uint16 code;
    std::size_t start, length;
};

// The characters SDL_ttf makes of well-formed UTF-8 `text`: a character beyond
// the first 65536 keeps its low 16 bits, as SDL_ttf's own conversion does.
std::vector<TextCharacter> textCharacters(const std::string& text) {
    std::vector<TextCharacter> characters;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        unsigned long code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        characters.push_back({static_cast<Uint16>(code & 0xFFFF), i, std::min(length, text.size() - i)});
        i += length;
    }
    return characters;
}

// Where SDL_ttf's blended renderer writes the glyphs of `text`, and the
// characters whose glyph it would write before the picture's memory. The
// renderer moves the line right by the first glyph's overhang only, and puts
// each glyph's rows at the pen less its overhang from the row its top gives:
// a glyph reaching further left than the pen has come spills into the row
// above (harmless, within the picture) or, from the picture's top row (or more
// than a row back), before the picture. Each glyph is placed from SDL_ttf's own
// metrics; kerning, which only moves glyphs by small amounts, is not followed
// (a game's font is drawn without it, so there the placing is exact).
std::vector<std::size_t> glyphsOutside(TTF_Font* font, const std::string& text,
                                       const std::vector<TextCharacter>& characters) {
    std::vector<std::size_t> outside;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return outside;  // nothing is drawn
    const long long ascent = TTF_FontAscent(font);
    long long pen = 0;
    bool first = true, swapped = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Uint16 code = characters[i].code;
        if (code == kNativeOrderMark || code == kSwappedOrderMark) {
            swapped = code == kSwappedOrderMark;
            continue;  // a mark is no glyph, and a leading one leaves the next glyph the first
        }
        if (swapped) code = SDL_Swap16(code);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // A glyph SDL_ttf cannot load ends its renderer before anything is drawn.
        if (TTF_GlyphMetrics(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return {};
        if (first && minx < 0) pen -= minx;
        const long long topRow = std::max(0LL, ascent - maxy);
        if (topRow * width + pen + minx < 0) outside.push_back(i);
        pen += advance;
        first = false;
    }
    return outside;
}

// `text` without the characters at the places `dropped` lists.
std::string withoutCharacters(const std::string& text, const std::vector<TextCharacter>& characters,
                              const std::vector<std::size_t>& dropped) {
    std::string kept;
    std::size_t next = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (next < dropped.size() && dropped[next] == i) {
            ++next;
            continue;
        }
        kept.append(text, characters[i].start, characters[i].length);
    }
    return kept;
}

// `text` as it may be rendered safely: the characters whose glyphs would land
// before the picture are left out; none when what remains still has one.
std::optional<std::string> renderableText(TTF_Font* font, const std::string& text) {
    const std::vector<TextCharacter> characters = textCharacters(text);
    const std::vector<std::size_t> outside = glyphsOutside(font, text, characters);
    if (outside.empty()) return text;
    debugLog("%zu glyph%s of a line left out: the font places them outside the line", outside.size(),
             outside.size() == 1 ? "" : "s");
    std::string kept = withoutCharacters(text, characters, outside);
    // Fewer glyphs make a narrower picture, whose rows are shorter.
    if (!glyphsOutside(font, kept, textCharacters(kept)).empty()) return std::nullopt;
    return kept;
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
    const std::optional<std::string> shown = renderableText(font, fontText(text));
    if (!shown) {
        debugLog("a line is not drawn: its font places glyphs outside it");
        return nullptr;
    }
    return SurfacePtr(TTF_RenderUTF8_Blended(font, shown->c_str(), colour));
}
