#include "speech_synth.h"

#include <atomic>
#include <cstring>

#include "speech_library.h"

namespace {

// Set while a SpeechSynth holds eSpeak NG, whose state is the whole program's.
std::atomic<bool> held{false};

// Samples per piece handed to the callback, in milliseconds of speech.
constexpr int kPieceMilliseconds = 100;
// The longest language name passed to eSpeak NG; longer names are none it knows.
constexpr size_t kMaxLanguageBytes = 40;

// Where one synthesis collects its samples, and what may end it.
struct Collecting {
    std::vector<Sint16>* samples;
    const std::function<bool()>* cancelled;
};

// eSpeak NG's synth callback: appends a piece; returns 1 to end the synthesis.
int collectPiece(short* wave, int count, espeak_EVENT* events) {
    Collecting* collecting = nullptr;
    for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->user_data) collecting = static_cast<Collecting*>(event->user_data);
    }
    if (!collecting) return 0;
    if (wave && count > 0) collecting->samples->insert(collecting->samples->end(), wave, wave + count);
    return (*collecting->cancelled)() ? 1 : 0;
}

// Tells whether a voice's language list (pairs of a priority byte and a
// zero-ended name, ended by a zero byte) holds `language`.
bool listsLanguage(const char* languages, const std::string& language) {
    if (!languages) return false;
    const char* at = languages;
    while (*at != 0) {
        const char* name = at + 1;  // after the priority byte
        if (language == name) return true;
        at = name + std::strlen(name) + 1;
    }
    return false;
}

// Tells whether `language` is a plausible language name: letters, digits and
// hyphens, not too long. Anything else is none eSpeak NG knows.
bool plausibleLanguage(const std::string& language) {
    if (language.empty() || language.size() > kMaxLanguageBytes) return false;
    for (const char c : language) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    return true;
}

// Makes `language` eSpeak NG's voice; false when it refuses it.
bool selectVoice(const std::string& language) {
    espeak_VOICE voice{};
    voice.languages = language.c_str();
    return speechFunctions()->setVoiceByProperties(&voice) == EE_OK;
}

// Starts eSpeak NG the first time and returns its sample rate (0 when it cannot
// start). It stays started until the program ends: ending it and starting it
// again can leave its ending waiting for its own thread for ever.
int startedRate() {
    static const int rate = [] {
        const SpeechFunctions* espeak = speechFunctions();
        if (!espeak) return 0;
        // DONT_EXIT: without its data eSpeak NG would otherwise end the program.
        const int started =
            espeak->initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (started <= 0) return 0;
        espeak->setSynthCallback(collectPiece);
        return started;
    }();
    return rate;
}

}  // namespace

SpeechSynth::SpeechSynth() {
    // A second synth meanwhile (the checker while the player speaks) stays not ready.
    if (held.exchange(true)) return;
    owner_ = true;
    rate_ = startedRate();
    if (rate_ > 0 && !selectVoice(kDefaultSpeechLanguage)) rate_ = 0;
}

SpeechSynth::~SpeechSynth() {
    if (owner_) held = false;
}

bool SpeechSynth::knows(const std::string& language) const {
    if (!ready() || !plausibleLanguage(language)) return false;
    const espeak_VOICE** voices = speechFunctions()->listVoices(nullptr);
    for (const espeak_VOICE** voice = voices; voice && *voice; ++voice) {
        if (listsLanguage((*voice)->languages, language)) return true;
    }
    return false;
}

bool SpeechSynth::setLanguage(const std::string& language) {
    if (!ready()) return false;
    if (knows(language) && selectVoice(language)) return true;
    selectVoice(kDefaultSpeechLanguage);
    return false;
}

SpeechSamples SpeechSynth::synthesize(const std::string& text, const std::function<bool()>& cancelled) {
    SpeechSamples out;
    if (!ready() || text.empty()) return out;
    out.rate = rate_;
    Collecting collecting{&out.samples, &cancelled};
    speechFunctions()->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                             &collecting);
    return out;
}

bool speechBuilt() {
    return true;
}
