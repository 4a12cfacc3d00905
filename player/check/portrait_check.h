// Checking that the speakers' portraits fit the text boxes they are shown in:
// a portrait larger than the room its box leaves (half the box's width less
// its margins, the box's height less its margins) is shown clipped.
#pragma once

#include <string>

#include "check_context.h"
#include "xml_text.h"

// What the portrait check reads besides the findings.
struct PortraitInput {
    std::string gameIni;  // the text of game.ini: the game area's size
    xmlNode* actions;     // the root of actions.xml; none when it could not be read
};

// Warns, at the portrait's line of objects.xml, about each text box its portrait does not fit.
void checkPortraits(CheckContext& check, const PortraitInput& input);
