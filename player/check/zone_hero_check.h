// A zone's hero_id other than the first zone's: the player reads hero_id only
// from the zone a new game starts in; after that the hero keeps his picture
// from zone to zone until a changehero gives him another.
#pragma once

#include "check_context.h"

// Checks hero_id `id` of zone `zone`, given at `at`, against the first zone's.
void checkZoneHeroId(CheckContext& check, const std::string& zone, int id, const Place& at);

// Checks zone `zone`, whose settings file `file` gives no hero_id: when it is the
// zone a new game starts in, the hero is object 0, which must be defined.
void checkMissingHeroId(CheckContext& check, const std::string& zone, const std::string& file);
