// Checking game.ini's "language": a language eSpeak NG speaks the game's texts in.
#pragma once

#include "ini_check.h"

// Reports a "language" eSpeak NG has no voice for (English is spoken then).
// Nothing is said by a build without speech, or while the player's speech holds eSpeak NG.
void checkSpeechLanguage(CheckContext& check, const IniFile& file);
