// The screen of a game that cannot start: wrapping its texts, drawing them with
// the player's font, the game's or none, and waiting for a key while the
// window's keys (on the desktop) still work.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "build_config.h"
#include "error_screen.h"
#include "input.h"
#include "screen_fixture.h"
#include "session_state.h"
#include "test_files.h"

namespace {

// One pixel per byte.
int byteWidth(const std::string& text) {
    return static_cast<int>(text.size());
}

// One pixel per UTF-8 character.
int characterWidth(const std::string& text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

TEST(WrapText, BreaksAtBlanksAndInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        int width;
        int (*measure)(const std::string&);
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 7, byteWidth, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 100, byteWidth, {"aaa bbb ccc"}},
        {"  aaa   bbb  ", 7, byteWidth, {"aaa bbb"}},
        {"abcdefghij", 4, byteWidth, {"abcd", "efgh", "ij"}},
        {"xy abcdefghij z", 4, byteWidth, {"xy", "abcd", "efgh", "ij z"}},
        {"", 10, byteWidth, {""}},
        {"abc", 0, byteWidth, {"a", "b", "c"}},  // a line holds one character at least
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, characterWidth, {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},  // never inside a character
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 3, byteWidth, {"\xc3\xa9", "\xc3\xa9", "\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width, c.measure), c.lines) << '"' << c.text << "\" width " << c.width;
    }
}

TEST(WrapText, AVeryLongWordTakesFewMeasures) {
    int measures = 0;
    const auto measure = [&measures](const std::string& text) {
        ++measures;
        return static_cast<int>(text.size());
    };
    const std::vector<std::string> lines = wrapText(std::string(4000, 'x'), 100, measure);
    EXPECT_EQ(lines.size(), 40u);
    EXPECT_LT(measures, 40 * 20);
}

class ErrorScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        resetWindowCalls();
        ScreenTest::TearDown();
    }

    // Puts the player's own font where the screen looks for it.
    void installPlayerFont() {
        std::filesystem::create_directories(dir.at("fonts"));
        std::filesystem::copy_file(kTestFontPath, dir.at("fonts/dejavusans.ttf"));
    }

    // The colour of a pixel of `surface` as 0xRRGGBB.
    static Uint32 colourAt(SDL_Surface* surface, int x, int y) { return pixel(surface, x, y) & 0xffffff; }

    // The colours of every pixel of gameSurface.
    std::set<Uint32> coloursShown() const {
        std::set<Uint32> colours;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) colours.insert(colourAt(session.gameSurface.get(), x, y));
        }
        return colours;
    }

    // Tells whether some pixel of rows [top, bottom) of gameSurface has exactly `colour`.
    bool rowsHold(Uint32 colour, int top, int bottom) const {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (colourAt(session.gameSurface.get(), x, y) == colour) return true;
            }
        }
        return false;
    }

    static Uint32 rgb(const SDL_Color& c) { return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b; }

    // Tells whether `colours` hold `wanted`, each channel within 2 (the built-in
    // character set rounds its colour when drawn).
    static bool holdsNear(const std::set<Uint32>& colours, const SDL_Color& wanted) {
        for (Uint32 colour : colours) {
            const int r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
            if (std::abs(r - wanted.r) <= 2 && std::abs(g - wanted.g) <= 2 && std::abs(b - wanted.b) <= 2) return true;
        }
        return false;
    }

    // How many rows of gameSurface hold a text pixel.
    int rowsWithText() const {
        int rows = 0;
        for (int y = 0; y < 240; ++y) rows += rowsHold(rgb(kErrorScreenText), y, y + 1);
        return rows;
    }

    const std::vector<std::string> lines{"This game cannot start:", "objects.xml cannot be read: tag mismatch",
                                         "in game/objects.xml, line 5"};
    ScratchDir dir;
    std::filesystem::path previous;
};

TEST_F(ErrorScreenTest, DrawsHeadingAndTextOnAPlainBackgroundWithWhateverFontThereIs) {
    struct Case {
        const char* font;
        bool playerFont;
        bool gameFont;
    };
    const Case cases[] = {{"the player's", true, true}, {"the game's", false, true}, {"the built-in", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        std::filesystem::remove_all(dir.at("fonts"));
        if (c.playerFont) installPlayerFont();
        if (!c.gameFont) session.gameFont.reset();
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);
        drawErrorScreen(lines);
        const std::set<Uint32> colours = coloursShown();
        EXPECT_EQ(colourAt(session.gameSurface.get(), 0, 0), rgb(kErrorScreenBackground));
        EXPECT_EQ(colours.count(0), 0u) << "a black pixel is left";
        EXPECT_TRUE(holdsNear(colours, kErrorScreenHeading)) << "no heading";
        EXPECT_TRUE(holdsNear(colours, kErrorScreenText)) << "no text";
    }
}

TEST_F(ErrorScreenTest, ALongLineIsWrappedInsideTheScreen) {
    installPlayerFont();
    drawErrorScreen({"heading", "quon-player -check /a/game"});
    const int oneLine = rowsWithText();
    const std::string path = "/a/very/long/folder/name/that/cannot/fit/on/one/line/of/the/screen/game";
    drawErrorScreen({"heading", "quon-player -check " + path});
    // Nothing is written in the right margin, and the text takes more than one line.
    for (int y = 0; y < 240; ++y) {
        EXPECT_EQ(colourAt(session.gameSurface.get(), 319, y), rgb(kErrorScreenBackground)) << "row " << y;
    }
    EXPECT_GT(rowsWithText(), oneLine * 3 / 2);
}

TEST_F(ErrorScreenTest, GameTextsOfAnyBytesAndLengthAreDrawnWithoutHarm) {
    installPlayerFont();
    drawErrorScreen({"\xff\xfe broken \xc3", std::string(100000, 'w'), std::string(3000, ' '), ""});
    EXPECT_EQ(colourAt(session.gameSurface.get(), 0, 0), rgb(kErrorScreenBackground));
}

TEST_F(ErrorScreenTest, ShowsTheScreenAndWaitsForAKeyWhileWindowKeysWork) {
    installPlayerFont();
    std::string window;
    windowCalls().toggleFullscreen = [&window] { window += "F"; };
    windowCalls().saveScreenshot = [&window] { window += "S"; };
    for (SDLKey key : {SDLK_F11, SDLK_F12, SDLK_RETURN, SDLK_ESCAPE}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    showErrorScreen(lines);
    // On the desktop F11 and F12 do their work and Return ends the wait; the
    // handheld has no window keys, so its first key ends it.
    EXPECT_EQ(window, kHandheld ? "" : "FS");
    SDL_Event rest{};
    ASSERT_EQ(SDL_PollEvent(&rest), 1);
    EXPECT_EQ(rest.key.keysym.sym, kHandheld ? SDLK_F12 : SDLK_ESCAPE);
    // The screen was presented.
    EXPECT_EQ(colourAt(session.screenSurface, 0, 0), rgb(kErrorScreenBackground));
}

}  // namespace
