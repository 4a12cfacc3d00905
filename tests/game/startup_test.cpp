// Start-up as a whole, with SDL's dummy drivers: sizes, TV output through a fake
// display controller, the hardware volume, a missing font, and the failures that
// end the player.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "file_system.h"
#include "mixer_library.h"
#include "session_fixture.h"
#include "session_state.h"
#include "sounds_ahead.h"
#include "startup.h"
#include "test_files.h"
#include "test_fonts.h"
#include "test_sounds.h"

namespace {

// Runs start-up in a scratch working folder with the fonts folder the player expects.
class StartupTest : public SessionTest {
protected:
    // Start-up finds fonts, games and saves by relative path, so SetUp builds a small player
    // folder and makes it the working folder. The two platform hooks then stand in for the display
    // controller and the hardware mixer, so nothing here touches a real device.
    void SetUp() override {
        SessionTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(dir.at("fonts"));
        std::filesystem::copy_file(QUON_TEST_FONT, dir.at("fonts/dejavusans.ttf"));
        std::filesystem::create_directories(dir.at("selector/save"));
        std::filesystem::current_path(dir.path());
        // The lambda holds this rather than the sizes themselves, so a test may change fakeWidth
        // and fakeHeight any time before initPlayer. Returning true tells start-up that the
        // controller answered.
        platform().readDisplaySize = [this](int& w, int& h) {
            displayReads += 1;
            w = fakeWidth;
            h = fakeHeight;
            return true;
        };
        // Requests and values are kept in two parallel lists: entry n of one belongs to entry n of
        // the other.
        platform().mixerControl = [this](unsigned long request, int value) {
            mixerRequests.push_back(request);
            mixerValues.push_back(value);
            return true;
        };
    }
    // The player is shut down while the scratch folder is still the working folder, and that
    // folder is left before dir is destroyed with the fixture. Tests that call shutdownPlayer
    // themselves reach it a second time here, so it has to bear being called twice.
    void TearDown() override {
        shutdownPlayer();
        std::filesystem::current_path(previous);
        SessionTest::TearDown();
    }

    ScratchDir dir;
    // The working folder belongs to the whole process; without putting this one back, later tests
    // in the same run would start in a folder of this test.
    std::filesystem::path previous;
    int fakeWidth = 320, fakeHeight = 240;
    int displayReads = 0;
    std::vector<unsigned long> mixerRequests;
    std::vector<int> mixerValues;
};

// The baseline for the other tests: no game named and no game.ini written, so what is checked here
// are the built-in defaults.
TEST_F(StartupTest, NoArgumentsGivesTheSelectorAtDefaultSize) {
    setArguments({"quon-player"});
    initPlayer();
    EXPECT_EQ(session.GameDir, "selector");
    EXPECT_EQ(session.debugEnabled, 0);
    ASSERT_NE(session.screenSurface, nullptr);
    EXPECT_EQ(session.screenSurface->w, 320);
    EXPECT_EQ(session.screenSurface->h, 240);
    // The drawing surfaces behind the screen must match it in size. ASSERT_NE comes first because
    // the next lines read through the pointer.
    for (SDL_Surface* s : {session.gameSurface.get(), session.fadeSurface.get(), session.snapshotSurface.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 320);
        EXPECT_EQ(s->h, 240);
    }
    EXPECT_TRUE(session.fadeSurface->flags & SDL_SRCALPHA);
    EXPECT_EQ(session.areaOffsetX, 0);
    EXPECT_EQ(session.areaOffsetY, 0);
    EXPECT_EQ(session.tvOffsetX, 0);
    EXPECT_EQ(session.teleportState, -1);
    EXPECT_TRUE(session.gameFont);
    // SDL hands back a pointer to its own caption text, so it is not freed here; the null second
    // argument leaves out the icon title.
    char* caption = nullptr;
    SDL_WM_GetCaption(&caption, nullptr);
    EXPECT_STREQ(caption, "Quon-Player");
}

TEST_F(StartupTest, CommandLineSizesAndGameReplaceTheFile) {
    dir.write("mygame/game.ini", "[video]\nscreen_width=640\nscreen_height=480\n");
    // Three sources compete for the width: 640 in game.ini, 400 from -width and 321 from -pwidth.
    // The last one wins and comes out as 322, an even number. The height of 0 is dropped, so the
    // file's 480 stays.
    setArguments({"p", "-game", "mygame", "-debug", "-width", "400", "-pwidth", "321", "-pheight", "0"});
    initPlayer();
    EXPECT_EQ(session.GameDir, "mygame");
    EXPECT_EQ(session.debugEnabled, 1);
    EXPECT_EQ(session.screenWidth, 322);
    EXPECT_EQ(session.screenHeight, 480) << "a zero size is ignored";
    EXPECT_EQ(session.areaWidth, 322);
    // The play area keeps its default height of 240 and is centred on the taller screen: (480 -
    // 240) / 2 = 120.
    EXPECT_EQ(session.areaOffsetY, 120);
    EXPECT_EQ(session.screenSurface->w, 322);
}

TEST_F(StartupTest, LongGameNameIsUsedWhole) {
    // 200 characters still fit in one folder name on common file systems, yet are long enough to
    // show a name cut short on its way. Reading the author back proves that game.ini was opened
    // under the whole name.
    const std::string name(200, 'g');
    dir.write(name + "/game.ini", "[general]\ngame_author=\"me\"\n");
    setArguments({"p", "-game", name.c_str()});
    initPlayer();
    EXPECT_EQ(session.GameDir, name);
    EXPECT_EQ(session.gameAuthor, "me");
}

TEST_F(StartupTest, GameNamesThatAreNotAFolderBesideThePlayerPlayTheSelector) {
    dir.write("x/game.ini", "[general]\ngame_author=\"x\"\n");
    // The values cover an empty name, the root, the parent and current folders, an absolute path,
    // and separators of both kinds. The name has to be one plain folder name, so even "a/b", which
    // stays below the player, is turned down.
    const char* const values[] = {"", "/", "..", ".", "../x", "/tmp", "a/b", "x\\..\\y"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        setArguments({"p", "-game", value});
        // The capture is taken back before the checks, so that their own failure messages are not
        // swallowed, and anew for each value, so that one value's message cannot pass for
        // another's.
        testing::internal::CaptureStderr();
        initPlayer();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(session.GameDir, "selector");
        EXPECT_NE(errors.find("is not a game folder beside the player"), std::string::npos) << errors;
        // Ends this round's player so that the next value goes through a full start-up instead of
        // meeting the state left by the last one.
        shutdownPlayer();
    }
}

TEST_F(StartupTest, ALatin1GameIniShowsItsAccents) {
    // The bytes above 0x7f are not valid UTF-8, which is how the file can be told to be Latin-1.
    // Each becomes two bytes: 0xd2 gives 0xc3 (0xc0 | 0xd2 >> 6) and 0x92 (0x80 | 0xd2 & 0x3f).
    // The control byte 0x08 must come through unchanged.
    dir.write("old/game.ini", "[general]\nexit_message=\"\xa8\xd2\x08 Quitter le jeu ?\"\ngame_name=\"Ch\xe2teau\"\n");
    setArguments({"p", "-game", "old"});
    initPlayer();
    EXPECT_EQ(session.exitMessage, "\xc2\xa8\xc3\x92\x08 Quitter le jeu ?");
    EXPECT_EQ(session.gameName, "Ch\xc3\xa2teau");
}

// A font name found nowhere is no reason to stop: gameFont stays empty while the surfaces are
// still made, so code that draws text must be ready for no font.
TEST_F(StartupTest, MissingFontLeavesNoFontAndGoesOn) {
    dir.write("selector/game.ini", "[general]\nfont=\"missing.ttf\"\n");
    setArguments({"p"});
    initPlayer();
    EXPECT_FALSE(session.gameFont);
    EXPECT_NE(session.gameSurface, nullptr);
}

// Tells whether `font` gives "i" and "m" one width (a monospaced font: the game's own in the tests below).
bool monospaced(TTF_Font* font) {
    int i = 0, m = 0, h = 0;
    // TTF_SizeUTF8 returns 0 on success. A null font or a failed measurement gives false, the same
    // answer as a proportional font; the heights go to h and are not compared.
    return font && TTF_SizeUTF8(font, "i", &i, &h) == 0 && TTF_SizeUTF8(font, "m", &m, &h) == 0 && i == m;
}

// A game's own font file, what game.ini names, and which font start-up opens.
struct GameFontCase {
    const char* what;
    const char* file;      // in the game's fonts folder ("" for none)
    const char* content;   // "mono" for a real (monospaced) font, "folder" for a folder
    const char* named;     // game.ini's font
    bool gamesFont;        // the game's own font is drawn with, else the player's
    const char* logged;    // a line the debug log holds ("" for none)
};

TEST_F(StartupTest, AGamesOwnFontComesFirstAndTheDamagedOneFallsBackToThePlayers) {
    const std::string mono = dejaVuFont(QUON_TEST_FONT, "DejaVuSansMono.ttf");
    if (mono.empty()) GTEST_SKIP() << "no DejaVu Sans Mono on this system";
    const std::vector<GameFontCase> cases = {
        {"its own name", "own.ttf", "mono", "own.ttf", true, ""},
        {"the player's font's name", "dejavusans.ttf", "mono", "dejavusans.ttf", true, ""},
        {"damaged, with the player's name", "dejavusans.ttf", "junk", "dejavusans.ttf", false,
         "fonts/dejavusans.ttf: error: not used as the game's font (not a font): the player's own font is used"},
        {"damaged, with its own name", "own.ttf", "junk", "own.ttf", false,
         "fonts/own.ttf: error: not used as the game's font (not a font)"},
        {"a folder", "own.ttf", "folder", "own.ttf", false, "fonts/own.ttf: error: refused: not a regular file"},
        {"none: the player's", "", "", "dejavusans.ttf", false, ""},
    };
    for (const GameFontCase& c : cases) {
        // Clears what the case before left, be it a file or a folder named own.ttf. Without this
        // the last case, which expects no game font, would find an old one.
        std::filesystem::remove_all(dir.at("selector/fonts"));
        const std::string content = c.content;
        if (content == "folder") {
            std::filesystem::create_directories(dir.at(std::string("selector/fonts/") + c.file));
        } else if (*c.file) {
            dir.write(std::string("selector/fonts/") + c.file, content == "mono" ? readWholeFile(mono) : "junk\n");
        }
        dir.write("selector/game.ini", std::string("[general]\nfont=\"") + c.named + "\"\n");
        setArguments({"p", "-debug"});
        testing::internal::CaptureStdout();
        initPlayer();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(session.gameFont) << c.what;
        EXPECT_EQ(monospaced(session.gameFont.get()), c.gamesFont) << c.what;
        // Kerning serves as a second sign of which font was opened: it is off for the game's own
        // font and on for the player's.
        EXPECT_EQ(TTF_GetFontKerning(session.gameFont.get()) == 0, c.gamesFont) << c.what;
        // Searching for "" succeeds at position 0, so a case with nothing in logged passes here
        // whatever the log holds.
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        shutdownPlayer();
    }
}

// The words in font_style are combined: two of them give both SDL_ttf style bits at once.
TEST_F(StartupTest, FontStyleIsApplied) {
    dir.write("selector/game.ini", "[general]\nfont_style=\"bold underline\"\n");
    setArguments({"p"});
    initPlayer();
    ASSERT_TRUE(session.gameFont);
    EXPECT_EQ(TTF_GetFontStyle(session.gameFont.get()), TTF_STYLE_BOLD | TTF_STYLE_UNDERLINE);
}

TEST_F(StartupTest, HandheldSizesTheScreenForTvOutput) {
    fakeWidth = 720;
    fakeHeight = 480;
    setArguments({"p"});
    initPlayer();
    // One test serves both builds. The desktop must not ask for the display size at all, so the
    // fake 720 x 480 has no effect there.
    if (!kHandheld) {
        EXPECT_EQ(displayReads, 0) << "the desktop has no display controller";
        EXPECT_EQ(session.screenSurface->w, 320);
        EXPECT_TRUE(mixerValues.empty()) << "the desktop has no hardware volume";
        return;
    }
    EXPECT_EQ(session.displayWidth, 720);
    // The width is half the display's, 720 / 2 = 360, while the height stays 480. The game keeps
    // its 320 x 240 and is centred: (360 - 320) / 2 = 20 and (480 - 240) / 2 = 120.
    EXPECT_EQ(session.screenSurface->w, 360);
    EXPECT_EQ(session.screenSurface->h, 480);
    EXPECT_EQ(session.tvOffsetX, 20);
    EXPECT_EQ(session.tvOffsetY, 120);
    EXPECT_EQ(session.gameSurface->w, 320);
    EXPECT_EQ(session.gameSurface->h, 240);
    // An ASSERT, because the next lines index entry 0 of both lists.
    ASSERT_EQ(mixerValues.size(), 1u);
    EXPECT_EQ(mixerRequests[0], 0xc0044d04UL);
    // The level 64 is sent twice in one number, in the low byte and in the one above it: 64 + 64 *
    // 256 = 16448.
    EXPECT_EQ(mixerValues[0], 64 | (64 << 8));
    EXPECT_EQ(session.hardwareVolume, 80);
}

TEST_F(StartupTest, HandheldWithoutDisplayControllerUsesTheSmallScreen) {
    // Replaces the hook from SetUp with one that fails and leaves its arguments unset, so the 320
    // checked below must come from start-up's own fallback.
    platform().readDisplaySize = [](int&, int&) { return false; };
    setArguments({"p"});
    initPlayer();
    EXPECT_EQ(session.displayWidth, 320);
    EXPECT_EQ(session.screenSurface->w, 320);
    EXPECT_EQ(session.tvOffsetX, 0);
}

// The desktop opens the audio beside the logo (on the thread that decodes the
// sounds ahead), the handheld at once; either way its debug line comes once and
// the default use sound is loaded.
TEST_F(StartupTest, TheDesktopOpensTheAudioBesideTheLogoTheHandheldAtOnce) {
    dir.write("selector/game.ini", "[sound]\ndefault_use_sound=use.wav\n");
    dir.write("selector/sounds/use.wav", wavText(0.05));
    setArguments({"quon-player", "-debug"});
    testing::internal::CaptureStdout();
    initPlayer();
    // Both states are sampled right after initPlayer, before the calls below can open anything;
    // sampled later, the two builds would look alike.
    const bool openAtFirst = mixer().querySpec(nullptr, nullptr, nullptr) != 0;
    const bool soundAtFirst = session.defaultUseSound != nullptr;
    openAudioBeside(gameSoundsToDecodeAhead());
    // The results of the opening thread may be relied on after this call, so the checks on the
    // mixer and on the default sound come after it.
    finishOpeningAudio();
    finishOpeningAudio();  // open: nothing more
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(openAtFirst, kHandheld);
    EXPECT_EQ(soundAtFirst, kHandheld);
    EXPECT_NE(mixer().querySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(session.defaultUseSound);
    const std::string line = kHandheld ? "audio buffer set to 256\n" : "audio buffer set to 1024\n";
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    // Searching again from one past the first hit finds a second copy of the line, which would
    // mean that the audio had been opened twice.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "once: " << log;
    EXPECT_NE(log.find("use.wav\nloaded default\n"), std::string::npos) << log;
}

using StartupDeathTest = StartupTest;

// The handheld cannot play without its audio device; the desktop plays in silence.
TEST_F(StartupDeathTest, AudioThatCannotOpenEndsTheHandheldAndSilencesTheDesktop) {
    // The threadsafe style starts the test program afresh for the child instead of carrying on
    // from a fork, which matters as start-up may run threads. The child goes through SetUp and
    // setArguments again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setArguments({"p"});
    // The driver name is set inside the statement, so it changes the child's environment and not
    // that of later tests. Status 7 marks that start-up came through; the handheld must end with 1
    // before reaching it. The empty pattern matches any error output.
    EXPECT_EXIT(
        {
            setEnvironment("SDL_AUDIODRIVER", "no-such-driver");
            initPlayer();
            finishOpeningAudio();
            std::exit(7);  // start-up went on
        },
        ::testing::ExitedWithCode(kHandheld ? 1 : 7), kHandheld ? "" : "no sound device .*: playing without sound");
}

TEST_F(StartupDeathTest, VideoModeThatCannotBeSetEndsWithStatusOneAndAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setArguments({"p"});
    // There is no exit after initPlayer: should it return, the statement ends without the process
    // dying and the test fails.
    EXPECT_EXIT(
        {
            setEnvironment("SDL_VIDEODRIVER", "no-such-driver");
            initPlayer();
        },
        ::testing::ExitedWithCode(1), "cannot create the video mode");
}

}  // namespace
