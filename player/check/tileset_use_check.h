// Tileset files (.tsx) of the game that no Tiled map names: the player never
// reads them, so what they say has no effect. Most often a map holds its own
// copy of the tileset (embedded in Tiled), so an edit of the file changes
// nothing, or a map names another file.
#pragma once

#include "check_context.h"

// Warns about each .tsx file in the game's folder and its subfolders that no
// map in zones/ names; nothing while a map has an error (it is fixed first).
void checkUnusedTilesets(CheckContext& check);
