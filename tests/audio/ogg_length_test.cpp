// The bound of an Ogg Vorbis file's decoded length, from its page headers: the
// largest granule position of each stream, summed over a chained file's
// streams, never less than what the mixer's chunk loader allocates for.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cctype>
#include <string>

#include "chunk_size.h"
#include "checked_sound.h"
#include "mixer_fixture.h"
#include "ogg_length.h"
#include "sound_format.h"
#include "test_files.h"
#include "test_ogg.h"

namespace {

// Two of the demo game's sounds, mono at 22050 Hz: chest.ogg has two pages of
// samples and ends at granule position 32634, coin.ogg ends at 14994.
const std::string kSounds = std::string(QUON_GAMES_DIR) + "/mossbrook/sounds/";
const std::string kChest = readWholeFile(kSounds + "chest.ogg");
const std::string kCoin = readWholeFile(kSounds + "coin.ogg");
constexpr std::uint64_t kChestFrames = 32634;
constexpr std::uint64_t kCoinFrames = 14994;

// coin.ogg as a stream of its own serial number, to chain after chest.ogg.
const std::string kOtherCoin = withOggSerial(kCoin, 77);

// chest.ogg whose last page holds, in its body, a whole page header claiming
// the granule position `granule`: the Vorbis reader may land on it when it
// searches backwards for the stream's last page.
std::string chestHidingAPage(std::int64_t granule) {
    std::string bytes = kChest;
    const OggPageSpan last = oggPages(bytes).back();
    std::string hidden = withOggGranule(kChest, -1, granule).substr(last.offset, 27);
    hidden[26] = 0;  // no segments: a page of its header alone
    bytes.replace(last.offset + last.length - 40, hidden.size(), hidden);
    resealOggPage(bytes, last);
    return bytes;
}

struct LengthCase {
    const char* what;
    std::string bytes;
    std::uint64_t frames;
};

class OggLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(OggLength, IsBoundedByItsPageHeaders) {
    EXPECT_EQ(oggFramesBound(GetParam().bytes), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OggLength,
    ::testing::Values(
        LengthCase{"demo sound", kChest, kChestFrames},
        LengthCase{"last page claiming 2 to the 40", withOggGranule(kChest, -1, std::int64_t{1} << 40),
                   std::uint64_t{1} << 40},
        LengthCase{"earlier page claiming more than the last",
                   withOggGranule(kChest, 2, std::int64_t{1} << 30), std::uint64_t{1} << 30},
        LengthCase{"last page ending no packet", withOggGranule(withOggGranule(kChest, 2, 1000), -1, -1), 1000},
        LengthCase{"impossible granule position", withOggGranule(kChest, -1, -5), kUnboundedFrames},
        LengthCase{"chained streams summed", kChest + kOtherCoin, kChestFrames + kCoinFrames},
        LengthCase{"a serial number coming back counts again", kChest + kOtherCoin + kChest,
                   2 * kChestFrames + kCoinFrames},
        LengthCase{"one stream written twice is one run", kChest + kChest, kChestFrames},
        LengthCase{"page hidden in a page's body", chestHidingAPage(std::int64_t{1} << 40), std::uint64_t{1} << 40},
        LengthCase{"page header cut at the end", kChest + withOggGranule(kChest, 0, 1 << 30).substr(0, 26),
                   kChestFrames},
        LengthCase{"sums past 64 bits",
                   withOggGranule(kChest, -1, INT64_MAX) + withOggGranule(kOtherCoin, -1, INT64_MAX) +
                       withOggGranule(kChest, -1, INT64_MAX),
                   kUnboundedFrames},
        LengthCase{"no page at all", "OggS", 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// The judged frames are the bound.
TEST(OggLength, VerdictCarriesTheBound) {
    const SoundVerdict verdict = judgeSoundFile(kChest + kOtherCoin);
    EXPECT_EQ(verdict.format, SoundFormat::OggVorbis);
    EXPECT_EQ(verdict.channels, 1u);
    EXPECT_EQ(verdict.rate, 22050u);
    EXPECT_EQ(verdict.frames, kChestFrames + kCoinFrames);
}

using OggDecodeTest = MixerTest;

// With the real mixer (22050 Hz stereo here), the chunk it decodes never holds
// more than the bound, and for a sound whose last page tells its length the
// bound is what it allocates for.
TEST_F(OggDecodeTest, DecodedChunkStaysWithinTheBound) {
    const struct {
        std::string bytes;
        bool lengthTold;
    } sounds[] = {{kChest, true}, {kCoin, true}, {kChest + kOtherCoin, true},
                  {withOggGranule(kChest, -1, 100000), true}, {withOggGranule(kChest, -1, -1), false},
                  {withOggGranule(kChest, 2, 1 << 20), false}};
    for (const auto& sound : sounds) {
        const ChunkPtr chunk = decodeSoundChunk(sound.bytes);
        ASSERT_NE(chunk, nullptr);
        const std::uint64_t bound = decodedChunkBytes(judgeSoundFile(sound.bytes), currentMixerOutput());
        EXPECT_LE(chunk->alen, bound);
        if (sound.lengthTold) {
            EXPECT_EQ(chunk->alen, bound);
        }
    }
}

}  // namespace
