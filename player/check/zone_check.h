// Checking the zones: every settings file and map in zones/, and the saved maps
// in save/ (sizes, cells, objects, triggers, start cells, sounds).
#pragma once

#include "check_context.h"

// Checks every zone of the game's zones/ folder and every map in save/.
void checkZones(CheckContext& check);
