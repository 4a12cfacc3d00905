// Checking a zone's map drawn in Tiled (zones/NAME.tmx) and the tileset files it
// names: what the player's reader refuses, the objects its tiles stand for, its
// triggers' actions, the hero's start, and the settings its map overrides.
#pragma once

#include <string>

#include "check_context.h"

// Checks zones/`zone`.tmx; with `beside` (the zone has a .map too) only warns that it is ignored.
void checkTiledZone(CheckContext& check, const std::string& zone, bool beside);
