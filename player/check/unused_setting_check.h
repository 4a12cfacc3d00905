// Settings that never take effect because what they adjust is not there: a
// game area larger than the window (the player shrinks it to the window), and
// a volume without the sound or music it is the volume of.
#pragma once

#include "ini_check.h"

// Checks "game.ini": the area against the screen, default_use_volume without default_use_sound.
void checkUnusedGameSettings(CheckContext& check, const IniFile& file);

// Checks a zone's settings: music_volume without music, ambient_volume without ambient.
void checkUnusedZoneSettings(CheckContext& check, const IniFile& file);
