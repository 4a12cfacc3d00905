#include "speech.h"

#include <memory>
#include <optional>
#include <utility>

#include "mixer_library.h"
#include "speech_sound.h"
#include "speech_worker.h"
#include "text.h"

namespace {

// The speech side of the running player.
struct Speech {
    bool enabled = false;
    std::string language = kDefaultSpeechLanguage;
    std::function<void(const std::string&)> report;
    std::unique_ptr<SpeechChannel> channel;  // none while the mixer is closed
    std::optional<MixerFormat> format;
    std::unique_ptr<SpeechWorker> worker;
    SpeechRecord record;
};

Speech& speech() {
    static Speech* state = new Speech;
    return *state;
}

// The mixer's format, when it is open.
std::optional<MixerFormat> openMixerFormat() {
    MixerFormat format;
    if (mixer().querySpec(&format.rate, &format.format, &format.channels) == 0) return std::nullopt;
    return format;
}

// Gives the speech a channel past the mixer's others, so no other sound takes
// it while free ones remain; none while the mixer is closed.
void claimChannel(Speech& state) {
    if (state.channel) return;
    state.format = openMixerFormat();
    if (!state.format) return;
    const int channel = mixer().allocateChannels(-1);
    if (mixer().allocateChannels(channel + 1) != channel + 1) return;
    state.channel = std::make_unique<SpeechChannel>(channel);
}

// The line that names an eSpeak NG that did not start or a language it has no voice for.
void reportStart(const std::function<void(const std::string&)>& report, const std::string& language, bool started,
                 bool known) {
    if (!report) return;
    if (!started) {
        report("eSpeak NG could not start: nothing is spoken");
    } else if (!known) {
        report(formatText("language \"%s\" is not one eSpeak NG speaks: English is spoken", language.c_str()));
    }
}

// What the speaking thread does with its samples: converted, then played on the channel.
SpeechOutput mixerOutput(Speech& state) {
    SpeechOutput output;
    const std::optional<MixerFormat> format = state.format;
    auto converted = std::make_shared<std::vector<Uint8>>();
    output.prepare = [format, converted](SpeechSamples& samples) {
        *converted = format ? convertSpeech(samples, *format) : std::vector<Uint8>{};
    };
    SpeechChannel* channel = state.channel.get();
    output.play = [channel, converted](SpeechSamples&) {
        if (channel) channel->play(std::move(*converted));
    };
    output.halt = [channel] {
        if (channel) channel->halt();
    };
    // The thread reports with copies: the player may name another reporter meanwhile.
    output.started = [report = state.report, language = state.language](bool started, bool known) {
        reportStart(report, language, started, known);
    };
    return output;
}

// Starts the speaking thread when speaking is on and it is not running.
SpeechWorker* runningWorker() {
    Speech& state = speech();
    if (!state.enabled) return nullptr;
    // A thread started before the mixer opened had no channel: it starts again with one.
    if (!state.channel) {
        claimChannel(state);
        if (state.channel) state.worker.reset();
    }
    if (!state.worker) {
        state.worker = std::make_unique<SpeechWorker>(state.language, mixerOutput(state));
    }
    return state.worker.get();
}

}  // namespace

void setSpeechEnabled(bool on) {
    Speech& state = speech();
    if (on == state.enabled) return;
    if (!on) state.worker.reset();  // cancels what is queued and being synthesized
    if (!on && state.channel) state.channel->halt();
    state.enabled = on;
}

bool speechEnabled() {
    return speech().enabled;
}

void setSpeechLanguage(const std::string& language, std::function<void(const std::string&)> report) {
    Speech& state = speech();
    state.report = std::move(report);
    if (language == state.language) return;
    state.language = language;
    state.worker.reset();  // the next text starts one with the new language
    if (state.channel) state.channel->halt();
}

void speakText(const std::string& text) {
    if (text.empty()) return;
    SpeechWorker* worker = runningWorker();
    if (!worker) return;
    Speech& state = speech();
    state.record.lastText = text;
    ++state.record.texts;
    // A game's text may hold any bytes: eSpeak NG is given well-formed UTF-8.
    worker->speak(validUtf8(text));
}

void stopSpeech() {
    Speech& state = speech();
    if (!state.enabled) return;
    ++state.record.stops;
    if (state.worker) state.worker->stop();
}

void shutdownSpeech() {
    Speech& state = speech();
    state.worker.reset();
    state.channel.reset();
    state.format.reset();
}

const SpeechRecord& speechRecord() {
    return speech().record;
}

size_t speechQueued() {
    const Speech& state = speech();
    return state.worker ? state.worker->queued() : 0;
}

void waitForSpeech() {
    if (speech().worker) speech().worker->waitUntilIdle();
}
