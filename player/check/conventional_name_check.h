// The files the player finds by a fixed name without an extension, the game's
// icon "images/icon" and its title picture "cutscenes/title", saved with one
// ("icon.png", "title.jpg"): the player does not take them for what they were
// meant to be.
#pragma once

#include <libxml/tree.h>

#include "check_context.h"

// Checks for an icon or title picture saved with an extension, when the file
// without one is missing and nothing of the game names the one with it; the
// pictures the objects name are known to `check`, the cutscenes are read from
// `actions` (the root of actions.xml, or null).
void checkConventionalNames(CheckContext& check, xmlNode* actions);
