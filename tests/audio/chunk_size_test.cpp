// The decoded size of a sound effect or ambient sound, bounded before the
// mixer decodes it: its frames converted to the mixer's output format (the
// open mixer's, or the worst one while it is closed), refused past 64 MiB.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>

#include "checked_sound.h"
#include "chunk_size.h"
#include "mixer_fixture.h"
#include "sound_format.h"
#include "test_files.h"
#include "test_sounds.h"

namespace {

// The player's mixer format, and a mixer that a sound device gave 44.1 kHz mono.
constexpr MixerOutput kPlayerMixer{22050, 2, 2};
constexpr MixerOutput kMonoMixer{44100, 1, 2};

struct SizeCase {
    unsigned channels, rate, bits;
    std::size_t dataBytes;
    MixerOutput output;
    std::uint64_t bytes;  // the bound
};

class ChunkSize : public ::testing::TestWithParam<SizeCase> {};

// A WAV of each sample format and rate, judged from its bytes.
TEST_P(ChunkSize, WavIsBoundedFromItsDataChunk) {
    const SizeCase& c = GetParam();
    const SoundVerdict verdict = judgeSoundFile(wavOfSilence(c.channels, c.rate, c.bits, c.dataBytes));
    ASSERT_TRUE(verdict.accepted()) << verdict.problem;
    EXPECT_EQ(verdict.frames, c.dataBytes / (c.channels * c.bits / 8));
    EXPECT_EQ(decodedChunkBytes(verdict, c.output), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ChunkSize,
    ::testing::Values(
        // 1200 bytes of samples at the player's rate: 1200, 600 or 300 frames, stereo, 16 bits.
        SizeCase{1, 22050, 8, 1200, kPlayerMixer, 1200 * 4}, SizeCase{1, 22050, 16, 1200, kPlayerMixer, 600 * 4},
        SizeCase{2, 22050, 8, 1200, kPlayerMixer, 600 * 4}, SizeCase{2, 22050, 16, 1200, kPlayerMixer, 300 * 4},
        // A lower rate is stretched by the ratio rounded up; a higher one is counted at its own rate.
        SizeCase{1, 11025, 8, 1000, kPlayerMixer, 1000 * 2 * 4}, SizeCase{1, 4000, 8, 1000, kPlayerMixer, 1000 * 6 * 4},
        SizeCase{2, 44100, 16, 4000, kPlayerMixer, 1000 * 4}, SizeCase{1, 192000, 16, 2000, kPlayerMixer, 1000 * 4},
        // A stereo sound on a mono mixer is counted in its own two channels.
        SizeCase{2, 22050, 16, 4000, kMonoMixer, 1000 * 2 * 4}, SizeCase{1, 22050, 8, 1000, kMonoMixer, 1000 * 2 * 2},
        // While no mixer is open: as if it ran at 192000 Hz, stereo.
        SizeCase{1, 22050, 8, 1000, kWorstMixerOutput, 1000 * 9 * 4},
        SizeCase{2, 192000, 16, 4000, kWorstMixerOutput, 1000 * 4}));

// 256 MiB of 8-bit mono samples at 11025 Hz take 4 GiB at 44100 Hz stereo.
TEST(ChunkSize, LowRateWavGrowsWithTheConversion) {
    SoundVerdict verdict{SoundFormat::Wave, "", 1, 11025, std::uint64_t{256} << 20};
    EXPECT_EQ(decodedChunkBytes(verdict, MixerOutput{44100, 2, 2}), std::uint64_t{4} << 30);
    verdict.frames = UINT64_MAX / 2;
    EXPECT_EQ(decodedChunkBytes(verdict, kPlayerMixer), UINT64_MAX) << "the bound saturates";
}

TEST(ChunkSize, ClosedMixerCountsAsTheWorstFormat) {
    ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    const MixerOutput output = currentMixerOutput();
    EXPECT_EQ(output.rate, kWorstMixerOutput.rate);
    EXPECT_EQ(output.channels, 2u);
    // Under the cap at the player's rate, past it at the worst one.
    const std::string sound = wavOfSilence(1, 22050, 8, 2000000);
    EXPECT_EQ(soundUseProblem(sound, SoundUse::Chunk),
              "it would take 68.7 MiB decoded for the mixer (192000 Hz, 2 channels), more than the 64 MiB a sound "
              "effect or ambient sound may take");
    EXPECT_EQ(soundUseProblem(sound, SoundUse::Music), "") << "music is streamed, not bounded";
}

using OpenMixerChunkSize = MixerTest;

TEST_F(OpenMixerChunkSize, OpenMixerGivesItsFormat) {
    const MixerOutput output = currentMixerOutput();
    EXPECT_EQ(output.rate, 22050u);
    EXPECT_EQ(output.channels, 2u);
    EXPECT_EQ(output.sampleBytes, 2u);
    EXPECT_EQ(soundUseProblem(wavOfSilence(1, 22050, 8, 2000000), SoundUse::Chunk), "");
}

// The cap, at the player's mixer: the smallest WAV past it is refused, one frame less is taken.
TEST_F(OpenMixerChunkSize, CapIsSixtyFourMebibytes) {
    EXPECT_EQ(decodedChunkBytes(judgeSoundFile(wavAtTheCap()), currentMixerOutput()), kMostDecodedSoundBytes - 16);
    EXPECT_EQ(soundUseProblem(wavAtTheCap(), SoundUse::Chunk), "");
    EXPECT_EQ(soundUseProblem(wavPastTheCap(), SoundUse::Chunk),
              "it would take 64.1 MiB decoded for the mixer (22050 Hz, 2 channels), more than the 64 MiB a sound "
              "effect or ambient sound may take");
    EXPECT_EQ(decodeSoundChunk(wavPastTheCap()), nullptr);
    EXPECT_EQ(soundUseProblem(wavPastTheCap(), SoundUse::Music), "");
}

// The chunk the mixer decodes never holds more than the bound, for every
// sample format and for rates below, at and above the mixer's.
TEST_F(OpenMixerChunkSize, DecodedWavStaysWithinTheBound) {
    for (unsigned rate : {4000u, 8000u, 11025u, 16000u, 22050u, 32000u, 44100u, 48000u, 192000u}) {
        for (unsigned channels : {1u, 2u}) {
            for (unsigned bits : {8u, 16u}) {
                const std::string bytes = wavOfSilence(channels, rate, bits, 4800);
                const ChunkPtr chunk = decodeSoundChunk(bytes);
                ASSERT_NE(chunk, nullptr) << rate << " " << channels << " " << bits;
                EXPECT_LE(chunk->alen, decodedChunkBytes(judgeSoundFile(bytes), currentMixerOutput()))
                    << rate << " Hz, " << channels << " channels, " << bits << " bits";
            }
        }
    }
}

// The demo game's sounds are far below the cap and decode as before.
TEST_F(OpenMixerChunkSize, DemoGameSoundsAreTaken) {
    for (const char* name : {"birds.ogg", "wind.ogg", "coin.ogg", "tock.ogg"}) {
        const std::string bytes = readWholeFile(std::string(QUON_GAMES_DIR) + "/mossbrook/sounds/" + name);
        EXPECT_EQ(soundUseProblem(bytes, SoundUse::Chunk), "") << name;
        const ChunkPtr chunk = decodeSoundChunk(bytes);
        ASSERT_NE(chunk, nullptr) << name;
        EXPECT_EQ(chunk->alen, decodedChunkBytes(judgeSoundFile(bytes), currentMixerOutput())) << name;
    }
}

}  // namespace
