// The checker judges the font a game ships in its own fonts folder as the
// player takes it: missing, not an ordinary file, too large, unreadable,
// damaged or not a font is an error naming the file, and whether the texts fit
// is measured with the game's font when it has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checked_game.h"
#include "font_file.h"
#include "test_files.h"
#include "test_fonts.h"

namespace {

// game.ini of the clean game with its font named `font` and, when given, an exit message.
std::string gameIniWithFont(const std::string& font, const std::string& exitMessage = "") {
    std::string ini = replaced(cleanGame().at("game.ini"), "font = \"dejavusans.ttf\"", "font = \"" + font + "\"");
    if (!exitMessage.empty()) ini = replaced(ini, "[sound]", "exit_message = \"" + exitMessage + "\"\n[sound]");
    return ini;
}

// The font file a case puts in the game's fonts folder, and the line the report must hold.
struct FontFileCase {
    const char* what;
    std::string bytes;  // "" for a folder of that name
    std::string line;
};

// The test font's bytes.
const std::string& sansBytes() {
    static const std::string bytes = readWholeFile(QUON_TEST_FONT);
    return bytes;
}

const char* const kFallback = ": the player draws with its own font instead";

TEST(FontCheck, AGamesDamagedFontIsAnErrorNamingTheFile) {
    const std::vector<FontFileCase> cases = {
        {"not a font", "not a font\n", "fonts/own.ttf: error: not a font the player can draw with (not a font)"},
        {"no character map", withoutFontTable(withoutFontTable(sansBytes(), "cmap", "cmaX"), "post", "posX"),
         "fonts/own.ttf: error: not a font the player can draw with (it has no Unicode character map)"},
        {"a folder", "", "fonts/own.ttf: error: not an ordinary file"},
    };
    for (const FontFileCase& c : cases) {
        CheckedGame game({{"game.ini", gameIniWithFont("own.ttf")}});
        if (c.bytes.empty()) {
            std::filesystem::create_directories(game.file("fonts/own.ttf"));
        } else {
            game.write("fonts/own.ttf", c.bytes);
        }
        int status = -1;
        const std::string report = game.check(status);
        EXPECT_EQ(status, kCheckErrors) << c.what;
        EXPECT_NE(report.find(c.line), std::string::npos) << c.what << "\n" << report;
        EXPECT_NE(report.find(kFallback), std::string::npos) << c.what << "\n" << report;
    }
}

TEST(FontCheck, AGamesFontLargerThanTheCapIsAnError) {
    CheckedGame game({{"game.ini", gameIniWithFont("own.ttf")}});
    game.write("fonts/own.ttf", "");
    std::filesystem::resize_file(game.file("fonts/own.ttf"), static_cast<std::uintmax_t>(kMaxFontFileBytes) + 1);
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(status, kCheckErrors);
    EXPECT_NE(report.find("fonts/own.ttf: error: larger than 33554432 bytes" + std::string(kFallback)),
              std::string::npos)
        << report;
}

TEST(FontCheck, AGamesGoodFontIsTakenAndAMissingOneIsLookedForInThePlayersFolder) {
    CheckedGame good({{"game.ini", gameIniWithFont("own.ttf")}});
    good.write("fonts/own.ttf", sansBytes());
    int status = -1;
    std::string report = good.check(status);
    EXPECT_EQ(status, kCheckClean);
    EXPECT_NE(report.find(": 0 errors, 0 warnings"), std::string::npos) << report;
    CheckedGame missing({{"game.ini", gameIniWithFont("own.ttf")}});
    report = missing.check(status);
    EXPECT_EQ(status, kCheckErrors);
    EXPECT_NE(report.find("game.ini:7: error: font \"own.ttf\" is not in the player's fonts folder"), std::string::npos)
        << report;
}

// Sixty letters "i" fit the panel in the player's font, not in a monospaced one.
TEST(FontCheck, WhetherTheTextsFitIsMeasuredWithTheGamesFont) {
    const std::string mono = dejaVuFont(QUON_TEST_FONT, "DejaVuSansMono.ttf");
    if (mono.empty()) GTEST_SKIP() << "no DejaVu Sans Mono on this system";
    const std::string narrow(60, 'i');
    int status = -1;
    CheckedGame players({{"game.ini", gameIniWithFont("dejavusans.ttf", narrow)}});
    std::string report = players.check(status);
    EXPECT_EQ(report.find("exit_message"), std::string::npos) << report;
    CheckedGame own({{"game.ini", gameIniWithFont("dejavusans.ttf", narrow)}});
    own.write("fonts/dejavusans.ttf", readWholeFile(mono));
    report = own.check(status);
    EXPECT_NE(report.find("warning: exit_message \"" + narrow + "\" runs"), std::string::npos) << report;
}

}  // namespace
