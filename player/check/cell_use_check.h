// Cells the hero is meant to use but never can: a trigger or a start cell on an
// object that is not walkable, or walled in by cells that are not, and a second
// trigger for a cell (only the first one counts).
#pragma once

#include "check_context.h"

// Checks that the hero can walk onto the trigger at (x, y) of `zone`, and that
// it is the first trigger of its cell.
void checkTriggerCell(CheckContext& check, const std::string& zone, int x, int y, const Place& at);

// Checks that the start cell of `zone`, when a new game starts there, is walkable
// and the hero can leave it;
// `atX` and `atY` are the places of hero_x and hero_y.
void checkStartCell(CheckContext& check, const std::string& zone, const Place& atX, const Place& atY);
