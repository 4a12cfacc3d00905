// The formats a game's sounds and music may use, judged by content alone: Ogg
// Vorbis and PCM WAV files whose chunks lie within the file; everything else is
// refused with a reason, before the mixer sees a byte.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "file_io.h"
#include "sound_format.h"
#include "test_sounds.h"

namespace {

// The 16-byte fmt chunk body of mono 8-bit PCM at 11025 samples a second.
const std::string kMonoFormat = wavFormat(1, 11025, 8);

// `bytes` with the bytes at `offset` replaced by `with`.
std::string patched(std::string bytes, std::size_t offset, const std::string& with) {
    // Overwrites in place, so the length and all later offsets stay the same as long as `with`
    // fits before the end. An offset past the end makes replace() throw. `bytes` is a copy, so the
    // caller's string is untouched.
    return bytes.replace(offset, with.size(), with);
}

// One file content and the verdict expected for it. `what` also becomes the test's name, so within
// one suite two cases must not differ only in spaces or punctuation.
struct FormatCase {
    const char* what;
    std::string bytes;
    SoundFormat format;
    // Only a fragment is compared, so the wording around it may change without breaking the case.
    const char* reason;  // a part of the refusal's reason ("" when accepted)
};

// One fixture serves both suites below, so accepted and refused files go through the same checks.
class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, IsJudgedByContent) {
    const SoundVerdict verdict = judgeSoundFile(GetParam().bytes);
    EXPECT_EQ(verdict.format, GetParam().format);
    // An empty reason is found at position 0 of any string, so this check always passes for
    // accepted files; the next one makes sure their problem text really is empty.
    EXPECT_NE(verdict.problem.find(GetParam().reason), std::string::npos) << verdict.problem;
    // Holds the verdict to one rule in both directions: a refusal always carries a reason and an
    // accepted file never does.
    EXPECT_EQ(verdict.problem.empty(), verdict.accepted()) << verdict.problem;
}

// The name of a case, for the test's name.
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        // GoogleTest takes only letters, digits and underscores in a parameterised name, so "riff
        // but not wave" becomes "riff_but_not_wave". The cast is needed because isalnum() is
        // undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// These cases mark how much is tolerated. A LIST chunk of even size may precede fmt, and odd sizes
// are fine from the samples onwards, even with the last pad byte missing: 4 + 8 + 16 + 8 + 3 gives
// the 39 declared there. In the broken chunk case the RIFF size is patched to 0x2e, or 46, so that
// it covers the added 8-byte header: 54 bytes in all, less the first 8.
INSTANTIATE_TEST_SUITE_P(
    Accepted, Format,
    ::testing::Values(
        FormatCase{"mono 8 bit wav", wavText(0.01), SoundFormat::Wave, ""},
        FormatCase{"stereo 16 bit wav", riffWave({{"fmt ", wavFormat(2, 44100, 16)}, {"data", std::string(8, '\0')}}),
                   SoundFormat::Wave, ""},
        FormatCase{"wav with chunks around",
                   riffWave({{"LIST", "even"}, {"fmt ", kMonoFormat}, {"fact", "1234"}, {"data", "abc"}, {"LIST", "x"}}),
                   SoundFormat::Wave, ""},
        // The mixer never reads past the samples.
        FormatCase{"wav with a broken chunk after its samples",
                   patched(riffWave({{"fmt ", kMonoFormat}, {"data", "ab"}}) + chunkHeader("LIST", 9), 4,
                           std::string("\x2e\0\0\0", 4)),
                   SoundFormat::Wave, ""},
        FormatCase{"wav with an 18 byte fmt", riffWave({{"fmt ", kMonoFormat + "\0\0"}, {"data", "ab"}}),
                   SoundFormat::Wave, ""},
        FormatCase{"wav followed by other bytes", wavText(0.01) + "ID3 tag after the sound", SoundFormat::Wave, ""},
        FormatCase{"wav without its last pad byte",
                   chunkHeader("RIFF", 39) + "WAVE" + chunkHeader("fmt ", 16) + kMonoFormat + chunkHeader("data", 3) +
                       "abc",
                   SoundFormat::Wave, ""},
        FormatCase{"ogg vorbis first page", vorbisHeaderOnly(), SoundFormat::OggVorbis, ""}),
    caseName);

// Sizes in the reasons can be worked out from the bytes. A declared RIFF size of 0xffff plus its
// 8-byte header gives 65543, against 44 bytes of headers and 110 samples, 154 in all. Overwriting
// the header at offset 12 of a 46-byte file leaves 46 - 20 = 26 bytes after it. The Ogg patches
// hit fixed places: 5 is the page's flags, 28 the start of the packet after a 27-byte header and
// one segment length, 39 the channel count and 57 the framing byte.
INSTANTIATE_TEST_SUITE_P(
    Refused, Format,
    ::testing::Values(
        FormatCase{"empty", "", SoundFormat::Refused, "it is empty"},
        FormatCase{"text", "this is not a sound", SoundFormat::Refused, "neither Ogg Vorbis nor WAV"},
        FormatCase{"riff cut short", "RIFF\x10\0", SoundFormat::Refused, "cut short inside its RIFF header"},
        FormatCase{"riff but not wave", std::string("RIFF\x04\0\0\0AVI ", 12), SoundFormat::Refused,
                   "RIFF file but not a WAVE file"},
        FormatCase{"riff size past the end", patched(wavText(0.01), 4, std::string("\xff\xff\0\0", 4)),
                   SoundFormat::Refused, "RIFF header declares 65543 bytes where the file has 154"},
        FormatCase{"fmt missing", riffWave({{"data", "abcd"}}), SoundFormat::Refused,
                   "data chunk comes before any fmt chunk"},
        FormatCase{"no chunk at all", riffWave({}), SoundFormat::Refused, "it has no fmt chunk"},
        FormatCase{"fmt truncated", riffWave({{"fmt ", kMonoFormat.substr(0, 14)}, {"data", "ab"}}),
                   SoundFormat::Refused, "fmt chunk is 14 bytes, shorter than 16"},
        FormatCase{"fmt running past the end", chunkHeader("RIFF", 16) + "WAVE" + chunkHeader("fmt ", 16) + "abcd",
                   SoundFormat::Refused, "chunk \"fmt \" declares 16 bytes where 4 follow"},
        FormatCase{"data running past the end", wavOfHugeDeclaredData(), SoundFormat::Refused,
                   "chunk \"data\" declares 4294967280 bytes where 980 follow"},
        FormatCase{"chunk before fmt running past the end",
                   patched(riffWave({{"fmt ", kMonoFormat}, {"data", "ab"}}), 12, chunkHeader("LIST", 99)),
                   SoundFormat::Refused, "chunk \"LIST\" declares 99 bytes where 26 follow"},
        FormatCase{"odd chunk before the samples", riffWave({{"LIST", "odd"}, {"fmt ", kMonoFormat}, {"data", "ab"}}),
                   SoundFormat::Refused, "chunk \"LIST\" before the samples has an odd size (3 bytes)"},
        // Found by fuzzing: the mixer's music reader freed such a chunk twice.
        FormatCase{"other chunk before the fmt chunk",
                   riffWave({{"junk", "even"}, {"fmt ", kMonoFormat}, {"data", "ab"}}), SoundFormat::Refused,
                   "chunk \"junk\" comes before the fmt chunk"},
        FormatCase{"two fmt chunks",
                   riffWave({{"fmt ", kMonoFormat}, {"fmt ", wavFormat(1, 11025, 4, 2)}, {"data", "ab"}}),
                   SoundFormat::Refused, "it has two fmt chunks"},
        FormatCase{"no data chunk", riffWave({{"fmt ", kMonoFormat}}), SoundFormat::Refused, "no data chunk"},
        FormatCase{"adpcm samples", riffWave({{"fmt ", wavFormat(1, 11025, 4, 2)}, {"data", "ab"}}),
                   SoundFormat::Refused, "coded as format 2, not as PCM"},
        FormatCase{"three channels", riffWave({{"fmt ", wavFormat(3, 11025, 8)}, {"data", "abc"}}),
                   SoundFormat::Refused, "3 channels"},
        FormatCase{"24 bits", riffWave({{"fmt ", wavFormat(1, 11025, 24)}, {"data", "abc"}}), SoundFormat::Refused,
                   "24 bits a sample"},
        FormatCase{"rate zero", riffWave({{"fmt ", wavFormat(1, 0, 8)}, {"data", "a"}}), SoundFormat::Refused,
                   "rate is 0 samples a second"},
        FormatCase{"midi", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), SoundFormat::Refused,
                   "a MIDI file, neither"},
        FormatCase{"mod", std::string(1080, '\0') + "M.K." + std::string(64, '\0'), SoundFormat::Refused,
                   "a MOD file"},
        FormatCase{"flac", std::string("fLaC\0\0\0\x22", 8), SoundFormat::Refused, "a FLAC file"},
        FormatCase{"mp3 with a tag", "ID3\x04", SoundFormat::Refused, "an MP3 file"},
        FormatCase{"mp3 frame", std::string("\xff\xfb\x90\x64\0\0", 6), SoundFormat::Refused, "an MP3 file"},
        FormatCase{"voc", "Creative Voice File\x1a", SoundFormat::Refused, "a VOC file"},
        FormatCase{"aiff", "FORM\0\0\0\x04" "AIFF", SoundFormat::Refused, "an AIFF file"},
        FormatCase{"ogg page cut short", "OggS\0\x02rest", SoundFormat::Refused, "first Ogg page is cut short"},
        FormatCase{"ogg page not opening a stream", patched(vorbisHeaderOnly(), 5, std::string("\0", 1)),
                   SoundFormat::Refused, "does not start a stream"},
        FormatCase{"ogg segments past the end", vorbisHeaderOnly().substr(0, 50), SoundFormat::Refused,
                   "first Ogg page is cut short"},
        FormatCase{"ogg of opus", patched(vorbisHeaderOnly(), 28, "OpusHead"), SoundFormat::Refused,
                   "does not start with a Vorbis identification header"},
        FormatCase{"vorbis of three channels", patched(vorbisHeaderOnly(), 39, "\x03"), SoundFormat::Refused,
                   "3 channels"},
        FormatCase{"vorbis without framing", patched(vorbisHeaderOnly(), 57, std::string("\0", 1)),
                   SoundFormat::Refused, "Vorbis identification header is damaged"}),
    caseName);

// The demo game's sounds and music, all Ogg Vorbis, are taken as they are.
TEST(Format, EveryFileOfTheDemoGameIsTaken) {
    // Counted so that the test cannot pass by looping over empty folders.
    int files = 0;
    for (const char* folder : {"sounds", "music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QUON_GAMES_DIR) + "/mossbrook/" + folder)) {
            std::string bytes;
            // Reads at most 16 MiB (1 << 24). A file that cannot be read ends the test here,
            // because judging an empty or partial string would only blame the format.
            ASSERT_EQ(readRegularFile(entry.path().string(), bytes, std::size_t{1} << 24), ReadStatus::Ok);
            const SoundVerdict verdict = judgeSoundFile(bytes);
            // The path and the problem text are printed on failure, since the loop would otherwise
            // not tell which file was refused.
            EXPECT_EQ(verdict.format, SoundFormat::OggVorbis) << entry.path() << ": " << verdict.problem;
            ++files;
        }
    }
    // At least four files must have been judged across the two folders together; neither folder is
    // checked for a number of its own.
    EXPECT_GT(files, 3);
}

}  // namespace
