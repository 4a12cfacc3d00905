/*
 * Serves the mixer from functions linked into the program, so no load can fail; the table follows
 * the field order of MixerFunctions.
 */
#include "mixer_library.h"

MixerFunctions linkedMixerFunctions() {
    return {
        Mix_OpenAudio,  Mix_CloseAudio,  Mix_QuerySpec,     Mix_LoadWAV_RW, Mix_FreeChunk,
        Mix_LoadMUSType_RW, Mix_FreeMusic, Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Volume,
        Mix_PlayMusic,  Mix_HaltMusic,   Mix_VolumeMusic,   Mix_SetPosition, Mix_AllocateChannels,
    };
}

const MixerFunctions& mixer() {
    static const MixerFunctions functions = linkedMixerFunctions();
    return functions;
}
