// Numbers read from the headers of sound files, which store them little-endian.
#pragma once

#include <cstdint>
#include <string>

// The little-endian number of `count` bytes at `offset` (which lie within `bytes`).
inline std::uint64_t littleEndian(const std::string& bytes, std::size_t offset, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}
