// The bound on what a sound effect or ambient sound costs once decoded. The
// mixer decodes such a sound whole into memory and converts it to its output
// format before it plays, so a small file could otherwise take gigabytes: a
// WAV of a low rate grows with the conversion, and an Ogg Vorbis file is
// decoded into room for as many samples as its pages claim. Music is streamed
// and not bounded this way.
#pragma once

#include <cstdint>
#include <string>

#include "sound_format.h"

// The most bytes a sound effect or ambient sound may take decoded: 64 MiB, some
// 12 minutes at the player's 22050 Hz stereo, 6 minutes of a 44.1 kHz stereo
// file (counted at its own rate, see decodedChunkBytes). Every real sound
// effect lasts seconds; longer pieces are music, which is streamed.
inline constexpr std::uint64_t kMostDecodedSoundBytes = std::uint64_t{64} << 20;

// The output format the mixer converts sounds to.
struct MixerOutput {
    unsigned rate = 0;
    unsigned channels = 0;
    unsigned sampleBytes = 0;  // bytes of one sample of one channel
};

// The format assumed while no mixer is open: the highest rate the player takes
// for a sound, stereo, 16 bits, so that no mixer opened later converts to more.
inline constexpr MixerOutput kWorstMixerOutput{kHighestSoundRate, 2, 2};

// The open mixer's output format (Mix_QuerySpec), kWorstMixerOutput when it is closed.
MixerOutput currentMixerOutput();

// An upper bound of the bytes the mixer holds for the sound `verdict` describes
// once it is decoded and converted to `output`, and of what it works in while
// converting: its frames at the higher of its rate and the output's (the ratio
// rounded up to a whole number, as the mixer's converter never goes past it),
// in the larger number of channels, at least 16 bits a sample.
std::uint64_t decodedChunkBytes(const SoundVerdict& verdict, const MixerOutput& output);

// Why the accepted sound `verdict` describes may not be decoded into a chunk of
// the current mixer's format ("it would take 96.1 MiB decoded ..."), "" when it may.
std::string chunkSizeProblem(const SoundVerdict& verdict);
