// Objects used only as a floor (in a zone's NAME.floor.map or a Tiled map's
// "floor" layer, never on a cell): walking, use and descriptions are those of
// the object on the cell above the floor, so a floor object's <walkable/>,
// <use> and <description> are never used.
#pragma once

#include <libxml/tree.h>

#include "check_context.h"

// Warns, at its line of objects.xml (root `objects`), about each object that
// only floors use and that has what only a cell's object is given; `actions`
// (which may be null) tells which objects a change, the inventory or the hero
// puts elsewhere. Runs after the zones and floors were checked.
void checkFloorOnlyObjects(CheckContext& check, xmlNode* objects, xmlNode* actions);
