// Sounds and music: the cache, the zone music and ambient sound, object sounds
// placed around the hero, and one-shot sounds.
#pragma once

#include <string>

#include "sound_cache.h"

// Where an ambient object sounds from, as the mixer's positional effect takes it.
struct SoundPlacement {
    Sint16 angle = 0;    // degrees clockwise from straight ahead, modulo 360
    Uint8 distance = 0;  // 0 at the listener .. 255 farthest
};

// Returns the cached entry for `name` (widening its box to (x, y)), or reads
// "GameDir/sounds/<name>" into a new entry, decoded when first played; none when
// the file is missing or not a sound ("failed to load" in the debug log).
SoundEntry* loadSound(const std::string& name, int x, int y, int zoneOwned);

// Halts every channel and drops the entries the previous zone's objects registered.
void freeZoneSounds();

// Starts the zone's music and zone-wide ambient sound from the open zone INI
// file; nothing when the player plays without a sound device.
void startZoneMusic();

// Starts every positioned cache entry looping on a free channel and places it,
// decoding its sound the first time.
void startAmbientObjects();

// Computes the placement of a sound at cell offset (dx, dy) = hero minus sound.
SoundPlacement ambientPlacement(int dx, int dy);

// Places an entry's channel around the hero.
void positionAmbientSound(SoundEntry& entry);

// Places every playing positioned entry again (after the hero reached a new cell).
void updateAmbientPositions();

// Plays a sound once on the first free channel at `volume`; skipped when none is free.
void playSoundOnce(Mix_Chunk* sound, int volume);

// Decodes a sound when first played, then plays it once as above; nothing when it does not decode.
void playSoundOnce(LazySound* sound, int volume);

// Reads "GameDir/sounds/<name>" for decoding when first played, outside the cache;
// none when it is missing or not a sound.
SharedSound readGameSound(const std::string& name);

// Halts every channel and empties the cache, so that each sound is read from its
// file again when next asked for; actions keep the chunks they already hold.
void forgetCachedSounds();

// Releases every cached sound (at exit, before the mixer closes).
void releaseAllSounds();
