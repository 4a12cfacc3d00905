// Session fields of the audio side: the default use sound, the zone music and
// ambient sound, and the handheld's hardware volume. Part of the one session
// record, reached through audioState().
#pragma once

#include <string>

#include "game_music.h"
#include "sdl_handles.h"
#include "sound_cache.h"

// Sounds and loudness of the running player.
struct AudioState {
    SoundCache soundCache;             // newest first
    SharedSound defaultUseSound;       // decoded when first played; none when "default_use_sound" is empty or unloadable
    std::string defaultUseSoundName;
    int defaultUseVolume = 100;
    GameMusic currentMusic;            // streamed from the bytes it keeps
    std::string currentMusicName;
    ChunkPtr zoneAmbientSound;
    std::string zoneAmbientPath;       // the file and bytes zoneAmbientSound was decoded from
    std::string zoneAmbientBytes;
    int ambientChannel = 0;
    int hardwareVolume = 80;           // handheld loudness in percent, steps of 10
    int volumeBarFrames = 0;           // frames the volume bar is still drawn
};

// The audio fields of the running player's session.
AudioState& audioState();
