// Session fields set at start-up from "game.ini": names, texts, the start,
// the font and its colours, and why the game cannot start. Part of the one
// session record, reached through configState().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "sdl_handles.h"
#include "start_problem.h"

// Colour with alpha, as "font_background" gives it.
struct RgbaColor {
    Uint8 r = 0, g = 0, b = 0, a = 0;
};

// The game's own settings of the running player.
struct ConfigState {
    std::string gameName;
    std::string gameAuthor;
    std::string exitMessage, exitYes, exitNo;
    std::string startZone;
    std::optional<std::string> initialAction;  // none when "initial_action" is empty
    std::string fontFile;
    int fontSize = 12;
    int fontStyle = 0;
    RgbaColor fontBackground{0, 0, 0, 128};
    SDL_Color fontColor{255, 255, 255, 0};
    std::string inventoryName;
    FontPtr gameFont;
    std::optional<StartProblem> startProblem;  // why the game cannot be played; none while it can
};

// The game settings of the running player's session.
ConfigState& configState();
