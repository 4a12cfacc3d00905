// Checking that the texts the player draws fit where it draws them: each text
// box of actions.xml, wrapped and placed by the player's own rules in the game's
// font, and the one-line texts of game.ini that the menu panels show (the title
// header, the exit dialog's texts, the inventory's title).
#pragma once

#include <string>

#include "check_context.h"
#include "display.h"
#include "ini_check.h"
#include "xml_text.h"

// What the fit checks need beside the findings.
struct TextFitInput {
    std::string gameIni;       // the text of game.ini
    xmlNode* actions;          // the root of actions.xml; none when it could not be read
    std::string playerFolder;  // the folder whose "fonts" folder holds the game's font
    std::string folderName;    // the game folder's own name: game_name's fallback
};

// The screen and area sizes the player takes from game.ini (no size options).
FrameSizes gameFrameSizes(const IniFile& file);

// Warns about each text that runs past its box, its panel or the screen; without
// the game's font, warns once that the fit is not checked.
void checkTextFit(CheckContext& check, const TextFitInput& input);
