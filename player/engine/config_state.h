// Session fields set at start-up: command line, "game.ini" settings, font,
// colours, surfaces and screen geometry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_framerate.h>

#include "sdl_handles.h"

// Colour with alpha, as "font_background" gives it.
struct RgbaColor {
    Uint8 r = 0, g = 0, b = 0, a = 0;
};

// Start-up configuration and the display of the running player.
struct ConfigState {
    int debugEnabled = 0;
    int argCount = 0;
    std::vector<std::string> argList;  // the kept arguments; index 0 is the program name
    std::string GameDir = "selector";
    std::string gameName;
    std::string gameAuthor;
    std::string exitMessage, exitYes, exitNo;
    int areaWidth = 320, areaHeight = 240;
    int screenWidth = 320, screenHeight = 240;
    int areaOffsetX = 0, areaOffsetY = 0;
    int displayWidth = 320, displayHeight = 240;
    int tvOffsetX = 0, tvOffsetY = 0;
    std::string startZone;
    std::optional<std::string> initialAction;  // none when "initial_action" is empty
    std::string fontFile;
    int fontSize = 12;
    int fontStyle = 0;
    RgbaColor fontBackground{0, 0, 0, 128};
    SDL_Color fontColor{255, 255, 255, 0};
    std::string inventoryName;
    FontPtr gameFont;
    SDL_Surface* screenSurface = nullptr;  // the video mode; SDL owns it
    SurfacePtr gameSurface;
    SurfacePtr fadeSurface;
    SurfacePtr snapshotSurface;
    FPSmanager frameRateManager{};
    std::vector<JoystickPtr> joysticks;
};
