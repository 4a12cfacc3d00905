// Text handed to SDL_ttf: made well-formed UTF-8 and cut to kMaxFontTextBytes at
// a character's end, so one enormous word is measured and drawn without
// overflowing the stack; and no other code of the player calls SDL_ttf's
// measuring or rendering itself.
#include "font_file.h"
#include "font_text.h"
#include "test_files.h"
#include "test_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "entity_files.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kEAcute = "\xC3\xA9";          // two bytes
const std::string kEuro = "\xE2\x82\xAC";         // three bytes

// `piece` repeated until the text holds at least `bytes` bytes.
std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

TEST(FontText, TextIsMadeUtf8AndCutAtACharactersEndWithinTheBound) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const std::string threes = repeated(kEuro, kMaxFontTextBytes + 2);  // the bound falls inside a character
    const Case cases[] = {
        {"a short text is unchanged", "Stone wall", "Stone wall"},
        {"an empty text", "", ""},
        {"bytes that are not UTF-8", "caf\xC3 \xFF", "caf" + kReplacement + " " + kReplacement},
        {"a text exactly as long as the bound", std::string(kMaxFontTextBytes, 'w'),
         std::string(kMaxFontTextBytes, 'w')},
        {"one enormous word", enormousWord(), std::string(kMaxFontTextBytes, 'w')},
        {"three-byte characters across the bound", threes, threes.substr(0, kMaxFontTextBytes / 3 * 3)},
        {"replacement characters longer than their bytes", std::string(kMaxFontTextBytes, '\xFF'),
         repeated(kReplacement, kMaxFontTextBytes / 3 * 3).substr(0, kMaxFontTextBytes / 3 * 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontText(c.text), c.shown);
    }
}

TEST(FontText, PiecesEndAtCharactersAndJoinBackIntoTheText) {
    for (const std::string& text : {std::string("a"), std::string(kMaxFontTextBytes, 'w'), enormousWord(),
                                    repeated(kEAcute + kEuro, 3 * kMaxFontTextBytes)}) {
        std::string joined;
        for (const std::string& piece : fontTextPieces(text)) {
            EXPECT_FALSE(piece.empty());
            EXPECT_LE(piece.size(), kMaxFontTextBytes);
            EXPECT_EQ(fontText(piece), piece);  // whole characters only
            joined += piece;
        }
        EXPECT_EQ(joined, text);
    }
    EXPECT_TRUE(fontTextPieces("").empty());
}

// SDL_ttf copied the whole 5 MiB word onto the stack, and the stack overflowed.
TEST(FontText, AnEnormousWordIsMeasuredAndDrawnAsItsFirstPiece) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontPtr font(TTF_OpenFont(QUON_TEST_FONT, 1));
        ASSERT_TRUE(font);
        int width = 0, height = 0, pieceWidth = 0;
        ASSERT_TRUE(measureFontText(font.get(), enormousWord(), width, height));
        ASSERT_TRUE(measureFontText(font.get(), std::string(kMaxFontTextBytes, 'w'), pieceWidth, height));
        EXPECT_EQ(width, pieceWidth);
        // At the smallest font the whole piece is wider than the widest screen: nothing that could be seen is cut.
        EXPECT_GE(width, kMaxPixels);
        const SurfacePtr drawn = renderFontText(font.get(), enormousWord(), SDL_Color{255, 255, 255, 0});
        if (drawn) {
            EXPECT_EQ(drawn->w, width);
        }
        EXPECT_FALSE(measureFontText(nullptr, "a", width, height));
        EXPECT_EQ(renderFontText(nullptr, "a", SDL_Color{255, 255, 255, 0}), nullptr);
    }
    TTF_Quit();
}

// Every measuring and drawing of text goes through font_text.cpp, so a new
// caller cannot hand SDL_ttf a text without the bound.
TEST(FontText, NoOtherSourceOfThePlayerCallsSdlTtfsMeasuringOrRendering) {
    const std::filesystem::path root = QUON_SOURCE_DIR;
    for (const char* folder : {"player", "common", "menuforge"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            if (entry.path().filename() == "font_text.cpp") continue;
            std::ifstream in(entry.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const char* call : {"TTF_Size", "TTF_Render"}) {
                EXPECT_EQ(source.find(call), std::string::npos) << entry.path() << " calls " << call;
            }
        }
    }
}

// The pixels of `surface`, row by row (none for no surface).
std::string surfacePixels(SDL_Surface* surface) {
    if (!surface) return "";
    std::string pixels;
    for (int y = 0; y < surface->h; ++y) {
        pixels.append(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                      static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel);
    }
    return pixels;
}

// The player's own font draws every line as SDL_ttf draws it, combining accents
// that reach left over the letter before them included; only a glyph SDL_ttf
// would write before the line's picture is left out: the combining millions sign
// (U+0489) reaches 12 pixels left, further than a letter "x" is wide, and
// SDL_ttf itself corrupted the heap with it.
TEST(FontText, ThePlayersFontDrawsLinesAsSdlTtfDoesSaveGlyphsOutsideThem) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontPtr font(TTF_OpenFont(QUON_TEST_FONT, 12));
        ASSERT_TRUE(font);
        const SDL_Color white{255, 255, 255, 0};
        for (const char* text : {"Stone.", "i\xcc\x80 j\xcc\x81", "\xc3\x89lan", "\xd2\x89x"}) {
            const SurfacePtr ours = renderFontText(font.get(), text, white);
            const SurfacePtr theirs(TTF_RenderUTF8_Blended(font.get(), text, white));
            ASSERT_TRUE(ours && theirs) << text;
            EXPECT_EQ(surfacePixels(ours.get()), surfacePixels(theirs.get())) << text;
        }
        const SurfacePtr mark = renderFontText(font.get(), "x\xd2\x89", white);
        const SurfacePtr letter = renderFontText(font.get(), "x", white);
        ASSERT_TRUE(mark && letter);
        EXPECT_EQ(surfacePixels(mark.get()), surfacePixels(letter.get()));
    }
    TTF_Quit();
}

// SDL_ttf wrote the glyph of a damaged font, whose box reaches far left of the
// pen from the line's top row, before the memory of the line's picture (the
// heap was corrupted).
TEST(FontText, AGlyphThatWouldLandBeforeTheLineIsLeftOut) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        unsigned long code = 0;
        const std::string damaged = withGlyphMoved(readWholeFile(QUON_TEST_FONT), -7000, 1000, code);
        ASSERT_LE(code, 0xFFu) << "no letter made of parts";
        OpenedFont opened = openFontBytes(damaged, 12, FontSource::Game);
        ASSERT_TRUE(opened.font) << opened.problem;
        TTF_Font* font = opened.font.get();
        const std::string letter = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minx, &maxx, &miny, &maxy, &advance), 0);
        ASSERT_LT(minx, -30) << "the letter reaches far left";
        ASSERT_GT(maxy, TTF_FontAscent(font)) << "and above the line";
        const SDL_Color white{255, 255, 255, 0};
        // As the first glyph SDL_ttf moves it right; after a narrow letter it is left out.
        EXPECT_TRUE(renderFontText(font, letter, white));
        const SurfacePtr without = renderFontText(font, "ix", white);
        const SurfacePtr with = renderFontText(font, "i" + letter + "x", white);
        ASSERT_TRUE(without && with);
        EXPECT_EQ(surfacePixels(with.get()), surfacePixels(without.get()));
    }
    TTF_Quit();
}

}  // namespace
