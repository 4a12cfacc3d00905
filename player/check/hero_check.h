// Checking the hero's picture: four rows of equal height (right, down, left,
// up), each a strip of 16-pixel frames, as the player draws the hero.
#pragma once

#include <string>

#include "check_context.h"

// Checks the picture of object `id`, which `why` makes the hero.
void checkHeroPicture(CheckContext& check, int id, const std::string& why);
