#include "mixer_library.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

// The mixer found by its name: every function bound, and the audio opens and
// closes through them as through SDL_mixer itself.
TEST(MixerLibrary, LoadsEveryFunctionOfTheInstalledMixer) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    const MixerFunctions& mix = mixer();
    ASSERT_EQ(mix.openAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << SDL_GetError();
    int frequency = 0;
    EXPECT_NE(mix.querySpec(&frequency, nullptr, nullptr), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(mix.haltChannel(-1), 0);
    mix.closeAudio();
    EXPECT_EQ(mix.querySpec(nullptr, nullptr, nullptr), 0);
    SDL_Quit();
}

// A missing library: the audio does not open and says why, nothing loads (a
// stream handed over is still closed), and the rest does nothing.
TEST(MixerLibrary, AMissingLibraryFailsLikeAMixerWithoutADevice) {
    const MixerFunctions mix = loadMixerFunctions("libquon-no-such-mixer.so.0");
    EXPECT_EQ(mix.openAudio(22050, AUDIO_S16LSB, 2, 1024), -1);
    EXPECT_NE(std::string(SDL_GetError()).find("libquon-no-such-mixer.so.0"), std::string::npos) << SDL_GetError();
    EXPECT_EQ(mix.querySpec(nullptr, nullptr, nullptr), 0);
    static char bytes[16] = {};
    // Under the address checker a stream left open here is reported as a leak.
    EXPECT_EQ(mix.loadWavRw(SDL_RWFromMem(bytes, sizeof bytes), 1), nullptr);
    EXPECT_EQ(mix.loadMusTypeRw(SDL_RWFromMem(bytes, sizeof bytes), MUS_OGG, 1), nullptr);
    EXPECT_EQ(mix.playChannelTimed(-1, nullptr, 0, -1), -1);
    EXPECT_EQ(mix.playMusic(nullptr, -1), -1);
    mix.freeChunk(nullptr);
    mix.freeMusic(nullptr);
    mix.closeAudio();
}

// A library by that name that lacks a function of the mixer is refused whole.
TEST(MixerLibrary, ALibraryWithoutTheMixersFunctionsIsRefused) {
    const MixerFunctions mix = loadMixerFunctions("libz.so.1");
    EXPECT_EQ(mix.openAudio(22050, AUDIO_S16LSB, 2, 1024), -1);
    EXPECT_NE(std::string(SDL_GetError()).find("a function of the mixer is missing"), std::string::npos)
        << SDL_GetError();
}
