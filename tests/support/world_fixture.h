// A small world for frame-by-frame tests: a scratch game folder with zones,
// three objects, 32-bit frame surfaces and a clock the test controls.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clock.h"
#include "session_fixture.h"
#include "test_files.h"
#include "zone_loader.h"

// Objects: 0 nothing, 1 white floor (walkable), 2 grey wall.
class WorldTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        session.GameDir = dir.at("game");
        std::filesystem::create_directories(dir.at("game/save"));
        session.gameSurface = makeSurface(320, 240, 0);
        session.fadeSurface = makeSurface(320, 240, 0);
        SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, 0);
        session.objects.resize(3);
        session.objects[1].walkable = 1;
        session.objects[1].image = makeSurface(16, 16, 0xffffff);
        session.objects[2].image = makeSurface(16, 16, 0x808080);
        gameClock().waitFrame = [this] { onPresent(); };
        gameClock().ticks = [this] { return now; };
        session.heroId = -1;
    }
    void TearDown() override {
        session.objects.clear();
        SessionTest::TearDown();
        SDL_Quit();
    }

    // A 32-bit surface filled with one colour.
    static SurfacePtr makeSurface(int w, int h, Uint32 colour) {
        SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
        SDL_FillRect(s.get(), nullptr, colour);
        return s;
    }
    // Writes zone `name` of the given rows of ids ("1,1,2" each) with the hero's start.
    void writeZone(const std::string& name, const std::vector<std::string>& rows, int heroX, int heroY,
                   int heroDir = 0, const std::string& triggers = "") {
        std::string map;
        for (const std::string& row : rows) map += row + "\n";
        const int width = static_cast<int>(std::count(rows[0].begin(), rows[0].end(), ',')) + 1;
        dir.write("game/zones/" + name + ".ini",
                  "[general]\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(rows.size()) +
                      "\nhero_x=" + std::to_string(heroX) + "\nhero_y=" + std::to_string(heroY) +
                      "\nhero_dir=" + std::to_string(heroDir) + "\nhero_id=0\n");
        dir.write("game/zones/" + name + ".map", map + triggers);
    }
    // Red channel of a pixel of gameSurface.
    int red(int x, int y) const {
        const SDL_Surface* s = session.gameSurface.get();
        return (static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] >> 16) & 255;
    }
    // Called at every paced present; tests record what was shown.
    virtual void onPresent() { presents += 1; }

    ScratchDir dir;
    Uint32 now = 1000;
    int presents = 0;
};
