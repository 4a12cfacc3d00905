// Synthesized speech as the mixer plays it: the samples converted to the
// mixer's format with SDL's audio conversion, played on a channel of its own.
#pragma once

#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "speech_synth.h"

// The mixer's output format.
struct MixerFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

// Converts the mono 16-bit `speech` to `to`; empty without samples or when SDL cannot convert.
std::vector<Uint8> convertSpeech(const SpeechSamples& speech, const MixerFormat& to);

// A mixer channel that plays one converted text at a time from bytes it owns.
class SpeechChannel {
public:
    // Plays on mixer channel `channel` (the mixer is open).
    explicit SpeechChannel(int channel) : channel_(channel) {}
    // Halts the channel before its bytes go.
    ~SpeechChannel();
    SpeechChannel(const SpeechChannel&) = delete;
    SpeechChannel& operator=(const SpeechChannel&) = delete;

    // Halts what plays and plays `bytes` (in the mixer's format) once.
    void play(std::vector<Uint8> bytes);
    // Halts what plays.
    void halt();

private:
    int channel_;
    std::vector<Uint8> bytes_;
    Mix_Chunk chunk_{};
};
