#include "mixer_library.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// A function's address, to compare the table's entries with the linked functions.
template <typename Function>
const void* address(Function function) {
    return reinterpret_cast<const void*>(function);
}

// The linked mixer: each entry of the table is SDL_mixer's own function, and
// the audio opens and closes through them.
TEST(MixerLinked, EveryEntryIsTheLinkedMixersFunction) {
    const MixerFunctions& mix = mixer();
    EXPECT_EQ(&mix, &mixer());
    struct Entry {
        const char* name;
        const void* got;
        const void* linked;
    };
    for (const Entry& e : {Entry{"Mix_OpenAudio", address(mix.openAudio), address(Mix_OpenAudio)},
                           Entry{"Mix_CloseAudio", address(mix.closeAudio), address(Mix_CloseAudio)},
                           Entry{"Mix_QuerySpec", address(mix.querySpec), address(Mix_QuerySpec)},
                           Entry{"Mix_LoadWAV_RW", address(mix.loadWavRw), address(Mix_LoadWAV_RW)},
                           Entry{"Mix_FreeChunk", address(mix.freeChunk), address(Mix_FreeChunk)},
                           Entry{"Mix_LoadMUSType_RW", address(mix.loadMusTypeRw), address(Mix_LoadMUSType_RW)},
                           Entry{"Mix_FreeMusic", address(mix.freeMusic), address(Mix_FreeMusic)},
                           Entry{"Mix_PlayChannelTimed", address(mix.playChannelTimed), address(Mix_PlayChannelTimed)},
                           Entry{"Mix_HaltChannel", address(mix.haltChannel), address(Mix_HaltChannel)},
                           Entry{"Mix_Volume", address(mix.volume), address(Mix_Volume)},
                           Entry{"Mix_PlayMusic", address(mix.playMusic), address(Mix_PlayMusic)},
                           Entry{"Mix_HaltMusic", address(mix.haltMusic), address(Mix_HaltMusic)},
                           Entry{"Mix_VolumeMusic", address(mix.volumeMusic), address(Mix_VolumeMusic)},
                           Entry{"Mix_SetPosition", address(mix.setPosition), address(Mix_SetPosition)}}) {
        EXPECT_EQ(e.got, e.linked) << e.name;
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(mix.openAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << SDL_GetError();
    int frequency = 0;
    EXPECT_NE(mix.querySpec(&frequency, nullptr, nullptr), 0);
    EXPECT_EQ(frequency, 22050);
    mix.closeAudio();
    EXPECT_EQ(mix.querySpec(nullptr, nullptr, nullptr), 0);
    SDL_Quit();
}

}  // namespace
