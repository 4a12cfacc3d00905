// Sound files for tests, made in memory.
#pragma once

#include <cstdint>
#include <string>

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
