// SDL_mixer, loaded by name at its first use. The mixer and the decoders it
// brings (MIDI and MOD players, Ogg, FLAC, MP3, and what those need) are some
// thirty shared libraries: linked to the program, the system would load them
// all before the player's first line runs, some fifteen milliseconds of every
// start. The desktop player first uses the mixer once the logo is on screen,
// on the thread that opens the audio and decodes the sounds ahead.
//
// Every use of the mixer goes through `mixer()`. When the library cannot be
// loaded, its functions are stand-ins that fail as a mixer without a sound
// device does: the audio does not open (SDL_GetError names the library), no
// sound or music loads, and the rest do nothing.
//
// A static program (the handheld archive) cannot load a library by name: built
// with QUON_LINK_DIRECT, the player links SDL_mixer and `mixer()` holds the
// linked functions (mixer_linked.cpp instead of mixer_library.cpp).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// The mixer's functions the player calls, each as SDL_mixer declares it.
struct MixerFunctions {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*closeAudio)();
    int (*querySpec)(int* frequency, Uint16* format, int* channels);
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource);
    void (*freeChunk)(Mix_Chunk* chunk);
    Mix_Music* (*loadMusTypeRw)(SDL_RWops* source, Mix_MusicType type, int freeSource);
    void (*freeMusic)(Mix_Music* music);
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*haltChannel)(int channel);
    int (*volume)(int channel, int volume);
    int (*playMusic)(Mix_Music* music, int loops);
    int (*haltMusic)();
    int (*volumeMusic)(int volume);
    int (*setPosition)(int channel, Sint16 angle, Uint8 distance);
    int (*allocateChannels)(int count);
};

// The shared library's name as the system knows it.
inline constexpr const char* kMixerLibraryName = "libSDL_mixer-1.2.so.0";

// The mixer's functions; the first call loads the library (a call from another
// thread meanwhile waits for that load).
const MixerFunctions& mixer();

// Loads the shared library `name` now and returns its functions, or the
// stand-ins when it or one of its functions is missing (built when the mixer is
// loaded by name).
MixerFunctions loadMixerFunctions(const char* name);

// The functions of the linked SDL_mixer (built with QUON_LINK_DIRECT).
MixerFunctions linkedMixerFunctions();
