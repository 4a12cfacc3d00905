// Objects that lack what they are shown with: an object standing on map cells
// without a picture (its cells show nothing), an object that goes into the
// inventory without a name (it is listed as "?"), a speaker without a picture
// (its text box shows none).
#pragma once

#include <libxml/tree.h>

#include "check_context.h"

// Checks the objects of objects.xml (root `objects`) against their uses in the
// maps read so far and in actions.xml (root `actions`, which may be null).
void checkShownObjects(CheckContext& check, xmlNode* objects, xmlNode* actions);
