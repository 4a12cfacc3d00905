// Reading "game.ini": every key with its default, font style and colour texts,
// sizes a game may not ask for, and the size rules of the screen.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "display.h"
#include "game_config.h"
#include "session_fixture.h"
#include "test_files.h"
#include "test_sounds.h"

namespace {

// `style` is a sum of SDL_ttf's style bits: bold 1, italic 2, underline 4.
struct StyleCase {
    const char* text;
    int style;
};

class FontStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FontStyle, SetsBoldItalicUnderlineBits) {
    EXPECT_EQ(parseFontStyle(GetParam().text), GetParam().style);
}

// The style words are looked for inside the text, so separators and order do not matter:
// "underline,bold" gives 4 + 1 = 5, and "boldunderlineitalic" gives 1 + 4 + 2 = 7 with nothing
// between the words. Case does matter: "Bold" and "BOLD" set no bit and give 0, the same as an
// empty text.
INSTANTIATE_TEST_SUITE_P(Table, FontStyle,
                         ::testing::Values(StyleCase{"normal", 0}, StyleCase{"", 0}, StyleCase{"bold", 1},
                                           StyleCase{"Bold", 0}, StyleCase{"italic", 2},
                                           StyleCase{"bolditalic", 3}, StyleCase{"underline,bold", 5},
                                           StyleCase{"boldunderlineitalic", 7}, StyleCase{"BOLD", 0}));

// Shared by the background and the text colour tables. FontColor compares only r, g and b, so the
// `a` of its rows has no effect and is written as 0.
struct ColorCase {
    const char* text;
    int r, g, b, a;
};

class FontBackground : public ::testing::TestWithParam<ColorCase> {};

TEST_P(FontBackground, ReadsRrggbbaa) {
    const RgbaColor c = parseFontBackground(GetParam().text);
    EXPECT_EQ(c.r, GetParam().r);
    EXPECT_EQ(c.g, GetParam().g);
    EXPECT_EQ(c.b, GetParam().b);
    EXPECT_EQ(c.a, GetParam().a);
}

// The text is one 32-bit hex number with red in the top byte and alpha in the lowest: "0X10203040"
// gives 16, 32, 48, 64. The prefix may be missing or in either case. Text without a usable number
// gives half-clear black (0, 0, 0, 128), and so does "0x123456789", whose nine digits exceed 32
// bits: it is refused, not cut. The "80" row expects that same colour, which is also what the
// number 0x00000080 means.
INSTANTIATE_TEST_SUITE_P(Table, FontBackground,
                         ::testing::Values(ColorCase{"0x00000080", 0, 0, 0, 128},
                                           ColorCase{"ff000080", 255, 0, 0, 128},
                                           ColorCase{"0xff000080", 255, 0, 0, 128},
                                           ColorCase{"0X10203040", 16, 32, 48, 64},
                                           ColorCase{"80", 0, 0, 0, 128},
                                           ColorCase{"blue", 0, 0, 0, 128},
                                           ColorCase{"", 0, 0, 0, 128},
                                           ColorCase{"0x", 0, 0, 0, 128},
                                           ColorCase{"0x123456789", 0, 0, 0, 128}));

class FontColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(FontColor, ReadsRrggbb) {
    const SDL_Color c = parseFontColor(GetParam().text);
    EXPECT_EQ(c.r, GetParam().r);
    EXPECT_EQ(c.g, GetParam().g);
    EXPECT_EQ(c.b, GetParam().b);
}

// Here a number that is too long is cut, not refused: "0x12345678" keeps its lowest 24 bits, so
// the leading 0x12 is dropped and 0x34, 0x56, 0x78 remain. Text that is no hex number gives white,
// and a leading "#" counts as such text.
INSTANTIATE_TEST_SUITE_P(Table, FontColor,
                         ::testing::Values(ColorCase{"0xffffff", 255, 255, 255, 0},
                                           ColorCase{"00ff00", 0, 255, 0, 0},
                                           ColorCase{"0x12345678", 0x34, 0x56, 0x78, 0},
                                           ColorCase{"green", 255, 255, 255, 0},
                                           ColorCase{"#00ff00", 255, 255, 255, 0}));

// Reads game.ini files of a scratch game folder; the mixer is open for the default use sound.
class GameConfigTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_AUDIO);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        session.GameDir = dir.at("game");
    }
    // Undoes SetUp in reverse order. The sound is released first because its chunk belongs to
    // SDL_mixer and has to be freed while the mixer is still open.
    void TearDown() override {
        session.defaultUseSound.reset();
        Mix_CloseAudio();
        SDL_Quit();
        SessionTest::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so each test has its own ScratchDir,
    // and a test that writes no game.ini reads a missing one.
    ScratchDir dir;
};

TEST_F(GameConfigTest, MissingFileGivesEveryDefault) {
    readGameConfig();
    // Without a game_name the folder path itself serves as the name, so this default depends on
    // GameDir being set before the read.
    EXPECT_EQ(session.gameName, session.GameDir);
    EXPECT_EQ(session.gameAuthor, "unknown");
    EXPECT_EQ(session.exitMessage, "Exit current game?");
    EXPECT_EQ(session.exitYes, "Yes");
    EXPECT_EQ(session.exitNo, "No");
    EXPECT_EQ(session.areaWidth, 320);
    EXPECT_EQ(session.areaHeight, 240);
    EXPECT_EQ(session.screenWidth, 320);
    EXPECT_EQ(session.screenHeight, 240);
    EXPECT_EQ(session.defaultUseSoundName, "");
    EXPECT_FALSE(session.defaultUseSound);
    EXPECT_EQ(session.defaultUseVolume, 100);
    EXPECT_EQ(session.startZone, "zone1");
    EXPECT_FALSE(session.initialAction.has_value());
    EXPECT_EQ(session.fontFile, "dejavusans.ttf");
    EXPECT_EQ(session.fontSize, 12);
    EXPECT_EQ(session.fontStyle, 0);
    EXPECT_EQ(session.fontBackground.a, 128);
    EXPECT_EQ(session.fontColor.r, 255);
    EXPECT_EQ(session.inventoryName, "Inventory");
}

TEST_F(GameConfigTest, ReadsEveryKey) {
    // Each value differs from the default expected in the test above, so a key that is no longer
    // read shows up as a failure. A new key needs a value here that is not its default.
    dir.write("game/game.ini",
              "[general]\n"
              "game_name = \"The Forest\"\n"
              "game_author = \"Ann\"\n"
              "exit_message = \"Leave?\"\n"
              "exit_yes = \"Sure\"\n"
              "exit_no = \"Nope\"\n"
              "initial_zone = forest\n"
              "initial_action = \"1;2\"\n"
              "font = other.ttf\n"
              "font_size = 14\n"
              "font_style = \"bold italic\"\n"
              "font_background = 0x10203040\n"
              "font_color = 0x00ff00\n"
              "inventory_name = \"Bag\"\n"
              "[video]\narea_width=200\narea_height=100\nscreen_width=400\nscreen_height=300\n"
              "[sound]\ndefault_use_volume=64\n");
    readGameConfig();
    EXPECT_EQ(session.gameName, "The Forest");
    EXPECT_EQ(session.gameAuthor, "Ann");
    EXPECT_EQ(session.exitMessage, "Leave?");
    EXPECT_EQ(session.exitYes, "Sure");
    EXPECT_EQ(session.exitNo, "Nope");
    EXPECT_EQ(session.startZone, "forest");
    EXPECT_EQ(session.initialAction.value_or("none"), "1;2");
    EXPECT_EQ(session.fontFile, "other.ttf");
    EXPECT_EQ(session.fontSize, 14);
    EXPECT_EQ(session.fontStyle, 3);
    EXPECT_EQ(session.fontBackground.r, 0x10);
    EXPECT_EQ(session.fontBackground.a, 0x40);
    EXPECT_EQ(session.fontColor.g, 255);
    EXPECT_EQ(session.fontColor.r, 0);
    EXPECT_EQ(session.inventoryName, "Bag");
    EXPECT_EQ(session.areaWidth, 200);
    EXPECT_EQ(session.areaHeight, 100);
    EXPECT_EQ(session.screenWidth, 400);
    EXPECT_EQ(session.screenHeight, 300);
    EXPECT_EQ(session.defaultUseVolume, 64);
}

TEST_F(GameConfigTest, UnquotedTextsLoseTheirBlanksAndBooleansAreNoText) {
    // Neither value is quoted, which is what the test is about: blanks inside an unquoted text
    // vanish, so My Game becomes "MyGame", and an unquoted Yes is taken as a boolean, not as text.
    dir.write("game/game.ini", "[general]\ngame_name = My Game\nexit_yes = Yes\n");
    readGameConfig();
    EXPECT_EQ(session.gameName, "MyGame");
    EXPECT_EQ(session.exitYes, "Yes") << "a boolean entry gives the default text";
}

TEST_F(GameConfigTest, ImpossibleSizesFallBackToDefaults) {
    // Sizes are accepted from 1 to 8192, so 0, -240 and 100000 each give their key's default,
    // while a screen height of 2 is in range and stays. The area keeps its height of 240 although
    // the screen is only 2 high: reading checks each number by itself, and fitting the area into
    // the screen is left to applySizeRules().
    dir.write("game/game.ini",
              "[video]\narea_width=0\narea_height=-240\nscreen_width=100000\nscreen_height=2\n"
              "[general]\nfont_size=0\n");
    readGameConfig();
    EXPECT_EQ(session.areaWidth, 320);
    EXPECT_EQ(session.areaHeight, 240);
    EXPECT_EQ(session.screenWidth, 320);
    EXPECT_EQ(session.screenHeight, 2);
    EXPECT_EQ(session.fontSize, 12);
}

TEST_F(GameConfigTest, LoadsTheDefaultUseSoundAndSkipsAMissingOne) {
    const std::string wav = wavText(0.01, 128);
    // The file goes into the game's "sounds" folder, while game.ini names it without that folder.
    dir.write("game/sounds/use.wav", wav);

    dir.write("game/game.ini", "[sound]\ndefault_use_sound=use.wav\n");
    readGameConfig();
    // Has to follow readGameConfig(), which supplies the name of the sound to load.
    loadDefaultUseSound();
    EXPECT_EQ(session.defaultUseSoundName, "use.wav");
    ASSERT_TRUE(session.defaultUseSound);
    // This check has to stay ahead of the chunk() call below, since asking for the chunk is what
    // makes the sound decode.
    EXPECT_FALSE(session.defaultUseSound->isDecoded()) << "decoded when first played";
    EXPECT_NE(session.defaultUseSound->chunk(), nullptr);

    // The session still holds the sound of use.wav at this point, so the empty result also shows
    // that an earlier sound is not kept when the newly named one cannot be loaded.
    dir.write("game/game.ini", "[sound]\ndefault_use_sound=gone.wav\n");
    readGameConfig();
    loadDefaultUseSound();
    EXPECT_FALSE(session.defaultUseSound);
}

TEST_F(GameConfigTest, ReadingNeverRewritesTheFile) {
    // The comments, indentation, odd spacing and blank last line are all things that writing
    // parsed values back would lose, so the comparison byte for byte would notice it.
    const std::string text = "# my game\n[general]\n  game_name = \"X\"   ; note\n\n";
    const std::string path = dir.write("game/game.ini", text);
    readGameConfig();
    EXPECT_EQ(readWholeFile(path), text);
}

TEST_F(GameConfigTest, HostileFilesGiveDefaultsWithoutHarm) {
    const std::string huge(100000, 'x');
    // The second content is built with its length of 9 because it holds zero bytes: from the bare
    // literal, std::string would stop at the first one and repeat the empty case. The others are
    // an unclosed section and quote, an unclosed comment that swallows the section after it, a
    // huge section name and value, and 10 MiB without a line break.
    const std::vector<std::string> files = {
        "",
        std::string("\0\xff\xfe[\x01=\x02\n\0", 9),
        "[general\ngame_name=\"unterminated\n",
        "/* never closed\n[general]\ngame_name=\"hidden\"\n",
        "[" + huge + "]\ngame_name=\"" + huge + "\"\n",
        std::string(10 * 1024 * 1024, 'a'),
    };
    for (const std::string& content : files) {
        dir.write("game/game.ini", content);
        readGameConfig();
        // Only keys that none of these contents sets are checked, so the defaults must hold
        // however much of a broken file the parser manages to read.
        EXPECT_EQ(session.areaWidth, 320);
        EXPECT_EQ(session.startZone, "zone1");
    }
    dir.write("game/game.ini", "[general]\ngame_name=\"" + huge + "\"\n");
    readGameConfig();
    EXPECT_EQ(session.gameName, huge) << "long values are kept whole";
}

struct SizeRuleCase {
    int areaW, areaH, screenW, screenH;
    int expAreaW, expAreaH, expScreenW, expScreenH, expOffX, expOffY;
};

// SessionTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test base.
class SizeRules : public SessionTest, public ::testing::WithParamInterface<SizeRuleCase> {};

// applySizeRules() takes its input from the session and writes the results over it, so all four
// sizes have to be set before the call.
TEST_P(SizeRules, EvenScreenAreaInsideCentred) {
    const SizeRuleCase& c = GetParam();
    session.areaWidth = c.areaW;
    session.areaHeight = c.areaH;
    session.screenWidth = c.screenW;
    session.screenHeight = c.screenH;
    applySizeRules();
    EXPECT_EQ(session.areaWidth, c.expAreaW);
    EXPECT_EQ(session.areaHeight, c.expAreaH);
    EXPECT_EQ(session.screenWidth, c.expScreenW);
    EXPECT_EQ(session.screenHeight, c.expScreenH);
    EXPECT_EQ(session.areaOffsetX, c.expOffX);
    EXPECT_EQ(session.areaOffsetY, c.expOffY);
}

// Odd screen sizes are rounded up to even, then the area is cut to the screen, then centred. A 200
// x 101 area on 320 x 241 gets a screen height of 242 and offsets (320 - 200) / 2 = 60 and (242 -
// 101) / 2 = 70, rounded down; the area itself may stay odd. The last row shows the order: the 1 x
// 1 screen becomes 2 x 2 first, so the area is cut to 2, not 1.
INSTANTIATE_TEST_SUITE_P(Table, SizeRules,
                         ::testing::Values(SizeRuleCase{320, 240, 320, 240, 320, 240, 320, 240, 0, 0},
                                           SizeRuleCase{320, 240, 321, 240, 320, 240, 322, 240, 1, 0},
                                           SizeRuleCase{400, 240, 320, 240, 320, 240, 320, 240, 0, 0},
                                           SizeRuleCase{200, 101, 320, 241, 200, 101, 320, 242, 60, 70},
                                           SizeRuleCase{320, 240, 1, 1, 2, 2, 2, 2, 0, 0}));

struct ModeCase {
    int displayW, displayH, screenW, screenH;
    int width, height, offX, offY;
};

class TvMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TvMode, ScalesForTheDisplay) {
    const ModeCase& c = GetParam();
    const ScreenMode m = computeScreenMode(c.displayW, c.displayH, c.screenW, c.screenH);
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.offsetX, c.offX);
    EXPECT_EQ(m.offsetY, c.offY);
}

// In each row the offsets are half of what the mode has beyond the game's screen: for 720 x 480,
// (360 - 320) / 2 = 20 and (480 - 240) / 2 = 120. The 720 wide displays give a mode half as wide
// and of full height. In the last row half of 640 would be 320, less than the 400 the game needs,
// so the width is 400, and the height is 600, twice the game's 300.
INSTANTIATE_TEST_SUITE_P(Table, TvMode,
                         ::testing::Values(ModeCase{320, 240, 320, 240, 320, 240, 0, 0},
                                           ModeCase{720, 480, 320, 240, 360, 480, 20, 120},
                                           ModeCase{720, 576, 320, 240, 360, 576, 20, 168},
                                           ModeCase{640, 480, 400, 300, 400, 600, 0, 150}));

}  // namespace

namespace {

struct ConfigLineCase {
    const char* ini;
    const char* line;  // the debug line expected
};

// Each number out of its range is named by game.ini's line, in the checker's form.
TEST_F(GameConfigTest, ValuesOutOfRangeNameTheirLineOfGameIni) {
    const ConfigLineCase cases[] = {
        {"[video]\narea_width = 0\n",
         "game.ini:2: warning: area_width = 0 is out of range: it must be from 1 to 8192: using 320"},
        {"[general]\ngame_name = \"x\"\n\n[video]\nscreen_height = -5\n",
         "game.ini:5: warning: screen_height = -5 is out of range: it must be from 1 to 8192: using 240"},
        {"[general]\n# a comment\nfont_size = 9999\n",
         "game.ini:3: warning: font_size = 9999 is out of range: it must be from 1 to 512: using 12"},
    };
    // The warnings are debug lines, so debugging is switched on before the first read.
    session.debugEnabled = 1;
    for (const ConfigLineCase& c : cases) {
        SCOPED_TRACE(c.ini);
        dir.write("game/game.ini", c.ini);
        // Capturing starts only after the file is written and ends right after the read, so the
        // log holds just what readGameConfig() prints. Each start needs its GetCapturedStdout()
        // before the next pass begins another.
        testing::internal::CaptureStdout();
        readGameConfig();
        const std::string log = testing::internal::GetCapturedStdout();
        // The added line break ties the match to the end of the line, so "using 320" would not be
        // satisfied by "using 3200". Other output before or after the line is allowed.
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
    }
}

}  // namespace
