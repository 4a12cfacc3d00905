// The sound cache: each sound file read once and shared by name, with the
// position of object sounds on the map; a sound is decoded when first played.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "lazy_sound.h"

// One cached sound file.
struct SoundEntry {
    std::string name;
    SharedSound sound;   // never none
    int x = -1, y = -1;  // cell position; -1, -1 without a position
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int channel = -1;    // mixer channel of its looping playback
    int volume = 0;
    int zoneOwned = 0;   // 1: released at the next zone load
};

// The cache, newest entry first; entries never move while they exist.
using SoundCache = std::list<SoundEntry>;
