// A fixture for the modal screens: a 320x240 dummy display, 32-bit game and
// snapshot surfaces, the DejaVu font, and a frame clock that feeds scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "clock.h"
#include "session_fixture.h"

inline constexpr const char* kTestFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Thrown when a screen keeps running after its script ran out.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the screen did not close when its keys ran out") {}
};

class ScreenTest : public SessionTest {
public:
    // Reads the pixel at (x, y) of a 32-bit surface.
    static Uint32 pixel(SDL_Surface* surface, int x, int y) {
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }

protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        session.screenSurface = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
        ASSERT_NE(session.screenSurface, nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        session.gameSurface.reset(newSurface());
        session.snapshotSurface.reset(newSurface());
        session.gameFont.reset(TTF_OpenFont(kTestFontPath, 12));
        ASSERT_TRUE(session.gameFont);
        gameClock().waitFrame = [this] { nextPass(); };
    }
    void TearDown() override {
        SessionTest::TearDown();
        TTF_Quit();
        SDL_Quit();
    }

    // A surface of the screen's size in the tests' 32-bit layout.
    static SDL_Surface* newSurface() {
        return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    }

    // Sets the keys pressed before each pass (index 0: the first pass) and queues the first.
    void script(std::vector<std::vector<SDLKey>> passes) {
        passes_ = std::move(passes);
        presented_ = 0;
        pushKeys(0);
    }

    // Called at every paced present: runs the per-pass check, then queues the next keys.
    void nextPass() {
        if (onPresent) onPresent(presented_);
        ++presented_;
        if (presented_ > passes_.size() + 5) throw ScriptExhausted();
        pushKeys(presented_);
    }

    std::function<void(size_t pass)> onPresent;  // optional check at each paced present
    size_t presented_ = 0;                        // paced presents so far

private:
    void pushKeys(size_t pass) {
        if (pass >= passes_.size()) return;
        for (SDLKey key : passes_[pass]) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
        }
    }

    std::vector<std::vector<SDLKey>> passes_;
};
