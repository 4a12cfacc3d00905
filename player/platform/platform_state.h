// The platform side's fields of the running player: command line, debug switch,
// game folder, screen geometry, the surfaces a frame is composed on and the
// window it is shown in, the task and start moment waiting for the next frame,
// and the INI file open now. They are part of the one session record; the
// platform side reaches them through platformState() without knowing the other
// areas.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_framerate.h>

#include "controls.h"
#include "ini.h"
#include "sdl_handles.h"

// Start-up settings and the display of the running player.
struct PlatformState {
    int debugEnabled = 0;
    int argCount = 0;
    std::vector<std::string> argList;  // the kept arguments; index 0 is the program name
    std::string GameDir = "selector";
    int areaWidth = 320, areaHeight = 240;
    int screenWidth = 320, screenHeight = 240;
    int areaOffsetX = 0, areaOffsetY = 0;
    int displayWidth = 320, displayHeight = 240;
    int tvOffsetX = 0, tvOffsetY = 0;
    SDL_Surface* screenSurface = nullptr;  // the video mode; SDL owns it
    SurfacePtr gameSurface;                // every frame is composed here, at the game's size
    SurfacePtr fadeSurface;
    SurfacePtr snapshotSurface;
    // The desktop window (unused on the handheld): the picture is shown enlarged
    // by a whole factor, its top left corner at (pictureX, pictureY), on black.
    int pictureScale = 1;
    int pictureX = 0, pictureY = 0;
    bool fullscreen = false;
    int desktopWidth = 0, desktopHeight = 0;  // read at start; 0 when unknown
    int windowWidth = 0, windowHeight = 0;    // the size of the window when not fullscreen
    SurfacePtr shownPicture;                  // the last presented frame, in the screen's format
    FPSmanager frameRateManager{};
    std::vector<JoystickPtr> joysticks;
    Controls controls = defaultControls();  // the keys and buttons of each input
    int animationCounter = 0;  // 0..29, advanced once per presented frame
    std::function<void()> taskAfterFrame;      // run once the next frame is on screen (present.h)
    const char* pendingFrameMoment = nullptr;  // the start moment the next frame marks (start_times.h)
    IniState ini;                              // the INI file open now (ini.h)
    std::vector<std::string> failedSaveWrites;  // labels of saved files a commit failed to write (later_writes.h)
};

// The platform fields of the running player's session; the program that links
// the platform library defines it together with the session record.
PlatformState& platformState();
