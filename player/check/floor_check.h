// Checking the zones' floors: every "zones/NAME.floor.map" against its zone's
// size and the objects it names.
#pragma once

#include "check_context.h"

// Checks every floor file of the game's zones/ folder.
void checkFloors(CheckContext& check);
