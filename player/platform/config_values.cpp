/*
 * Turns font settings into style bits and colours, with a fixed default colour when parseHex32
 * refuses the text.
 */
#include "config_values.h"

#include "text.h"

int parseFontStyle(const std::string& text) {
    int style = 0;
    // Each word counts wherever it stands in the text, so "bold italic" gives 1 + 2 = 3.
    if (text.find("bold") != std::string::npos) style |= 1;
    if (text.find("italic") != std::string::npos) style |= 2;
    if (text.find("underline") != std::string::npos) style |= 4;
    return style;
}

RgbaColor parseFontBackground(const std::string& text) {
    unsigned int v = 0;
    if (!parseHex32(text, v)) return RgbaColor{0, 0, 0, 128};
    return RgbaColor{static_cast<Uint8>(v >> 24), static_cast<Uint8>((v >> 16) & 255),
                     static_cast<Uint8>((v >> 8) & 255), static_cast<Uint8>(v & 255)};
}

SDL_Color parseFontColor(const std::string& text) {
    unsigned int v = 0;
    if (!parseHex32(text, v)) return SDL_Color{255, 255, 255, 0};
    // Bits above the low 24 are dropped: 0x11223344 gives red 0x22, green 0x33, blue 0x44.
    return SDL_Color{static_cast<Uint8>((v >> 16) & 255), static_cast<Uint8>((v >> 8) & 255),
                     static_cast<Uint8>(v & 255), 0};
}
