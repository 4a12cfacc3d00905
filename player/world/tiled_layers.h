// Decoding the tile data of a map layer drawn in the Tiled editor: comma-separated
// numbers, or base64 of little-endian 32-bit numbers, plain or compressed with
// zlib or gzip. Each number is a global tile id ("gid").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What decoding one layer's data gave.
struct LayerDecode {
    std::vector<std::uint32_t> gids;  // the tiles read, at most the layer's count
    std::string fault;                // why the data is refused or short; empty when it is whole
    std::size_t faultOffset = 0;      // the byte of the text the fault is at (comma-separated data)
    std::vector<int> lineOfTile;      // comma-separated data: the line breaks before each tile
};

// The high bits of a gid that flip or rotate its tile.
inline constexpr std::uint32_t kTiledFlipBits = 0xF0000000u;

// Decodes `text`, the content of a layer's data element written with `encoding`
// ("csv" or "base64") and `compression` ("", "zlib" or "gzip"), into `count` gids.
// Comma-separated data keeps the tiles before a fault; other data is whole or none.
LayerDecode decodeLayerData(const std::string& encoding, const std::string& compression, const std::string& text,
                            std::size_t count);

// Decodes base64 text (white space ignored, "=" padding at the end); false on any other character.
bool decodeBase64(const std::string& text, std::string& bytes);

// Inflates zlib (`gzip` false) or gzip data into at most `most` bytes; false
// with the reason when it is damaged, cut short or larger.
bool inflateCapped(const std::string& packed, bool gzip, std::size_t most, std::string& bytes, std::string& why);
