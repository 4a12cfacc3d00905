// The desktop window with SDL's dummy video driver: the window's size, the
// enlarged picture in it, fullscreen and back (by its keys too, with the
// resize event SDL on Windows posts after each mode), resizing, and showing
// the last presented frame again after a change of mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include "build_config.h"
#include "display.h"
#include "input.h"
#include "present.h"
#include "session_fixture.h"
#include "window.h"

namespace {

// Opens the display as start-up does, with the options given.
class DesktopWindowTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (kHandheld) GTEST_SKIP() << "the handheld has no desktop window";
        SDL_Init(SDL_INIT_VIDEO);
    }
    void TearDown() override {
        closeDisplay();
        SDL_Quit();
        SessionTest::TearDown();
    }

    // Opens the display with the command line `args`.
    void open(std::vector<const char*> args) {
        setArguments(args);
        openDisplay();
        ASSERT_NE(session.screenSurface, nullptr);
        ASSERT_EQ(session.screenSurface->format->BitsPerPixel, 32);
    }

    // The raw value of the pattern `seed` at game pixel (x, y).
    static Uint8 patternAt(int x, int y, int seed) { return static_cast<Uint8>((x / 7 + y / 5 + seed) % 200 + 20); }

    // Fills gameSurface with the pattern `seed`.
    void drawPattern(int seed) {
        SDL_Surface* game = session.gameSurface.get();
        for (int y = 0; y < game->h; ++y)
            for (int x = 0; x < game->w; ++x) raw(game, x, y) = grey(game, patternAt(x, y, seed));
    }

    // The grey of the pattern's level `v` in the format of `s`.
    static Uint32 grey(const SDL_Surface* s, Uint8 v) { return SDL_MapRGB(s->format, v, v, v); }

    // The pixel value at (x, y) of a 32-bit surface (the player draws in true
    // colour on the dummy driver's palette display).
    static Uint32& raw(SDL_Surface* s, int x, int y) {
        return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    }

    // Checks that the screen shows the pattern `seed` enlarged at the current
    // factor and place, with black around it.
    void expectShown(int seed) {
        const SDL_Surface* game = session.gameSurface.get();
        SDL_Surface* screen = session.screenSurface;
        const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
        const int n = session.pictureScale;
        int wrong = 0;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                const int gx = x - session.pictureX, gy = y - session.pictureY;
                const bool inside = gx >= 0 && gy >= 0 && gx < game->w * n && gy < game->h * n;
                const Uint32 want = inside ? grey(screen, patternAt(gx / n, gy / n, seed)) : black;
                if (raw(screen, x, y) != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels that differ from the picture " << seed;
    }
};

TEST_F(DesktopWindowTest, UnknownDesktopGivesFactorOneAndScaleChoosesIt) {
    open({"p"});
    EXPECT_EQ(session.screenSurface->w, 320) << "the dummy driver reports no desktop size";
    EXPECT_EQ(session.pictureScale, 1);
    closeDisplay();
    open({"p", "-scale", "3"});
    EXPECT_EQ(session.screenSurface->w, 960);
    EXPECT_EQ(session.screenSurface->h, 720);
    EXPECT_EQ(session.gameSurface->w, 320) << "frames are still composed at the game's size";
    drawPattern(1);
    presentFrame(0);
    expectShown(1);
}

TEST_F(DesktopWindowTest, FullscreenCentresTheLargestFactorOnBlack) {
    open({"p", "-scale", "2"});
    session.desktopWidth = 1000;
    session.desktopHeight = 700;
    drawPattern(2);
    presentFrame(0);
    toggleFullscreen();
    EXPECT_TRUE(session.fullscreen);
    EXPECT_TRUE(session.screenSurface->flags & SDL_FULLSCREEN);
    EXPECT_EQ(session.screenSurface->w, 1000);
    EXPECT_EQ(session.screenSurface->h, 700);
    EXPECT_EQ(session.pictureScale, 2);
    EXPECT_EQ(session.pictureX, 180);
    EXPECT_EQ(session.pictureY, 110);
    expectShown(2);
    toggleFullscreen();
    EXPECT_FALSE(session.fullscreen);
    EXPECT_EQ(session.screenSurface->w, 640);
    EXPECT_EQ(session.pictureX, 0);
    expectShown(2);
}

TEST_F(DesktopWindowTest, ToggledAHundredTimesKeepsStateAndShowsTheLastPresentedFrame) {
    open({"p", "-scale", "2"});
    session.desktopWidth = 1280;
    session.desktopHeight = 1024;
    session.animationCounter = 17;
    drawPattern(3);
    presentFrame(0);
    drawPattern(4);  // a frame half composed: not presented yet
    SDL_Surface* game = session.gameSurface.get();
    for (int i = 1; i <= 100; ++i) {
        toggleFullscreen();
        ASSERT_EQ(session.fullscreen, i % 2 == 1);
        ASSERT_EQ(session.screenSurface->w, i % 2 == 1 ? 1280 : 640);
    }
    EXPECT_EQ(session.gameSurface.get(), game);
    EXPECT_EQ(session.animationCounter, 17);
    EXPECT_EQ(raw(game, 7, 0), grey(game, patternAt(7, 0, 4))) << "the frame being composed is untouched";
    expectShown(3);
    presentFrame(0);
    expectShown(4);
}

TEST_F(DesktopWindowTest, StartsFullscreenOnlyWhenTheDesktopSizeIsKnown) {
    open({"p", "-fullscreen"});
    EXPECT_FALSE(session.fullscreen) << "the dummy driver reports no desktop size: a window";
    EXPECT_EQ(session.screenSurface->w, 320);
}

TEST_F(DesktopWindowTest, ResizedWindowFitsThePictureOrClipsItCentred) {
    open({"p", "-scale", "2"});
    drawPattern(5);
    presentFrame(0);
    struct Case {
        int w, h, expectedW, expectedH, scale, x, y;
    };
    const Case cases[] = {
        {1000, 700, 1000, 700, 2, 180, 110},
        {960, 720, 960, 720, 3, 0, 0},
        {100, 50, 100, 50, 1, -110, -95},
        {0, -4, 1, 1, 1, -159, -119},
        {330, 250, 330, 250, 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        resizeWindow(c.w, c.h);
        EXPECT_EQ(session.screenSurface->w, c.expectedW);
        EXPECT_EQ(session.screenSurface->h, c.expectedH);
        EXPECT_EQ(session.pictureScale, c.scale);
        EXPECT_EQ(session.pictureX, c.x);
        EXPECT_EQ(session.pictureY, c.y);
        expectShown(5);
    }
}

// Puts `event` on SDL's queue and lets the player take it.
void pollEvent(SDL_Event event) {
    SDL_PushEvent(&event);
    pollInput();
}

// Builds a key press of `sym` with the modifier keys `mod` held.
SDL_Event keyPress(SDLKey sym, SDLMod mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// Builds the resize event SDL 1.2 on Windows posts after each video mode it
// sets, of that mode's size (fullscreen too); the dummy driver posts none.
SDL_Event modeReport(const SDL_Surface* screen) {
    SDL_Event e{};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = screen->w;
    e.resize.h = screen->h;
    return e;
}

TEST_F(DesktopWindowTest, TheFullscreenKeysTwiceGiveTheWindowBackDespiteTheModesResizeReport) {
    const struct {
        const char* name;
        SDLKey sym;
        SDLMod mod;
    } keys[] = {{"F11", SDLK_F11, KMOD_NONE}, {"Alt+Return", SDLK_RETURN, KMOD_LALT}};
    open({"p", "-scale", "3"});
    session.desktopWidth = 1280;
    session.desktopHeight = 1024;
    drawPattern(6);
    presentFrame(0);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        pollEvent(modeReport(session.screenSurface));
        pollEvent(keyPress(k.sym, k.mod));
        ASSERT_TRUE(session.fullscreen);
        pollEvent(modeReport(session.screenSurface));
        EXPECT_EQ(session.screenSurface->w, 1280);
        EXPECT_EQ(session.screenSurface->h, 1024);
        EXPECT_EQ(session.pictureScale, 4);
        pollEvent(keyPress(k.sym, k.mod));
        pollEvent(modeReport(session.screenSurface));
        EXPECT_FALSE(session.fullscreen);
        EXPECT_EQ(session.screenSurface->w, 960);
        EXPECT_EQ(session.screenSurface->h, 720);
        EXPECT_EQ(session.pictureScale, 3);
        expectShown(6);
    }
}

TEST_F(DesktopWindowTest, ResizingWhileFullscreenIsKeptForTheWindow) {
    open({"p"});
    session.desktopWidth = 800;
    session.desktopHeight = 600;
    toggleFullscreen();
    resizeWindow(700, 500);
    EXPECT_EQ(session.screenSurface->w, 800);
    toggleFullscreen();
    EXPECT_EQ(session.screenSurface->w, 700);
    EXPECT_EQ(session.screenSurface->h, 500);
}

}  // namespace
