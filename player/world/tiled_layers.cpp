/*
 * Turns the text of a map layer's data element into gids. decodeLayerData picks the route:
 * comma-separated text goes straight to decodeCsv, while base64 text passes through decodeBase64,
 * then inflateCapped when compressed, and ends in gidsOfBytes. Faults are told in the result's
 * `fault`; the comma-separated route still returns the tiles read before one, the others return
 * none. The byte limit for inflating comes from the layer's tile count, so the map's size bounds
 * what is unpacked.
 */
#include "tiled_layers.h"

#include <zlib.h>

#include <array>
#include <climits>

#include "base64_digits.h"
#include "text.h"

namespace {

// Tells whether `c` is white space in layer data.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads comma-separated gids; the tiles before a fault are kept.
LayerDecode decodeCsv(const std::string& text, std::size_t count) {
    LayerDecode out;
    std::size_t pos = 0;
    const std::size_t end = text.size();
    // Line breaks passed so far. Only skipBlanks counts them, since a break can stand only among
    // the blanks; each tile notes the count at its start.
    int lines = 0;
    auto skipBlanks = [&] {
        for (; pos < end && isBlank(text[pos]); ++pos) lines += text[pos] == '\n' ? 1 : 0;
    };
    skipBlanks();
    while (pos < end) {
        const std::size_t start = pos;
        unsigned long long value = 0;
        while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            // Stopping at the first value past 32 bits keeps the 64-bit number from wrapping on a
            // long run of digits; 4294967296 stops here and is refused below.
            if (value > UINT32_MAX) break;
            ++pos;
        }
        if (pos == start || value > UINT32_MAX) {
            out.fault = formatText("tile %zu is not a tile number (0 to 4294967295)", out.gids.size() + 1);
            out.faultOffset = start;
            return out;
        }
        // The number is read before the count is checked, so a comma after the last tile is no
        // fault: with count 2, "1,2," is whole and "1,2,3" is not.
        if (out.gids.size() == count) {
            out.fault = formatText("more than the layer's %zu tiles: the rest are ignored", count);
            out.faultOffset = start;
            return out;
        }
        out.gids.push_back(static_cast<std::uint32_t>(value));
        out.lineOfTile.push_back(lines);
        skipBlanks();
        if (pos < end && text[pos] == ',') {
            ++pos;
            skipBlanks();
        } else if (pos < end) {
            out.fault = formatText("tile %zu is not followed by a comma", out.gids.size());
            out.faultOffset = pos;
            return out;
        }
    }
    if (out.gids.size() < count) {
        out.fault = formatText("only %zu of the layer's %zu tiles", out.gids.size(), count);
        // A short list has no faulty character, so the fault is placed at the last one that is not
        // blank.
        out.faultOffset = text.find_last_not_of(" \t\r\n") == std::string::npos ? 0 : text.find_last_not_of(" \t\r\n");
    }
    return out;
}

// Turns whole little-endian 32-bit numbers into gids; a wrong length is a fault.
LayerDecode gidsOfBytes(const std::string& bytes, std::size_t count) {
    LayerDecode out;
    // The length must match exactly: with count 4, 12 bytes are told as 3 tiles and 13 as not
    // whole tiles.
    if (bytes.size() != count * 4) {
        out.fault = bytes.size() % 4 == 0 ? formatText("%zu tiles where the layer has %zu", bytes.size() / 4, count)
                                          : formatText("%zu bytes, not whole 4-byte tiles", bytes.size());
        return out;
    }
    out.gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        // Built byte by byte, so the machine's own byte order plays no part: 01 02 00 00 gives 1 +
        // 2 * 256 = 513.
        out.gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    return out;
}

}  // namespace

bool decodeBase64(const std::string& text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding) return false;  // a foreign character, or digits after the padding
        // At most 6 bits are left over from earlier digits, so the 24 kept are enough. Four digits
        // bring the count to 6, 12, 10 and 8 in turn: the first yields no byte, the others one
        // each.
        buffer = (buffer << 6 | static_cast<unsigned>(value)) & 0xFFFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>(buffer >> bits & 0xFFu));
        }
    }
    return true;
}

bool inflateCapped(const std::string& packed, bool gzip, std::size_t most, std::string& bytes, std::string& why) {
    bytes.clear();
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 makes it expect a gzip header instead of a zlib one.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        why = "the decompressor could not start";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size() > UINT_MAX ? UINT_MAX : packed.size());
    std::array<unsigned char, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t made = chunk.size() - stream.avail_out;
        // Checked before the chunk is appended, so `bytes` never grows past `most`, however far
        // the data would expand.
        if (bytes.size() + made > most) {
            inflateEnd(&stream);
            why = "it holds more tiles than the layer";
            return false;
        }
        bytes.append(reinterpret_cast<const char*>(chunk.data()), made);
        // Without output, Z_BUF_ERROR means the input ran out before the stream's end; it then
        // ends the loop and is told as cut short.
        if (status == Z_BUF_ERROR && made > 0) status = Z_OK;  // room was short: go on
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return true;
    why = status == Z_BUF_ERROR ? "the compressed data is cut short" : "the compressed data is damaged";
    return false;
}

LayerDecode decodeLayerData(const std::string& encoding, const std::string& compression, const std::string& text,
                            std::size_t count) {
    LayerDecode out;
    if (encoding == "csv") {
        if (!compression.empty()) {
            out.fault = "comma-separated data cannot be compressed";
            return out;
        }
        return decodeCsv(text, count);
    }
    if (encoding != "base64") {
        out.fault = encoding.empty() ? "tiles written as XML elements are not read: save the map with the tile "
                                       "layer format CSV or Base64"
                                     : "unknown encoding " + encoding + ": use csv or base64";
        return out;
    }
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        out.fault = "unknown compression " + compression + ": use zlib, gzip or none";
        return out;
    }
    std::string bytes;
    if (!decodeBase64(text, bytes)) {
        out.fault = "the base64 data holds a character that is not base64";
        return out;
    }
    if (compression.empty()) return gidsOfBytes(bytes, count);
    std::string plain;
    std::string why;
    // Each gid takes 4 bytes, so a 100 x 100 layer may unpack to 40000 bytes; a smaller result
    // passes here and is refused by gidsOfBytes.
    if (!inflateCapped(bytes, compression == "gzip", count * 4, plain, why)) {
        out.fault = compression + " data: " + why;
        return out;
    }
    return gidsOfBytes(plain, count);
}
