// A test fixture that opens the audio device as start-up does and releases every
// sound of the session before it closes the device again.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <string>

#include "session_fixture.h"
#include "session_state.h"
#include "sounds_ahead.h"
#include "test_files.h"

// SessionTest with SDL audio and the mixer open (22050 Hz, 16-bit, stereo).
class MixerTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        session = SessionState{};  // the sounds go while the mixer is still open
        dropDecodedAhead();        // and those decoded ahead or kept for a zone's next entry
        Mix_CloseAudio();
        SDL_Quit();
        SessionTest::TearDown();
    }
};

// MixerTest with a scratch game folder as the game's folder and the debug log on.
class GameSoundTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        session.GameDir = game.path();
        session.debugEnabled = 1;
    }

    // Returns what `work` wrote to the debug log.
    static std::string logOf(const std::function<void()>& work) {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }

    ScratchDir game;
};
