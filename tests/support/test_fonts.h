// Fonts for the tests, made at test time from the system's DejaVu fonts (never
// kept in the tree): the fonts themselves, and copies damaged in one place
// each, the smallest change that shows each fault SDL_ttf's glyph code cannot take.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "test_files.h"

// The path of the DejaVu font `name` beside `sans` (the test font); "" when the system lacks it.
inline std::string dejaVuFont(const std::string& sans, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(sans).parent_path() / name;
    return std::filesystem::exists(path) ? path.string() : std::string();
}

// The offset of the TrueType table `tag` in `font`, or 0 when it has none.
inline std::size_t fontTableOffset(const std::string& font, const char* tag) {
    const auto word = [&font](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(font[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(font[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(font[at + 2])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(font[at + 3]));
    };
    const std::size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, tag) == 0) return word(entry + 8);
    }
    return 0;
}

// Writes the 16-bit big-endian `value` at `at` of `font`.
inline void putFontShort(std::string& font, std::size_t at, int value) {
    font[at] = static_cast<char>((value >> 8) & 0xFF);
    font[at + 1] = static_cast<char>(value & 0xFF);
}

// `font` with the 16-bit field at `offset` of table `tag` set to `value`.
inline std::string withFontShort(std::string font, const char* tag, std::size_t offset, int value) {
    putFontShort(font, fontTableOffset(font, tag) + offset, value);
    return font;
}

// `font` with its table `tag` renamed to `other` (so the font lacks it).
inline std::string withoutFontTable(std::string font, const char* tag, const char* other) {
    const std::size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        if (font.compare(12 + 16 * i, 4, tag) == 0) font.replace(12 + 16 * i, 4, other);
    }
    return font;
}

// The glyph index of `code` in `font`, found with FreeType; 0 when it has none.
inline unsigned fontGlyphIndex(const std::string& font, unsigned long code) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 0;
    FT_Face face = nullptr;
    unsigned index = 0;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()), static_cast<FT_Long>(font.size()),
                           0, &face) == 0) {
        index = FT_Get_Char_Index(face, code);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return index;
}

// The 16-bit big-endian value at `at` of `font`.
inline int fontShort(const std::string& font, std::size_t at) {
    return static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]);
}

// The offset in `font` of the data of glyph `glyph` (long "loca" offsets, as DejaVu's).
inline std::size_t glyphDataOffset(const std::string& font, unsigned glyph) {
    const std::size_t loca = fontTableOffset(font, "loca") + 4 * glyph;
    const std::size_t start = static_cast<std::size_t>(fontShort(font, loca)) << 16 | fontShort(font, loca + 2);
    return fontTableOffset(font, "glyf") + start;
}

// `font` with the first accented Latin-1 letter whose glyph is made of other
// glyphs moved `right` and `up` font units (its first part's offset), as a
// damaged font's glyph that reaches far left of the pen; `code` is set to the letter.
inline std::string withGlyphMoved(std::string font, int right, int up, unsigned long& code) {
    for (code = 0xC0; code <= 0xFF; ++code) {
        const unsigned glyph = fontGlyphIndex(font, code);
        if (glyph == 0) continue;
        const std::size_t data = glyphDataOffset(font, glyph);
        const bool composite = fontShort(font, data) >= 0x8000;
        // The first part's flags: its offsets are 16-bit x and y values.
        if (!composite || (fontShort(font, data + 10) & 0x0003) != 0x0003) continue;
        putFontShort(font, data + 14, right);
        putFontShort(font, data + 16, up);
        return font;
    }
    return font;
}
