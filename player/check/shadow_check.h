// Elements of the catalogues that never take effect because another comes
// first or later: a second name, description, picture or ambient sound of an
// object (the last one counts), a second use rule for the same user (the first
// counts), a second sound or text of an action (the last counts), commands after
// an execl (the player has ended), and a step-on rule of an object the hero
// cannot step onto.
#pragma once

#include <libxml/tree.h>

#include "check_context.h"

// Checks the children of every object of objects.xml (root `root`).
void checkObjectShadows(CheckContext& check, xmlNode* root);

// Checks the children of every action of actions.xml (root `root`).
void checkActionShadows(CheckContext& check, xmlNode* root);
