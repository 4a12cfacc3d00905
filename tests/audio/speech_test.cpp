// Text to speech through eSpeak NG's output into memory: no sound device is
// needed (the mixer, where one is used, runs on SDL's dummy audio driver).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <vector>

#include "mixer_fixture.h"
#include "speech.h"
#include "speech_sound.h"
#include "speech_synth.h"
#include "speech_worker.h"

namespace {

// A sentence long enough to take a few pieces of the synthesis.
constexpr const char* kSentence = "The lamp room is dark, and the fountain is still.";

// Never cancels a synthesis.
bool never() {
    return false;
}

// Skips a test in a build without eSpeak NG.
#define REQUIRE_SPEECH()                                          \
    do {                                                          \
        if (!speechBuilt()) GTEST_SKIP() << "built without speech"; \
    } while (0)

TEST(SpeechSynthTest, ATextGivesSamples) {
    REQUIRE_SPEECH();
    SpeechSynth synth;
    ASSERT_TRUE(synth.ready());
    const SpeechSamples speech = synth.synthesize(kSentence, never);
    EXPECT_GT(speech.rate, 0);
    // More than a second of speech.
    EXPECT_GT(speech.samples.size(), static_cast<size_t>(speech.rate));
}

TEST(SpeechSynthTest, AnEmptyTextGivesNoSamples) {
    REQUIRE_SPEECH();
    SpeechSynth synth;
    EXPECT_TRUE(synth.synthesize("", never).samples.empty());
}

TEST(SpeechSynthTest, ACancelledSynthesisEndsAfterItsFirstPiece) {
    REQUIRE_SPEECH();
    SpeechSynth synth;
    const size_t whole = synth.synthesize(kSentence, never).samples.size();
    const size_t cut = synth.synthesize(kSentence, [] { return true; }).samples.size();
    EXPECT_LT(cut, whole / 2);
}

TEST(SpeechSynthTest, LanguagesWithoutAVoiceFallBackToEnglish) {
    REQUIRE_SPEECH();
    struct Case {
        std::string language;
        bool known;
    };
    const std::vector<Case> cases = {
        {"en", true},         {"de", true},          {"fr", true},     {"en-us", true}, {"es", true}, {"it", true},
        {"xx-nonsense", false}, {"", false},          {"../en", false}, {"en\n", false},
        {std::string(200, 'e'), false}, {"English", false},
    };
    SpeechSynth synth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(synth.knows(c.language), c.known);
        EXPECT_EQ(synth.setLanguage(c.language), c.known);
        // English (or the language) is still spoken.
        EXPECT_FALSE(synth.synthesize("Hello", never).samples.empty());
    }
}

TEST(SpeechSynthTest, ASecondSynthMeanwhileIsNotReady) {
    REQUIRE_SPEECH();
    {
        SpeechSynth first;
        ASSERT_TRUE(first.ready());
        {
            const SpeechSynth second;
            EXPECT_FALSE(second.ready());
        }
        // The second one leaves eSpeak NG to the first.
        EXPECT_FALSE(first.synthesize("Hello", never).samples.empty());
    }
    const SpeechSynth after;
    EXPECT_TRUE(after.ready());
}

TEST(ConvertSpeechTest, MonoSamplesBecomeTheMixersFrames) {
    struct Case {
        MixerFormat to;
        size_t bytesPerSample;
    };
    const std::vector<Case> cases = {
        {{22050, AUDIO_S16LSB, 2}, 4},
        {{22050, AUDIO_S16LSB, 1}, 2},
        {{22050, AUDIO_U8, 2}, 2},
    };
    SpeechSamples speech;
    speech.rate = 22050;
    speech.samples.assign(1000, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.channels);
        EXPECT_EQ(convertSpeech(speech, c.to).size(), speech.samples.size() * c.bytesPerSample);
    }
    EXPECT_TRUE(convertSpeech(SpeechSamples{}, cases.front().to).empty());
    EXPECT_TRUE(convertSpeech(speech, MixerFormat{}).empty());
}

// What a worker handed on, collected on its thread; read after waitUntilIdle.
struct Collected {
    std::vector<size_t> played;  // each played text's samples
    int halts = 0;
    int starts = 0;
    bool languageKnown = false;
};

// An output that collects into `collected`.
SpeechOutput collectingOutput(Collected& collected) {
    SpeechOutput output;
    output.play = [&collected](SpeechSamples& samples) { collected.played.push_back(samples.samples.size()); };
    output.halt = [&collected] { ++collected.halts; };
    output.started = [&collected](bool, bool known) {
        ++collected.starts;
        collected.languageKnown = known;
    };
    return output;
}

// Runs a worker speaking `language` through `work`, waits until it is idle and
// ends it; returns what it handed on.
Collected collectedFrom(const std::string& language, const std::function<void(SpeechWorker&)>& work) {
    Collected collected;
    SpeechWorker worker(language, collectingOutput(collected));
    work(worker);
    worker.waitUntilIdle();
    EXPECT_EQ(worker.queued(), 0u);
    return collected;
}

TEST(SpeechWorkerTest, AQueuedTextIsSynthesizedAndPlayed) {
    REQUIRE_SPEECH();
    const Collected collected = collectedFrom("en", [](SpeechWorker& worker) { worker.speak("Hello"); });
    ASSERT_EQ(collected.played.size(), 1u);
    EXPECT_GT(collected.played.front(), 0u);
    EXPECT_TRUE(collected.languageKnown);
}

TEST(SpeechWorkerTest, StopClearsTheQueue) {
    REQUIRE_SPEECH();
    const Collected collected = collectedFrom("en", [](SpeechWorker& worker) {
        for (int i = 0; i < 5; ++i) worker.enqueue(kSentence);
        worker.stop();
        EXPECT_EQ(worker.queued(), 0u);
    });
    // At most the text already taken when stop came played; the others were dropped.
    EXPECT_LE(collected.played.size(), 1u);
    EXPECT_EQ(collected.halts, 1);
}

TEST(SpeechWorkerTest, AnotherTextReplacesTheOneQueued) {
    REQUIRE_SPEECH();
    const Collected collected = collectedFrom("en", [](SpeechWorker& worker) {
        worker.enqueue(kSentence);
        worker.enqueue(kSentence);
        worker.speak("Yes");
    });
    ASSERT_FALSE(collected.played.empty());
    EXPECT_LE(collected.played.size(), 2u);
    EXPECT_GE(collected.halts, 1);
}

TEST(SpeechWorkerTest, AnUnknownLanguageIsReportedAndEnglishSpoken) {
    REQUIRE_SPEECH();
    const Collected collected = collectedFrom("zz-nowhere", [](SpeechWorker& worker) { worker.speak("Hello"); });
    EXPECT_EQ(collected.starts, 1);
    EXPECT_FALSE(collected.languageKnown);
    ASSERT_EQ(collected.played.size(), 1u);
    EXPECT_GT(collected.played.front(), 0u);
}

// The player's speech with the mixer open on the dummy driver.
class PlayerSpeechTest : public MixerTest {
protected:
    void TearDown() override {
        setSpeechEnabled(false);
        setSpeechLanguage(kDefaultSpeechLanguage, nullptr);
        shutdownSpeech();
        MixerTest::TearDown();
    }
};

TEST_F(PlayerSpeechTest, NothingIsSpokenWhileTheSettingIsOff) {
    const int before = speechRecord().texts;
    speakText("Hello");
    EXPECT_EQ(speechRecord().texts, before);
    EXPECT_EQ(speechQueued(), 0u);
}

TEST_F(PlayerSpeechTest, ATextPlaysOnAChannelOfItsOwnUntilStopped) {
    REQUIRE_SPEECH();
    const int channels = Mix_AllocateChannels(-1);
    setSpeechEnabled(true);
    speakText(kSentence);
    waitForSpeech();
    EXPECT_EQ(speechRecord().lastText, kSentence);
    // The speech took one channel past the others.
    ASSERT_EQ(Mix_AllocateChannels(-1), channels + 1);
    EXPECT_NE(Mix_Playing(channels), 0);
    stopSpeech();
    EXPECT_EQ(Mix_Playing(channels), 0);
    EXPECT_EQ(speechQueued(), 0u);
}

TEST_F(PlayerSpeechTest, AnUnknownLanguageGivesOneLineAndEnglish) {
    REQUIRE_SPEECH();
    std::vector<std::string> lines;
    setSpeechLanguage("zz-nowhere", [&lines](const std::string& line) { lines.push_back(line); });
    setSpeechEnabled(true);
    speakText("Hello");
    waitForSpeech();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("\"zz-nowhere\""), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("English is spoken"), std::string::npos) << lines.front();
}

}  // namespace
