// Speech synthesized into memory with eSpeak NG: the samples come back to the
// caller, so no sound device of its own is opened. eSpeak NG keeps one state for
// the whole program, started by the first SpeechSynth and kept until the
// program ends: one SpeechSynth holds it at a time, used from one thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

// The language spoken when a game names none, or one eSpeak NG does not speak.
inline constexpr const char* kDefaultSpeechLanguage = "en";

// Mono 16-bit samples and their rate.
struct SpeechSamples {
    std::vector<Sint16> samples;
    int rate = 0;
};

// eSpeak NG held for synthesis into memory while the owner lives.
class SpeechSynth {
public:
    // Holds eSpeak NG (starting it the first time) with the English voice; not
    // ready when it cannot start (no data, a build without speech) or another synth holds it.
    SpeechSynth();
    // Leaves eSpeak NG to the next synth.
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // Tells whether eSpeak NG started.
    bool ready() const { return rate_ > 0; }
    // Tells whether eSpeak NG has a voice for `language` (a language name as it lists them, e.g. "en", "de").
    bool knows(const std::string& language) const;
    // Speaks `language` from now on; false (and English) when it has no voice for it.
    bool setLanguage(const std::string& language);
    // Synthesizes the UTF-8 `text`; `cancelled` is asked between pieces and ends
    // the synthesis early when it says so. No samples when not ready.
    SpeechSamples synthesize(const std::string& text, const std::function<bool()>& cancelled);

private:
    int rate_ = 0;
    bool owner_ = false;  // this synth holds eSpeak NG
};

// Tells whether this build speaks (eSpeak NG linked).
bool speechBuilt();
