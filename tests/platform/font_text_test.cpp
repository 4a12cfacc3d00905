// Text handed to SDL_ttf: made well-formed UTF-8 and cut to kMaxFontTextBytes at
// a character's end, so one enormous word is measured and drawn without
// overflowing the stack; and no other code of the player calls SDL_ttf's
// measuring or rendering itself.
#include "font_text.h"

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

}  // namespace
