// Reading a game's "game.ini" into the session (its value parsers are in config_values.h).
#pragma once

#include <string>

#include "config_state.h"
#include "config_values.h"

// Reads "GameDir/game.ini" into the session (names, texts, sizes, sound, font,
// colours) and the default use sound's name; the file is never rewritten. A
// missing or unreadable file leaves every default and is noted as the reason
// the game cannot start.
void readGameConfig();

// Logs the default use sound's name and reads that sound from the game's sounds
// folder (decoded when first played), or leaves none; needs the audio open.
void loadDefaultUseSound();
