// Fonts opened from their bytes: a good font opens (a game's without kerning),
// and each damaged font is refused, with its reason, before SDL_ttf sees it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "font_file.h"
#include "font_text.h"
#include "test_files.h"
#include "test_fonts.h"

namespace {

// The test font's bytes.
const std::string& sansBytes() {
    // The file is read on the first call and the one string is shared from then on, so a test that
    // damages the font must work on a copy.
    static const std::string bytes = readWholeFile(QUON_TEST_FONT);
    return bytes;
}

// Starts SDL_ttf for each test and stops it after.
class FontFileTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test's body, so no font is opened without
    // SDL_ttf running.
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    // Runs after the body has returned, when its local fonts are already closed. A font kept as a
    // member of the fixture would still be open here.
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontFileTest, ARealFontOpensAtEverySizeAndAGamesHasNoKerning) {
    for (int points : {1, 12, 200}) {
        EXPECT_EQ(fontBytesProblem(sansBytes(), points), "") << points;
        // The same bytes are opened for both sources, so only FontSource can change the kerning.
        // SDL_ttf turns kerning on for a new font, which is why the player's font shows it without
        // being asked.
        const OpenedFont game = openFontBytes(sansBytes(), points, FontSource::Game);
        ASSERT_TRUE(game.font) << game.problem;
        EXPECT_EQ(TTF_GetFontKerning(game.font.get()), 0);
        const OpenedFont player = openFontBytes(sansBytes(), points, FontSource::Player);
        ASSERT_TRUE(player.font) << player.problem;
        EXPECT_NE(TTF_GetFontKerning(player.font.get()), 0);
    }
}

TEST_F(FontFileTest, TheFontKeepsItsBytesAfterTheCallersAreGone) {
    OpenedFont opened;
    {
        // The string is moved into the call and its scope ends before the font is used. Glyphs are
        // loaded from the font's memory when text is measured, so a font that merely pointed at
        // the caller's bytes would read freed memory below.
        std::string bytes = sansBytes();
        opened = openFontBytes(std::move(bytes), 12, FontSource::Game);
    }
    ASSERT_TRUE(opened.font);
    int width = 0, height = 0;
    EXPECT_TRUE(measureFontText(opened.font.get(), "Stone", width, height));
    EXPECT_GT(width, 0);
    EXPECT_TRUE(renderFontText(opened.font.get(), "Stone", SDL_Color{255, 255, 255, 0}));
}

// A damaged font and a word its reason must hold ("" for any reason).
struct DamagedFont {
    const char* what;
    std::string bytes;
    const char* reason;
};

// FontFileTest already brings the base class ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class DamagedFontTest : public FontFileTest, public ::testing::WithParamInterface<DamagedFont> {};

TEST_P(DamagedFontTest, IsRefusedWithItsReasonBeforeSdlTtfSeesIt) {
    const DamagedFont& c = GetParam();
    const OpenedFont opened = openFontBytes(c.bytes, 12, FontSource::Game);
    EXPECT_FALSE(opened.font) << c.what;
    // Needed beside the next check: searching for an empty reason succeeds even in an empty
    // problem text.
    EXPECT_NE(opened.problem, "") << c.what;
    EXPECT_NE(opened.problem.find(c.reason), std::string::npos) << c.what << ": " << opened.problem;
}

// The numbers are byte offsets in the OpenType tables: units per em at 18 in head, the glyph count
// at 4 in maxp, the ascender at 4 in hhea, the underline position at 8 in post. An hmtx entry
// takes 4 bytes, so 4 * 3 is the width of glyph 3. The row without a character map loses post as
// well, because FreeType can build a map from the glyph names there.
INSTANTIATE_TEST_SUITE_P(
    Fonts, DamagedFontTest,
    ::testing::Values(
        DamagedFont{"text", "not a font at all\n", "not a font"},
        DamagedFont{"empty", "", "not a font"},
        DamagedFont{"cut short", sansBytes().substr(0, 2000), ""},
        DamagedFont{"no character map", withoutFontTable(withoutFontTable(sansBytes(), "cmap", "cmaX"), "post", "posX"),
                    "character map"},
        DamagedFont{"zero units per em", withFontShort(sansBytes(), "head", 18, 0), ""},
        DamagedFont{"too many units per em", withFontShort(sansBytes(), "head", 18, 30000), ""},
        DamagedFont{"no glyphs", withFontShort(sansBytes(), "maxp", 4, 0), ""},
        DamagedFont{"line upside down", withFontShort(sansBytes(), "hhea", 4, -3000), "line height"},
        DamagedFont{"underline above the baseline", withFontShort(sansBytes(), "post", 8, 500), "underline"},
        DamagedFont{"a glyph far wider than its em", withFontShort(sansBytes(), "hmtx", 4 * 3, 30000), "glyph"}),
    [](const ::testing::TestParamInfo<DamagedFont>& info) {
        std::string name;
        // gtest's names allow letters, digits and underscores, so "cut short" becomes cut_short.
        // The cast is needed because isalnum is undefined for negative values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(FontFileTest, AFileThatCannotBeReadOrIsTooLargeIsRefused) {
    ScratchDir dir;
    EXPECT_NE(openFontFile(dir.at("missing.ttf"), 12, FontSource::Game).problem.find("cannot read"), std::string::npos);
    dir.write("huge.ttf", "");
    // Grows the empty file to one byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(dir.at("huge.ttf"), static_cast<std::uintmax_t>(kMaxFontFileBytes) + 1);
    const OpenedFont huge = openFontFile(dir.at("huge.ttf"), 12, FontSource::Game);
    EXPECT_FALSE(huge.font);
    EXPECT_NE(huge.problem.find("cannot read"), std::string::npos) << huge.problem;
    // Good bytes through the same route show that the refusals above come from the files
    // themselves.
    dir.write("sans.ttf", sansBytes());
    EXPECT_TRUE(openFontFile(dir.at("sans.ttf"), 12, FontSource::Game).font);
}

// Fonts the fuzzer found (its input: the size byte, the style byte, then the
// font): SDL_ttf's renderer divided by zero with the first and wrote past a
// glyph's memory with the second. Both lack a character map.
TEST_F(FontFileTest, TheFontsThatCrashedSdlTtfAreRefused) {
    for (const char* name : {"divides-by-zero.bin", "writes-past-a-glyph.bin"}) {
        const std::string input = readWholeFile(std::string(QUON_TEST_FONTS_DIR) + "/" + name);
        // Skipping two bytes must leave some font to open.
        ASSERT_GT(input.size(), 2u) << name;
        // Gives 6 to 37 points: a byte of 40 gives 6 + 40 % 32 = 14. The cast keeps bytes above
        // 127 from turning negative.
        const int points = 6 + static_cast<unsigned char>(input[0]) % 32;
        const OpenedFont opened = openFontBytes(input.substr(2), points, FontSource::Game);
        EXPECT_FALSE(opened.font) << name;
        EXPECT_NE(opened.problem.find("character map"), std::string::npos) << name << ": " << opened.problem;
    }
}

}  // namespace
