// Decoding the tile data of a Tiled map's layer: every encoding, and damaged data.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tiled_layers.h"

namespace {

// The little-endian bytes of `gids`.
std::string bytesOf(const std::vector<std::uint32_t>& gids) {
    std::string bytes;
    for (const std::uint32_t gid : gids) {
        // The shift binds tighter than the mask, so each turn takes one byte, lowest first: 70000
        // is 0x11170 and gives 70 11 01 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(gid >> shift & 0xFF));
    }
    return bytes;
}

// `bytes` packed by zlib, or as gzip with `gzip`.
std::string packed(const std::string& bytes, bool gzip) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib wrap the data as gzip instead of in its own header
    // and checksum.
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The single deflate call below has to finish the whole stream, so the buffer is sized for the
    // worst case first and cut to the real length afterwards.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// `bytes` in base64, broken into lines as Tiled may write it.
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "\n   ";
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Going through unsigned char keeps a byte such as 0x80 from turning negative where char
        // is signed, which would set bits above its own place.
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
        // Three bytes make 24 bits, cut into four groups of six. The end is padded with =, so the
        // four bytes of gid 1 give AQAA and then AA==.
        out += digits[value >> 18 & 63];
        out += digits[value >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[value >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[value & 63] : '=';
    }
    return out + "\n  ";
}

// 2147483649 has its top bit set and must come through decoding unchanged; 70000 needs three
// bytes, and 0 is kept as a tile like the others.
const std::vector<std::uint32_t> kGids = {1, 2, 0, 2147483649u, 70000, 4};

struct DecodeCase {
    const char* name;
    std::string encoding, compression, text;
    std::size_t count;
    // Damaged CSV keeps the tiles before the fault, as 1 and 2 of "1,2,x,4". Base64 data with a
    // fault gives none, even when its first tile is whole.
    std::vector<std::uint32_t> gids;  // what is decoded
    bool fault;                       // a fault is told
};

class LayerDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(LayerDecoding, GivesTheTilesOrTheFault) {
    const DecodeCase& c = GetParam();
    const LayerDecode decoded = decodeLayerData(c.encoding, c.compression, c.text, c.count);
    EXPECT_EQ(decoded.gids, c.gids) << c.name;
    EXPECT_EQ(!decoded.fault.empty(), c.fault) << c.name << ": " << decoded.fault;
}

// These three are built in the order they stand, after kGids, since each is computed from the one
// it needs at start-up.
const std::string kPlain = bytesOf(kGids);
const std::string kZlib = packed(kPlain, false);
const std::string kGzip = packed(kPlain, true);

// The compression name decides how data is unpacked, so gzip bytes under "zlib" are a fault. Data
// for more tiles than the count is a fault too: 1 MiB unpacked against the 24 bytes of six tiles.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerDecoding,
    ::testing::Values(
        DecodeCase{"csv", "csv", "", "\n1,2,0,\n2147483649,70000,4\n", 6, kGids, false},
        DecodeCase{"csv with blanks", "csv", "", " 1 , 2,0,2147483649,\r\n70000 ,4 ", 6, kGids, false},
        DecodeCase{"base64", "base64", "", base64(kPlain), 6, kGids, false},
        DecodeCase{"zlib", "base64", "zlib", base64(kZlib), 6, kGids, false},
        DecodeCase{"gzip", "base64", "gzip", base64(kGzip), 6, kGids, false},
        DecodeCase{"csv short", "csv", "", "1,2,0", 6, {1, 2, 0}, true},
        DecodeCase{"csv long", "csv", "", "1,2,0,2147483649,70000,4,5", 6, kGids, true},
        DecodeCase{"csv word", "csv", "", "1,2,x,4", 6, {1, 2}, true},
        DecodeCase{"csv huge number", "csv", "", "1,4294967296", 2, {1}, true},
        DecodeCase{"csv two commas", "csv", "", "1,,2", 2, {1}, true},
        DecodeCase{"csv no comma", "csv", "", "1 2", 2, {1}, true},
        DecodeCase{"csv compressed", "csv", "zlib", "1,2", 2, {}, true},
        DecodeCase{"bad base64", "base64", "", "AAAA*AAA", 2, {}, true},
        DecodeCase{"base64 after padding", "base64", "", "AQ==AAAA", 1, {}, true},
        DecodeCase{"base64 too few", "base64", "", base64(bytesOf({1})), 2, {}, true},
        DecodeCase{"base64 not whole tiles", "base64", "", base64("abcde"), 2, {}, true},
        DecodeCase{"zlib truncated", "base64", "zlib", base64(kZlib.substr(0, kZlib.size() / 2)), 6, {}, true},
        DecodeCase{"zlib damaged", "base64", "zlib", base64("not zlib at all"), 6, {}, true},
        DecodeCase{"gzip read as zlib", "base64", "zlib", base64(kGzip), 6, {}, true},
        DecodeCase{"zlib more than the layer", "base64", "zlib", base64(packed(std::string(1 << 20, 'x'), false)), 6,
                   {}, true},
        DecodeCase{"zstd", "base64", "zstd", base64(kPlain), 6, {}, true},
        DecodeCase{"xml tiles", "", "", "<tile gid=\"1\"/>", 1, {}, true},
        DecodeCase{"unknown encoding", "hex", "", "01", 1, {}, true}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores here and wants each name once, so
        // rows must still differ after this: "csv short" becomes csv_short.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LayerDecoding, CountsTheLineOfEachCommaSeparatedTile) {
    const LayerDecode decoded = decodeLayerData("csv", "", "\n1,2,\n3,\n\n4", 4);
    EXPECT_EQ(decoded.lineOfTile, (std::vector<int>{1, 1, 2, 4}));
}

}  // namespace
