// The triggers of a map drawn in the Tiled editor: the rectangles and points of
// its object layers whose type (or class) is "trigger", each covering cells
// that perform the action list of its "actions" property.
#pragma once

#include <string>

#include <libxml/tree.h>

#include "tiled_map.h"

// Adds the trigger cells of object layer `group` to `zone` (whose size is set),
// row by row for each object, up to the zone's trigger slots.
void readTriggerLayer(const std::string& file, xmlNode* group, TiledZone& zone, TiledProblems& problems);
