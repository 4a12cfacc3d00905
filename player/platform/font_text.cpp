#include "font_text.h"

#include <algorithm>

#include "text.h"

namespace {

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
    return SurfacePtr(TTF_RenderUTF8_Blended(font, fontText(text).c_str(), colour));
}
