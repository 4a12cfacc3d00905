// The sound and music formats a game may use, recognised by their content
// before the mixer sees a byte: Ogg Vorbis, and WAV files of PCM samples whose
// chunks all lie within the file. Everything else (MIDI, MOD, MP3, FLAC, AIFF,
// VOC, other RIFF or Ogg contents, a WAV whose header does not match its size)
// is refused, so none of the mixer's other decoders is ever reached.
#pragma once

#include <cstdint>
#include <string>

// What a sound or music file was judged to hold.
enum class SoundFormat { Refused, OggVorbis, Wave };

// The verdict on one file's bytes: its format, or why it is refused.
struct SoundVerdict {
    SoundFormat format = SoundFormat::Refused;
    std::string problem;  // a short reason when refused ("its data chunk declares ..."), else ""
    // What an accepted file holds, from its headers: the channels and the rate of
    // its samples (an Ogg file's first stream), and at most how many sample
    // frames the mixer's chunk loader makes of it (a WAV's data chunk; an Ogg
    // file's bound from its page headers, see ogg_length.h).
    unsigned channels = 0;
    unsigned rate = 0;
    std::uint64_t frames = 0;

    // Tells whether the file may go to the mixer.
    bool accepted() const { return format != SoundFormat::Refused; }
};

// The WAV sample formats the player plays: PCM of 1 or 2 channels, 8 or 16 bits,
// kLowestSoundRate to kHighestSoundRate samples a second; the same rates for Ogg Vorbis.
inline constexpr unsigned kLowestSoundRate = 4000;
inline constexpr unsigned kHighestSoundRate = 192000;

// Judges `bytes`, a sound or music file's whole content.
SoundVerdict judgeSoundFile(const std::string& bytes);
