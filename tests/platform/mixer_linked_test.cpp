/*
 * Compares the mixer table's entries with SDL_mixer's own functions, which this test links
 * directly, then drives the audio through that same table. The address loop comes first because it
 * needs no audio device, so a wrongly bound entry is told by name before anything is opened. The
 * second half needs SDL's audio subsystem started before the mixer opens, and reads the open state
 * back through the table.
 */
#include "mixer_library.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "linked_entry.h"

namespace {

// The linked mixer: each entry of the table is SDL_mixer's own function, and
// the audio opens and closes through them.
TEST(MixerLinked, EveryEntryIsTheLinkedMixersFunction) {
    const MixerFunctions& mix = mixer();
    // The function hands out one shared table: a second call must give the same address, not a
    // fresh copy.
    EXPECT_EQ(&mix, &mixer());
    // Both sides go through functionAddress so that functions of different signatures fit one
    // list. The name only serves the failure message.
    for (const LinkedEntry& e : {LinkedEntry{"Mix_OpenAudio", functionAddress(mix.openAudio), functionAddress(Mix_OpenAudio)},
                           LinkedEntry{"Mix_CloseAudio", functionAddress(mix.closeAudio), functionAddress(Mix_CloseAudio)},
                           LinkedEntry{"Mix_QuerySpec", functionAddress(mix.querySpec), functionAddress(Mix_QuerySpec)},
                           LinkedEntry{"Mix_LoadWAV_RW", functionAddress(mix.loadWavRw), functionAddress(Mix_LoadWAV_RW)},
                           LinkedEntry{"Mix_FreeChunk", functionAddress(mix.freeChunk), functionAddress(Mix_FreeChunk)},
                           LinkedEntry{"Mix_LoadMUSType_RW", functionAddress(mix.loadMusTypeRw), functionAddress(Mix_LoadMUSType_RW)},
                           LinkedEntry{"Mix_FreeMusic", functionAddress(mix.freeMusic), functionAddress(Mix_FreeMusic)},
                           LinkedEntry{"Mix_PlayChannelTimed", functionAddress(mix.playChannelTimed), functionAddress(Mix_PlayChannelTimed)},
                           LinkedEntry{"Mix_HaltChannel", functionAddress(mix.haltChannel), functionAddress(Mix_HaltChannel)},
                           LinkedEntry{"Mix_Volume", functionAddress(mix.volume), functionAddress(Mix_Volume)},
                           LinkedEntry{"Mix_PlayMusic", functionAddress(mix.playMusic), functionAddress(Mix_PlayMusic)},
                           LinkedEntry{"Mix_HaltMusic", functionAddress(mix.haltMusic), functionAddress(Mix_HaltMusic)},
                           LinkedEntry{"Mix_VolumeMusic", functionAddress(mix.volumeMusic), functionAddress(Mix_VolumeMusic)},
                           LinkedEntry{"Mix_SetPosition", functionAddress(mix.setPosition), functionAddress(Mix_SetPosition)}}) {
        // A mismatch does not stop the loop, so one run names every wrong entry.
        EXPECT_EQ(e.got, e.linked) << e.name;
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(mix.openAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << SDL_GetError();
    int frequency = 0;
    // Mix_QuerySpec returns how often the audio is open, so zero means closed. It skips null
    // outputs, which lets the test ask for the frequency alone.
    EXPECT_NE(mix.querySpec(&frequency, nullptr, nullptr), 0);
    EXPECT_EQ(frequency, 22050);
    mix.closeAudio();
    EXPECT_EQ(mix.querySpec(nullptr, nullptr, nullptr), 0);
    SDL_Quit();
}

}  // namespace
