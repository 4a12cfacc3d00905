#include "sound_format.h"

#include <cstdint>

#include "byte_fields.h"
#include "ogg_length.h"
#include "text.h"

namespace {

// The smallest fmt chunk of PCM samples, and the WAV format tag of PCM.
constexpr std::uint64_t kPcmFormatBytes = 16;
constexpr unsigned kPcmTag = 1;
// An Ogg page header before its segment table, and a Vorbis identification header.
constexpr std::size_t kOggPageHeader = 27;
constexpr std::size_t kVorbisIdBytes = 30;
// The smallest and largest Vorbis block sizes, as powers of two.
constexpr unsigned kSmallestVorbisBlock = 6;
constexpr unsigned kLargestVorbisBlock = 13;

// Tells whether `bytes` hold `tag` at `offset`.
bool tagAt(const std::string& bytes, std::size_t offset, const std::string& tag) {
    return bytes.size() >= offset + tag.size() && bytes.compare(offset, tag.size(), tag) == 0;
}

// A refusal for `why`.
SoundVerdict refused(std::string why) {
    return SoundVerdict{SoundFormat::Refused, std::move(why)};
}

// The formats the mixer could otherwise be handed, by signature, to name them in a refusal.
struct OtherFormat {
    std::size_t offset;
    const char* tag;
    const char* name;
};
const OtherFormat kOtherFormats[] = {
    {0, "MThd", "a MIDI file"},          {0, "fLaC", "a FLAC file"},     {0, "ID3", "an MP3 file"},
    {0, "\xff\xfb", "an MP3 file"},       {0, "\xff\xf3", "an MP3 file"}, {0, "\xff\xf2", "an MP3 file"},
    {0, "FORM", "an AIFF file"},         {0, "Creative Voice File", "a VOC file"},
    {0, "Extended Module", "an XM file"}, {0, "IMPM", "an IT file"},     {44, "SCRM", "an S3M file"},
    {1080, "M.K.", "a MOD file"},
};

// "a MIDI file" and so on when `bytes` start as another format, else "a file".
std::string whatItIs(const std::string& bytes) {
    for (const OtherFormat& other : kOtherFormats) {
        if (tagAt(bytes, other.offset, other.tag)) return other.name;
    }
    return "a file";
}

// A chunk name for a message: its four bytes, each one that is not printable as "?".
std::string chunkName(const std::string& bytes, std::size_t offset) {
    std::string name = bytes.substr(offset, 4);
    for (char& c : name) {
        if (c < 0x20 || c > 0x7e || c == '"') c = '?';
    }
    return name;
}

// What the walk through a WAV file's chunks found.
struct WaveChunks {
    std::string problem;
    bool format = false;  // a PCM fmt chunk came first
    bool data = false;    // a data chunk followed it
    unsigned channels = 0, rate = 0, bits = 0;  // from the fmt chunk
    std::uint64_t dataBytes = 0;                 // the data chunk's size
};

// Judges a WAV fmt chunk of `size` bytes at `offset`: PCM of sane channels, bits
// and rate, which it records in `found`.
std::string pcmProblem(const std::string& bytes, std::size_t offset, std::uint64_t size, WaveChunks& found) {
    if (size < kPcmFormatBytes) {
        return formatText("its fmt chunk is %llu bytes, shorter than %llu", static_cast<unsigned long long>(size),
                          static_cast<unsigned long long>(kPcmFormatBytes));
    }
    const auto tag = static_cast<unsigned>(littleEndian(bytes, offset, 2));
    const auto channels = found.channels = static_cast<unsigned>(littleEndian(bytes, offset + 2, 2));
    const auto rate = found.rate = static_cast<unsigned>(littleEndian(bytes, offset + 4, 4));
    const auto bits = found.bits = static_cast<unsigned>(littleEndian(bytes, offset + 14, 2));
    if (tag != kPcmTag) return formatText("its samples are coded as format %u, not as PCM (format 1)", tag);
    if (channels < 1 || channels > 2) return formatText("it has %u channels (1 or 2 are played)", channels);
    if (bits != 8 && bits != 16) return formatText("it has %u bits a sample (8 or 16 are played)", bits);
    if (rate < kLowestSoundRate || rate > kHighestSoundRate) {
        return formatText("its rate is %u samples a second (%u to %u are played)", rate, kLowestSoundRate,
                          kHighestSoundRate);
    }
    return "";
}

// Judges one chunk before the samples, of `size` bytes, whose header is at `offset`.
void judgeChunk(const std::string& bytes, std::size_t offset, std::uint64_t size, WaveChunks& found) {
    const bool data = tagAt(bytes, offset, "data");
    if (tagAt(bytes, offset, "fmt ")) {
        // The mixer's music reader takes the last fmt chunk, its sound reader the first.
        found.problem = found.format ? "it has two fmt chunks" : pcmProblem(bytes, offset + 8, size, found);
        found.format = true;
    } else if (data) {
        if (!found.format) found.problem = "its data chunk comes before any fmt chunk";
        found.data = true;
        found.dataBytes = size;
    } else if (!found.format && !tagAt(bytes, offset, "fact") && !tagAt(bytes, offset, "LIST")) {
        // Both of the mixer's readers skip only these before the fmt chunk; its
        // music reader frees another chunk there twice.
        found.problem = formatText("its chunk \"%s\" comes before the fmt chunk (only fact and LIST may)",
                                   chunkName(bytes, offset).c_str());
    }
    // The mixer reads the chunks without the pad byte after an odd size, so a
    // chunk of odd size before the samples would put it out of step.
    if (found.problem.empty() && !data && size % 2 != 0) {
        found.problem = formatText("its chunk \"%s\" before the samples has an odd size (%llu bytes)",
                                   chunkName(bytes, offset).c_str(), static_cast<unsigned long long>(size));
    }
}

// Walks the chunks of a RIFF/WAVE file that ends at `end` up to its data chunk,
// as the mixer reads them: each must lie within the file. What follows the
// samples is never read.
WaveChunks walkChunks(const std::string& bytes, std::uint64_t end) {
    WaveChunks found;
    std::uint64_t offset = 12;
    while (found.problem.empty() && !found.data && offset + 8 <= end) {
        const std::uint64_t size = littleEndian(bytes, offset + 4, 4);
        const std::uint64_t left = end - offset - 8;
        if (size > left) {
            found.problem = formatText("its chunk \"%s\" declares %llu bytes where %llu follow",
                                       chunkName(bytes, offset).c_str(), static_cast<unsigned long long>(size),
                                       static_cast<unsigned long long>(left));
            break;
        }
        judgeChunk(bytes, offset, size, found);
        offset += 8 + size;
    }
    return found;
}

// Judges a file that starts as RIFF.
SoundVerdict judgeWave(const std::string& bytes) {
    if (!tagAt(bytes, 8, "WAVE")) return refused("it is a RIFF file but not a WAVE file");
    const std::uint64_t declared = littleEndian(bytes, 4, 4) + 8;
    if (declared > bytes.size()) {
        return refused(formatText("its RIFF header declares %llu bytes where the file has %zu",
                                  static_cast<unsigned long long>(declared), bytes.size()));
    }
    const WaveChunks found = walkChunks(bytes, declared);
    if (!found.problem.empty()) return refused(found.problem);
    if (!found.format) return refused("it has no fmt chunk");
    if (!found.data) return refused("it has no data chunk");
    // The mixer reads whole sample frames of the data chunk.
    const std::uint64_t frameBytes = std::uint64_t{found.channels} * (found.bits / 8);
    return SoundVerdict{SoundFormat::Wave, "", found.channels, found.rate, found.dataBytes / frameBytes};
}

// Judges a Vorbis identification header of `size` bytes at `offset`.
std::string vorbisProblem(const std::string& bytes, std::size_t offset, std::size_t size) {
    if (size < kVorbisIdBytes || !tagAt(bytes, offset, std::string("\x01vorbis", 7))) {
        return "its Ogg stream does not start with a Vorbis identification header";
    }
    const auto version = littleEndian(bytes, offset + 7, 4);
    const auto channels = static_cast<unsigned>(littleEndian(bytes, offset + 11, 1));
    const auto rate = static_cast<unsigned>(littleEndian(bytes, offset + 12, 4));
    const auto blocks = static_cast<unsigned>(littleEndian(bytes, offset + 28, 1));
    const unsigned small = blocks & 0x0f, large = blocks >> 4;
    if (version != 0) return "its Vorbis header is of an unknown version";
    if (channels < 1 || channels > 2) return formatText("it has %u channels (1 or 2 are played)", channels);
    if (rate < kLowestSoundRate || rate > kHighestSoundRate) {
        return formatText("its rate is %u samples a second (%u to %u are played)", rate, kLowestSoundRate,
                          kHighestSoundRate);
    }
    if (small < kSmallestVorbisBlock || large > kLargestVorbisBlock || small > large ||
        (bytes[offset + 29] & 1) == 0) {
        return "its Vorbis identification header is damaged";
    }
    return "";
}

// Judges a file that starts as an Ogg page: the first page, whole within the
// file, opens a stream whose first packet is a Vorbis identification header.
SoundVerdict judgeOgg(const std::string& bytes) {
    if (bytes.size() < kOggPageHeader) return refused("its first Ogg page is cut short");
    if (bytes[4] != 0 || (bytes[5] & 0x02) == 0) return refused("its first Ogg page does not start a stream");
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t payload = kOggPageHeader + segments;
    if (payload > bytes.size()) return refused("its first Ogg page is cut short");
    std::size_t pageEnd = payload;
    std::size_t packet = 0;
    bool packetEnds = false;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t lacing = static_cast<unsigned char>(bytes[kOggPageHeader + i]);
        pageEnd += lacing;
        if (!packetEnds) packet += lacing;
        packetEnds = packetEnds || lacing < 255;
    }
    if (pageEnd > bytes.size()) return refused("its first Ogg page is cut short");
    if (!packetEnds) return refused("its Ogg stream does not start with a Vorbis identification header");
    const std::string problem = vorbisProblem(bytes, payload, packet);
    if (!problem.empty()) return refused(problem);
    // The mixer's chunk loader decodes for the first stream's channels and rate.
    const auto channels = static_cast<unsigned>(littleEndian(bytes, payload + 11, 1));
    const auto rate = static_cast<unsigned>(littleEndian(bytes, payload + 12, 4));
    return SoundVerdict{SoundFormat::OggVorbis, "", channels, rate, oggFramesBound(bytes)};
}

}  // namespace

SoundVerdict judgeSoundFile(const std::string& bytes) {
    if (bytes.empty()) return refused("it is empty");
    if (tagAt(bytes, 0, "RIFF")) {
        if (bytes.size() < 12) return refused("it is cut short inside its RIFF header");
        return judgeWave(bytes);
    }
    if (tagAt(bytes, 0, "OggS")) return judgeOgg(bytes);
    return refused("it is " + whatItIs(bytes) + ", neither Ogg Vorbis nor WAV");
}
