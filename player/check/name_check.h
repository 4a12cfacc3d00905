// Files of the game named with an extra extension ("hero.png.png",
// "room.map.txt", "hall.ini.ini"), as file managers that hide extensions make
// them: the player looks files up by the names the game gives, so it does not
// find them under the name meant.
#pragma once

#include "check_context.h"

// Checks the names of the files in the game's folder and its zones, images,
// sounds, music and cutscenes folders.
void checkFileNames(CheckContext& check);
