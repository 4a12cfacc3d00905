// Loading "objects.xml" into the object table, and looking objects up safely.
#pragma once

#include "object_def.h"

// Reads "GameDir/objects.xml" into `objects`, every picture converted to the display format.
void loadObjectCatalogue();

// Returns the object with this id, or an empty object for an id outside the table.
const ObjectDef& objectFor(int id);
