// Cutscenes, transitions, fades and the logo screen, run against a clock the
// tests control and checked on the pixels of a 32-bit gameSurface.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "build_config.h"
#include "cutscene.h"
#include "input.h"
#include "logo_picture.h"
#include "picture_file.h"
#include "screens.h"
#include "screen_fixture.h"
#include "session_fixture.h"
#include "test_files.h"
#include "test_pictures.h"
#include "transitions.h"

namespace {

constexpr Uint32 kOld = 0x00ff00;   // what gameSurface shows before a cutscene
constexpr Uint32 kRed = 0xff0000;
constexpr Uint32 kBlue = 0x0000ff;

// Creates a 32-bit picture filled with `colour`.
SurfacePtr solidPicture(int w, int h, Uint32 colour) {
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(picture.get(), nullptr, colour);
    return picture;
}

// Creates a picture red in its first half and blue in its second, split across `vertical`.
SurfacePtr halvedPicture(int w, int h, bool vertical) {
    SurfacePtr picture = solidPicture(w, h, kRed);
    SDL_Rect second{static_cast<Sint16>(vertical ? 0 : w / 2), static_cast<Sint16>(vertical ? h / 2 : 0),
                    static_cast<Uint16>(vertical ? w : w / 2), static_cast<Uint16>(vertical ? h / 2 : h)};
    SDL_FillRect(picture.get(), &second, kBlue);
    return picture;
}

Uint32 pixelOf(SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
}

// One session with a video mode, a 320 x 240 gameSurface showing green, a game
// folder and a fake clock: presenting a frame costs `frameCost` ms, waiting
// costs what it waits, reading the clock costs `tickStep` ms and the frame
// timer costs `frameWaitCost` ms (nothing unless a test says so); the frame
// timer's waits are counted.
class CutsceneTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
        session.gameSurface = solidPicture(320, 240, kOld);
        session.GameDir = game.path();
        gameClock().ticks = [this] { return now += tickStep; };
        gameClock().delay = [this](Uint32 ms) {
            delays.push_back(ms);
            now += ms;
        };
        gameClock().waitFrame = [this] {
            frameWaits += 1;
            now += frameWaitCost;
        };
        frameObserver() = [this] {
            frames.emplace_back(copyOfGame());
            now += frameCost;
        };
    }
    void TearDown() override {
        frameObserver() = nullptr;
        frames.clear();
        SessionTest::TearDown();
        SDL_Quit();
    }
    SurfacePtr copyOfGame() const {
        SurfacePtr copy = solidPicture(320, 240, 0);
        SDL_BlitSurface(session.gameSurface.get(), nullptr, copy.get(), nullptr);
        return copy;
    }
    // Saves `picture` as "cutscenes/<name>" in the game folder.
    void savePicture(const std::string& name, SurfacePtr picture) {
        game.write("cutscenes/.keep", "");
        game.write("cutscenes/" + name, pngOfSurface(picture.get(), false));
    }
    Uint32 gamePixel(int x, int y) const { return pixelOf(session.gameSurface.get(), x, y); }
    // Plays "pic.png" with `transition`, no pause, and returns the fake time it took.
    Uint32 play(const std::optional<std::string>& transition) {
        const Uint32 start = now;
        playCutscene(std::string("pic.png"), transition, std::string("0"), std::nullopt);
        return now - start;
    }
    static void pushKey() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&key);
    }

    ScratchDir game;
    Uint32 now = 1000;
    Uint32 tickStep = 0;
    Uint32 frameCost = 10;
    Uint32 frameWaitCost = 0;
    int frameWaits = 0;
    std::vector<Uint32> delays;
    std::vector<SurfacePtr> frames;
};

struct FitCase {
    int w, h;
    int fittedW, fittedH;
    const char* log;
};

TEST_F(CutsceneTest, FitsPicturesByTheAxisWithTheSmallerShortfall) {
    const FitCase cases[] = {
        {320, 240, 320, 240, ""},
        {300, 200, 320, 213, "zooming\nW 1.066667\n"},
        {160, 100, 384, 240, "zooming\nH 2.400000\n"},
        {640, 480, 320, 240, "shrinking\nH 2.000000\nH 1.000000\n"},
        {1000, 300, 320, 96, "shrinking\nW 4.000000\nW 1.280000\n"},
    };
    session.debugEnabled = 1;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        testing::internal::CaptureStdout();
        SurfacePtr fitted = fitPicture(solidPicture(c.w, c.h, kRed));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->w, c.fittedW);
        EXPECT_EQ(fitted->h, c.fittedH);
    }
}

TEST_F(CutsceneTest, ExtremeShapesAreShownOrSkippedWithoutHarm) {
    const int shapes[][2] = {{1, 1}, {10000, 1}, {1, 10000}, {1, 240}, {321, 1}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape[0] << "x" << shape[1]);
        savePicture("pic.png", solidPicture(shape[0], shape[1], kRed));
        frames.clear();
        play(std::nullopt);
        EXPECT_LE(frames.size(), 1u);
    }
}

TEST_F(CutsceneTest, CentresAWidePictureOnBlack) {
    savePicture("pic.png", solidPicture(1000, 300, kRed));
    play(std::nullopt);
    EXPECT_EQ(gamePixel(160, 70), 0u);
    EXPECT_EQ(gamePixel(160, 74), kRed);
    EXPECT_EQ(gamePixel(160, 165), kRed);
    EXPECT_EQ(gamePixel(160, 169), 0u);
}

TEST_F(CutsceneTest, CropsAPictureThatOverflowsAfterZooming) {
    // 160 x 100 becomes 384 x 240 and loses 32 columns on each side, so the
    // picture's middle stays at the screen's middle.
    savePicture("pic.png", halvedPicture(160, 100, false));
    play(std::nullopt);
    EXPECT_EQ(gamePixel(0, 120), kRed);
    EXPECT_EQ(gamePixel(150, 120), kRed);
    EXPECT_EQ(gamePixel(170, 120), kBlue);
    EXPECT_EQ(gamePixel(319, 120), kBlue);
}

TEST_F(CutsceneTest, UnknownOrAbsentTransitionShowsThePictureAtOnce) {
    savePicture("pic.png", solidPicture(320, 240, kRed));
    const std::optional<std::string> names[] = {std::nullopt, std::string("Fade"), std::string("XFADE"),
                                                std::string(""), std::string("spin")};
    for (const auto& name : names) {
        SCOPED_TRACE(name.value_or("(absent)"));
        SDL_FillRect(session.gameSurface.get(), nullptr, kOld);
        frames.clear();
        frameWaits = 0;
        EXPECT_EQ(play(name), frameCost);  // one frame, no waiting
        EXPECT_EQ(frames.size(), 1u);
        EXPECT_EQ(frameWaits, 0);
        EXPECT_EQ(gamePixel(0, 0), kRed);
        EXPECT_EQ(gamePixel(319, 239), kRed);
    }
}

struct MotionCase {
    const char* name;
    bool vertical, falling;
    Uint32 enteringEdge;  // what the edge where the picture enters shows a quarter of the way
};

TEST_F(CutsceneTest, WipesAndSlidesRevealAtTwoHundredFiftyPixelsPerSecond) {
    const MotionCase cases[] = {
        {"wipeleft", false, true, kBlue},   {"wiperight", false, false, kRed},
        {"wipeup", true, true, kBlue},      {"wipedown", true, false, kRed},
        {"slideleft", false, true, kRed},   {"slideright", false, false, kBlue},
        {"slideup", true, true, kRed},      {"slidedown", true, false, kBlue},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        savePicture("pic.png", halvedPicture(320, 240, c.vertical));
        SDL_FillRect(session.gameSurface.get(), nullptr, kOld);
        frames.clear();
        frameWaits = 0;
        const Uint32 took = play(std::string(c.name));
        const Uint32 expected = c.vertical ? 960 : 1280;
        EXPECT_GE(took, expected);
        EXPECT_LE(took, expected + 40);
        ASSERT_GT(frames.size(), 20u);
        EXPECT_EQ(frameWaits, static_cast<int>(frames.size())) << "each step waits for the frame timer";

        // The first frame changes nothing.
        SDL_Surface* first = frames.front().get();
        EXPECT_EQ(pixelOf(first, 0, 0), kOld);
        EXPECT_EQ(pixelOf(first, 319, 239), kOld);

        // A quarter of the way the picture covers the edge it enters from (a slide
        // shows the picture's leading part there, a wipe its own part); the far
        // edge still shows the old picture.
        SDL_Surface* mid = frames[frames.size() / 4].get();
        const int enterX = c.vertical ? 160 : (c.falling ? 319 : 0);
        const int enterY = c.vertical ? (c.falling ? 239 : 0) : 120;
        EXPECT_EQ(pixelOf(mid, enterX, enterY), c.enteringEdge);
        EXPECT_EQ(pixelOf(mid, c.vertical ? 160 : 319 - enterX, c.vertical ? 239 - enterY : 120), kOld);

        // The last frame shows the whole picture, edges included.
        EXPECT_EQ(gamePixel(c.vertical ? 160 : 100, c.vertical ? 100 : 120), kRed);
        EXPECT_EQ(gamePixel(c.vertical ? 160 : 220, c.vertical ? 140 : 120), kBlue);
        EXPECT_EQ(gamePixel(0, 0), kRed);
        EXPECT_EQ(gamePixel(319, 239), kBlue);
    }
}

TEST_F(CutsceneTest, PixelWipePresentsHalfTheLinesAtSeventeenMillisecondsEach) {
    frameCost = 1;
    savePicture("pic.png", halvedPicture(320, 240, true));
    const Uint32 took = play(std::string("pxwipe"));
    EXPECT_EQ(frames.size(), 120u);
    EXPECT_GE(took, 2040u);
    EXPECT_EQ(frameWaits, 0) << "its steps are counted, not timed: the floor alone paces them";
    // The first frame smears the bottom row over every even row; odd rows keep the old picture.
    EXPECT_EQ(pixelOf(frames.front().get(), 0, 0), kBlue);
    EXPECT_EQ(pixelOf(frames.front().get(), 0, 1), kOld);
    EXPECT_EQ(gamePixel(0, 0), kRed);
    EXPECT_EQ(gamePixel(0, 200), kBlue);
}

TEST_F(CutsceneTest, FadeTakesTwoSecondsAndCrossFadeOne) {
    savePicture("pic.png", solidPicture(320, 240, 0xffffff));
    const Uint32 fadeTook = play(std::string("fade"));
    EXPECT_GE(fadeTook, 2000u);
    EXPECT_LE(fadeTook, 2030u);
    EXPECT_EQ(frameWaits, static_cast<int>(frames.size())) << "each step waits for the frame timer";
    // Halfway the old picture has gone to black and the new one has not yet come.
    EXPECT_LT(pixelOf(frames[frames.size() / 2].get(), 160, 120) & 0xff, 0x10u);
    EXPECT_GT(gamePixel(160, 120) & 0xff, 0xf0u);

    SDL_FillRect(session.gameSurface.get(), nullptr, 0);
    frames.clear();
    const Uint32 crossTook = play(std::string("xfade"));
    EXPECT_GE(crossTook, 1000u);
    EXPECT_LE(crossTook, 1020u);
    EXPECT_EQ(pixelOf(frames.front().get(), 160, 120), 0u);
    const Uint32 mid = pixelOf(frames[frames.size() / 2].get(), 160, 120) & 0xff;
    EXPECT_GT(mid, 0x60u);
    EXPECT_LT(mid, 0xa0u);
    EXPECT_GT(gamePixel(160, 120) & 0xff, 0xf0u);
}

TEST_F(CutsceneTest, TransitionsEndOnAClockThatMovesOnlyWithTheFrameTimer) {
    // A recorded or replayed sitting's clock: 33 ms per frame, nothing else. A
    // wipe or slide may take one frame more, which shows the whole picture.
    frameCost = 0;
    frameWaitCost = 33;
    savePicture("pic.png", halvedPicture(320, 240, false));
    const struct {
        const char* name;
        Uint32 least, most;
    } cases[] = {{"fade", 2000, 2080}, {"xfade", 1000, 1040},     {"wipeleft", 1280, 1353},
                 {"wipeup", 960, 1033}, {"slideright", 1280, 1353}, {"slidedown", 960, 1033}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames.clear();
        const Uint32 took = play(std::string(c.name));
        EXPECT_GE(took, c.least);
        EXPECT_LE(took, c.most);
        EXPECT_EQ(took % 33, 0u) << "only the frame timer moved the clock";
        EXPECT_EQ(took / 33, frames.size());
    }
}

TEST_F(CutsceneTest, FadeScreenFromTheTargetItselfDarkensToBlack) {
    SDL_Surface* game = session.gameSurface.get();
    fadeScreen(game, game, 1, 1);
    EXPECT_EQ(pixelOf(frames.front().get(), 5, 5), kOld);
    EXPECT_LT((gamePixel(5, 5) >> 8) & 0xff, 0x08u);
}

TEST(CutscenePause, DurationTextsGiveBoundedPauses) {
    const struct {
        std::optional<std::string> text;
        Uint32 ms;
    } cases[] = {
        {std::string("2.5"), 2500},  {std::string(" 0.0015"), 1}, {std::string("3s"), 3000},
        {std::nullopt, 0},           {std::string("-3"), 0},      {std::string("abc"), 0},
        {std::string(""), 0},        {std::string("nan"), 0},     {std::string("1e9"), 1000},
        {std::string("inf"), 0},     {std::string("0x10"), 0},    {std::string("INFINITY"), 0},
        {std::string(".5"), 500},    {std::string("700"), kLongestPauseMs},
        {std::string(std::string(5000, '9')), kLongestPauseMs},
    };
    for (const auto& c : cases) EXPECT_EQ(pauseMilliseconds(c.text), c.ms) << c.text.value_or("(absent)");
}

TEST_F(CutsceneTest, TimedPauseWaitsAfterThePictureIsShown) {
    savePicture("pic.png", solidPicture(320, 240, kRed));
    playCutscene(std::string("pic.png"), std::nullopt, std::string("2.5"), std::string("1"));
    EXPECT_EQ(delays, std::vector<Uint32>{2500});
    EXPECT_EQ(gamePixel(0, 0), kRed);
}

TEST_F(CutsceneTest, UserPauseEndsOnAKey) {
    savePicture("pic.png", solidPicture(320, 240, kRed));
    pushKey();
    playCutscene(std::string("pic.png"), std::nullopt, std::string("user"), std::nullopt);
    EXPECT_TRUE(delays.empty());
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);  // the key was taken by the pause
}

TEST_F(CutsceneTest, PictureThatCannotBeShownSkipsTheCutscene) {
    game.write("cutscenes/broken.png", "not a picture at all");
    game.write("cutscenes/empty.png", "");
    game.write("cutscenes/picture.gif", gifCutInExtension());
    game.write("cutscenes/cut.png", pngCutInText());
    game.write("cutscenes/huge.png", blackPng(16000, 16000));
    session.debugEnabled = 1;
    // Each image with the start of its line, which names the picture in the game's folder.
    const std::pair<std::optional<std::string>, const char*> images[] = {
        {std::nullopt, "actions.xml: error: a cutscene names no picture: it is skipped"},
        {std::string("missing.png"), "cutscenes/missing.png: error: cannot load the cutscene's picture (no such file"},
        {std::string("broken.png"), "cutscenes/broken.png: error: cannot load the cutscene's picture ("},
        {std::string("empty.png"), "cutscenes/empty.png: error: cannot load the cutscene's picture (the file is empty"},
        {std::string("../../nowhere/x.png"), "cutscenes/../../nowhere/x.png: error: refused: it would leave the folder"},
        {std::string(""), "cutscenes/: error: cannot load the cutscene's picture ("},
        {std::string("picture.gif"), "cutscenes/picture.gif: error: cannot load the cutscene's picture ("},
        {std::string("cut.png"), "cutscenes/cut.png: error: cannot load the cutscene's picture ("},
        {std::string("huge.png"), "cutscenes/huge.png: error: cannot load the cutscene's picture ("}};
    for (const auto& [image, line] : images) {
        SCOPED_TRACE(image.value_or("(absent)"));
        testing::internal::CaptureStdout();
        playCutscene(image, std::string("fade"), std::string("5"), std::nullopt);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("skipped"), std::string::npos) << log;
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_TRUE(frames.empty());
        EXPECT_TRUE(delays.empty());
        EXPECT_EQ(gamePixel(0, 0), kOld);
    }
}

TEST_F(CutsceneTest, LogoIsA320By240RgbPicture) {
    SurfacePtr logo(IMG_Load_RW(SDL_RWFromConstMem(kLogoPicture, static_cast<int>(kLogoPictureSize)), 1));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->w, 320);
    EXPECT_EQ(logo->h, 240);
    EXPECT_EQ(logo->format->BitsPerPixel, 24);
    EXPECT_EQ(logo->format->Amask, 0u);
    // The player decodes it with its own loader, into the same surface.
    const DecodedPicture decoded =
        decodePicture(std::string(reinterpret_cast<const char*>(kLogoPicture), kLogoPictureSize));
    expectSameSurface(logo.get(), decoded.surface.get());
}

TEST_F(CutsceneTest, LogoScreenFadesInFromBlackOverOneSecondThenWaitsForAKey) {
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    pushKey();
    const Uint32 start = now;
    showLogoScreen();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // shown unscaled
    EXPECT_GE(now - start, 1000u);
    EXPECT_LE(now - start, 1020u);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(pixelOf(frames.front().get(), 0, 0), 0u);
    EXPECT_EQ(pixelOf(frames.front().get(), 160, 100), 0u);
    EXPECT_EQ(gamePixel(0, 0), 0u);  // the logo's black background
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

// Opens the test font as the game's font (the font library started when it is not).
void useTestFont() {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    session.gameFont.reset(TTF_OpenFont(kTestFontPath, 12));
    ASSERT_TRUE(session.gameFont);
}

// A logo left waiting tells what it waits for after two seconds of the game
// clock, near its bottom edge, and what follows it sees the logo without it.
TEST_F(CutsceneTest, LogoSaysPressAKeyAfterTwoSecondsWithoutOne) {
    useTestFont();
    const Uint32 start = now;
    Uint32 keyAt = 0;
    gameClock().delay = [&](Uint32 ms) { now += ms; };
    // The key comes with the first frame past the fade-in (1 s): the hint's own frame.
    const std::function<void()> keepFrame = frameObserver();
    frameObserver() = [&] {
        keepFrame();
        if (keyAt == 0 && now - start > 1100) {
            keyAt = now;
            pushKey();
        }
    };
    showLogoScreen();
    ASSERT_NE(keyAt, 0u);
    EXPECT_GE(keyAt - start, 3000u) << "two seconds after the fade-in";
    EXPECT_LE(keyAt - start, 3020u + kKeyPollMs) << "the fade-in ends up to 20 ms late";
    ASSERT_GE(frames.size(), 2u);
    // Inked pixels in the bottom strip of a frame, where the hint stands.
    auto hintInk = [](SDL_Surface* frame) {
        int count = 0;
        for (int y = 200; y < 240; ++y)
            for (int x = 100; x < 220; ++x) count += pixelOf(frame, x, y) != 0;
        return count;
    };
    EXPECT_EQ(hintInk(frames[frames.size() - 2].get()), 0) << "the faded-in logo alone";
    EXPECT_GT(hintInk(frames.back().get()), 10) << "the hint, shown once";
    EXPECT_EQ(hintInk(session.gameSurface.get()), 0) << "the logo is left without the hint";
    EXPECT_EQ(logoHintText(), kHandheld ? "press a button" : "press a key");
}

TEST_F(CutsceneTest, LogoGivesNoHintBeforeTwoSeconds) {
    useTestFont();
    const Uint32 start = now;
    bool pushed = false;
    gameClock().delay = [&](Uint32 ms) {
        now += ms;
        // 1.9 s after the fade-in.
        if (!pushed && now - start >= 2900) {
            pushed = true;
            pushKey();
        }
    };
    showLogoScreen();
    ASSERT_TRUE(pushed);
    size_t fadeFrames = frames.size();
    for (const SurfacePtr& frame : frames) {
        int count = 0;
        for (int y = 200; y < 240; ++y)
            for (int x = 100; x < 220; ++x) count += pixelOf(frame.get(), x, y) != 0;
        EXPECT_EQ(count, 0);
    }
    EXPECT_GT(fadeFrames, 0u);
}

}  // namespace
