// Values the player reads otherwise than the author plainly wrote them:
// colours that are not hexadecimal or have the wrong number of digits, style
// words it does not know, sizes it changes, and durations and delays that
// cannot be meant (negative, zero, seconds for milliseconds or the reverse).
#pragma once

#include <libxml/tree.h>

#include "ini_check.h"

// Checks the colours, the font style and the screen width of "game.ini".
void checkGameIniValues(CheckContext& check, const IniFile& file);

// Checks the "duration" of a "cutscene" element.
void checkCutsceneDuration(CheckContext& check, xmlNode* node);

// Checks the "delay" of a "doaction" element (already read as a whole number).
void checkDoactionDelay(CheckContext& check, xmlNode* node);
