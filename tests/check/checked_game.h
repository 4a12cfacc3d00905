// A clean little game for the checker's tests, and games made from it with
// some files changed, checked with the player's fonts folder beside them.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>

#include "game_check.h"
#include "game_ini_check.h"
#include "png_writer.h"
#include "sdl_handles.h"
#include "test_files.h"
#include "test_sounds.h"


// The clean game's text files, by path in the game's folder.
inline std::map<std::string, std::string> cleanGame() {
    return {
        {"game.ini",
         "; A small clean game.\n"
         "[general]\n"
         "game_name = \"Clean Game\"\n"
         "game_author = \"Tests\"\n"
         "initial_zone = \"room\"\n"
         "initial_action = \"1\"\n"
         "font = \"dejavusans.ttf\"\n"
         "[sound]\n"
         "default_use_sound = \"tock.wav\"\n"
         "default_use_volume = 64\n"},
        {"zones/room.ini",
         "[general]\n"
         "width = 4\n"
         "height = 3\n"
         "hero_x = 1\n"
         "hero_y = 1\n"
         "hero_dir = 1\n"
         "hero_id = 3\n"
         "[sound]\n"
         "music = \"tune.wav\"\n"
         "ambient = \"wind.wav\"\n"
         "ambient_volume = 40\n"},
        {"zones/room.map",
         "2,2,2,2,\n"
         "2,1,1,2,\n"
         "2,2,2,2,\n"
         "1,1,2\n"
         "2,1,3\n"},
        {"zones/hall.ini", "[general]\nwidth = 3\nheight = 3\n"},
        {"zones/hall.map", "2,4,2,\n2,1,2,\n2,2,2,\n"},
        {"objects.xml",
         "<?xml version=\"1.0\"?>\n"
         "<objects>\n"
         "\t<object id=\"1\"><name>Floor</name><walkable/><image x=\"0\" y=\"0\">tiles.png</image></object>\n"
         "\t<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>\n"
         "\t<object id=\"3\"><name>Hero</name><image>hero.png</image></object>\n"
         "\t<object id=\"4\"><name>Well</name><image x=\"0\" y=\"0\">tiles.png</image><ambient vol=\"50\">wind.wav</ambient><use action=\"4\"/></object>\n"
         "\t<object id=\"5\"><name>Hero in a coat</name><image>hero.png</image></object>\n"
         "</objects>\n"},
        {"actions.xml",
         "<?xml version=\"1.0\"?>\n"
         "<actions>\n"
         "\t<action id=\"1\"><doaction id=\"2\" delay=\"500\"/></action>\n"
         "\t<action id=\"2\"><usetext><p>Stone.</p></usetext></action>\n"
         "\t<action id=\"3\"><teleport zone=\"hall\" x=\"1\" y=\"1\" dir=\"1\" action=\"2\"/></action>\n"
         "\t<action id=\"4\"><sound vol=\"64\">tock.wav</sound><cutscene image=\"intro.png\" transition=\"fade\" "
         "duration=\"1\"/><changehero id=\"5\"/><change from=\"!this.!this+1,!this\" to=\"2\"/></action>\n"
         "</actions>\n"},
    };
}

// Writes a picture of w x h pixels as the PNG file `relative` of `dir`.
inline void writePicture(const ScratchDir& dir, const std::string& relative, int w, int h) {
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    ASSERT_TRUE(picture);
    std::string bytes;
    ASSERT_TRUE(encodePng(picture.get(), bytes));
    dir.write(relative, bytes);
}

// A game folder made from the clean game with one file replaced (or removed, for "").
class CheckedGame {
public:
    explicit CheckedGame(const std::map<std::string, std::string>& changes = {}) {
        std::map<std::string, std::string> files = cleanGame();
        for (const auto& [path, text] : changes) files[path] = text;
        for (const auto& [path, text] : files) {
            if (!text.empty()) dir_.write("game/" + path, text);
        }
        writePicture(dir_, "game/images/tiles.png", 32, 16);
        writePicture(dir_, "game/images/hero.png", 64, 64);
        writePicture(dir_, "game/images/thin.png", 64, 2);
        writePicture(dir_, "game/images/odd.png", 40, 66);
        writePicture(dir_, "game/cutscenes/intro.png", 32, 24);
        for (const char* sound : {"game/sounds/tock.wav", "game/sounds/wind.wav", "game/music/tune.wav"}) {
            dir_.write(sound, wavText(0.05));
        }
        for (const char* junk : {"game/sounds/junk.wav", "game/music/junk.ogg", "player/fonts/junk.ttf"}) {
            dir_.write(junk, "not what its name says\n");
        }
        static const std::string font = readWholeFile(QUON_TEST_FONT);
        dir_.write("player/fonts/dejavusans.ttf", font);
    }
    CheckedGame(const CheckedGame&) = delete;
    CheckedGame& operator=(const CheckedGame&) = delete;

    // Writes `content` into file `relative` of the game.
    void write(const std::string& relative, const std::string& content) const { dir_.write("game/" + relative, content); }

    // The game's folder.
    std::string path() const { return dir_.at("game"); }
    // The path of file `relative` of the game.
    std::string file(const std::string& relative) const { return dir_.at("game/" + relative); }
    // The path of file `relative` of the player's folder.
    std::string playerFile(const std::string& relative) const { return dir_.at("player/" + relative); }

    // Runs the check; returns the report and sets the status.
    std::string check(int& status) const {
        std::string report;
        status = checkGame(path(), dir_.at("player"), report);
        return report;
    }

private:
    ScratchDir dir_;
};

// Replaces the first `from` in `text` with `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
