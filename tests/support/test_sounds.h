// Sound files for tests, made in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Appends `value` as `bytes` little-endian bytes.
inline void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 8-bit PCM WAV file of `seconds` at 11025 Hz whose samples all hold `level`.
inline std::string wavText(double seconds, uint8_t level = 200) {
    const uint32_t rate = 11025;
    const uint32_t count = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    putLittleEndian(out, 36 + count, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);    // format block size
    putLittleEndian(out, 1, 2);     // PCM
    putLittleEndian(out, 1, 2);     // mono
    putLittleEndian(out, rate, 4);  // samples per second
    putLittleEndian(out, rate, 4);  // bytes per second
    putLittleEndian(out, 1, 2);     // bytes per sample frame
    putLittleEndian(out, 8, 2);     // bits per sample
    out += "data";
    putLittleEndian(out, count, 4);
    out.append(count, static_cast<char>(level));
    return out;
}

// A chunk's header: its four-letter id and the size it declares.
inline std::string chunkHeader(const std::string& id, uint32_t size) {
    std::string out = id;
    putLittleEndian(out, size, 4);
    return out;
}

// The body of a WAV fmt chunk: format `tag` (1: PCM), channels, rate and bits a sample.
inline std::string wavFormat(uint32_t channels, uint32_t rate, uint32_t bits, uint32_t tag = 1) {
    std::string out;
    const uint32_t frame = channels * bits / 8;
    putLittleEndian(out, tag, 2);
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * frame, 4);
    putLittleEndian(out, frame, 2);
    putLittleEndian(out, bits, 2);
    return out;
}

// A RIFF/WAVE file of `chunks` (id, body), each padded to an even size, with a
// RIFF size that matches.
inline std::string riffWave(const std::vector<std::pair<std::string, std::string>>& chunks) {
    std::string body = "WAVE";
    for (const auto& [id, bytes] : chunks) {
        body += chunkHeader(id, static_cast<uint32_t>(bytes.size())) + bytes;
        if (bytes.size() % 2) body.push_back('\0');
    }
    return chunkHeader("RIFF", static_cast<uint32_t>(body.size())) + body;
}

// A PCM WAV file of `channels`, `rate` and `bits` whose data chunk holds
// `dataBytes` bytes of silence.
inline std::string wavOfSilence(uint32_t channels, uint32_t rate, uint32_t bits, std::size_t dataBytes) {
    return riffWave({{"fmt ", wavFormat(channels, rate, bits)},
                     {"data", std::string(dataBytes, bits == 8 ? static_cast<char>(128) : '\0')}});
}

// The fewest frames of a 4000 Hz mono 8-bit WAV whose decoded size passes the
// 64 MiB cap of sound effects at the player's 22050 Hz stereo: each frame is
// counted 6 times (22050 / 4000 rounded up), in 2 channels of 2 bytes.
inline constexpr std::size_t kFramesPastTheCap = (std::size_t{64} << 20) / 24 + 1;

// The smallest WAV file whose decoded size passes the cap of sound effects at
// the player's mixer format (a file of 2.7 MB).
inline std::string wavPastTheCap() {
    return wavOfSilence(1, 4000, 8, kFramesPastTheCap);
}

// A WAV file of the same kind one frame short of the cap.
inline std::string wavAtTheCap() {
    return wavOfSilence(1, 4000, 8, kFramesPastTheCap - 1);
}

// A WAV file of exactly 1 KiB: a mono 8-bit fmt chunk, then a data chunk that
// declares 0xFFFFFFF0 bytes where the file holds 980.
inline std::string wavOfHugeDeclaredData() {
    std::string out = chunkHeader("RIFF", 1024 - 8) + "WAVE" + chunkHeader("fmt ", 16) + wavFormat(1, 11025, 8);
    out += chunkHeader("data", 0xFFFFFFF0u);
    out.resize(1024, static_cast<char>(128));
    return out;
}

// An Ogg page that opens a stream with a Vorbis identification header (mono,
// 22050 samples a second) and nothing after it: taken by its content, it does
// not decode.
inline std::string vorbisHeaderOnly() {
    std::string out = std::string("OggS\0\x02", 6) + std::string(8, '\0');  // version, first page, granule
    putLittleEndian(out, 1, 4);                                            // stream serial number
    out += std::string(8, '\0');                                           // page number, checksum
    out += std::string("\x01\x1e", 2);                                     // one segment of 30 bytes
    out += std::string("\x01vorbis\0\0\0\0\x01", 12);                      // version 0, one channel
    putLittleEndian(out, 22050, 4);
    out += std::string(12, '\0') + "\xb8\x01";                             // bit rates, block sizes, framing
    return out;
}
