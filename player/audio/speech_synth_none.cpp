#include "speech_synth.h"

// A build without eSpeak NG: nothing is ever spoken.

SpeechSynth::SpeechSynth() = default;

SpeechSynth::~SpeechSynth() = default;

bool SpeechSynth::knows(const std::string&) const {
    return false;
}

bool SpeechSynth::setLanguage(const std::string&) {
    return false;
}

SpeechSamples SpeechSynth::synthesize(const std::string&, const std::function<bool()>&) {
    return {};
}

bool speechBuilt() {
    return false;
}
