#include "speech_sound.h"

#include <climits>
#include <utility>

#include "mixer_library.h"

namespace {

// The mixer's full volume for a chunk.
constexpr Uint8 kFullVolume = MIX_MAX_VOLUME;
// The size of one sample frame of `to`, in bytes.
int frameBytes(const MixerFormat& to) {
    return static_cast<int>((to.format & 0xff) / 8) * to.channels;
}

}  // namespace

std::vector<Uint8> convertSpeech(const SpeechSamples& speech, const MixerFormat& to) {
    if (speech.samples.empty() || speech.rate <= 0 || to.rate <= 0 || to.channels <= 0) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, speech.rate, to.format, static_cast<Uint8>(to.channels),
                          to.rate) < 0) {
        return {};
    }
    const size_t bytes = speech.samples.size() * sizeof(Sint16);
    if (bytes > static_cast<size_t>(INT_MAX) / static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1)) return {};
    std::vector<Uint8> buffer(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(buffer.data(), speech.samples.data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return {};
    // Whole sample frames only: the mixer plays a chunk frame by frame.
    const int whole = frameBytes(to) > 0 ? cvt.len_cvt - cvt.len_cvt % frameBytes(to) : cvt.len_cvt;
    buffer.resize(static_cast<size_t>(whole));
    return buffer;
}

SpeechChannel::~SpeechChannel() {
    halt();
}

void SpeechChannel::play(std::vector<Uint8> bytes) {
    halt();
    bytes_ = std::move(bytes);
    if (bytes_.empty()) return;
    chunk_ = Mix_Chunk{};
    chunk_.abuf = bytes_.data();
    chunk_.alen = static_cast<Uint32>(bytes_.size());
    chunk_.volume = kFullVolume;
    mixer().playChannelTimed(channel_, &chunk_, 0, -1);
}

void SpeechChannel::halt() {
    // A closed mixer has no channels left to halt.
    if (mixer().querySpec(nullptr, nullptr, nullptr) != 0) mixer().haltChannel(channel_);
}
