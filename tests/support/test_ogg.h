// Ogg files for tests, made from real ones by changing their page headers; each
// changed page gets its checksum again from the Ogg library, so the decoder
// takes it as it would a file written so.
#pragma once

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where one page of an Ogg file lies.
struct OggPageSpan {
    std::size_t offset;
    std::size_t length;
};

// The pages of `bytes`, an Ogg file, one after the other from the start.
inline std::vector<OggPageSpan> oggPages(const std::string& bytes) {
    std::vector<OggPageSpan> pages;
    std::size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[at + 27 + i]);
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}

// Writes the page checksum of the page `page` of `bytes` anew.
inline void resealOggPage(std::string& bytes, const OggPageSpan& page) {
    std::string header = bytes.substr(page.offset, 27 + static_cast<unsigned char>(bytes[page.offset + 26]));
    std::string body = bytes.substr(page.offset + header.size(), page.length - header.size());
    ogg_page view{reinterpret_cast<unsigned char*>(&header[0]), static_cast<long>(header.size()),
                  reinterpret_cast<unsigned char*>(&body[0]), static_cast<long>(body.size())};
    ogg_page_checksum_set(&view);
    bytes.replace(page.offset, header.size(), header);
}

// Writes the little-endian `value` of `count` bytes at `offset`.
inline void putOggField(std::string& bytes, std::size_t offset, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// `bytes` whose page number `index` (-1: the last) claims the granule position `granule`.
inline std::string withOggGranule(std::string bytes, int index, std::int64_t granule) {
    const std::vector<OggPageSpan> pages = oggPages(bytes);
    const OggPageSpan page = pages[index < 0 ? pages.size() - 1 : static_cast<std::size_t>(index)];
    putOggField(bytes, page.offset + 6, static_cast<std::uint64_t>(granule), 8);
    resealOggPage(bytes, page);
    return bytes;
}

// `bytes` whose every page belongs to the stream of serial number `serial`.
inline std::string withOggSerial(std::string bytes, std::uint32_t serial) {
    for (const OggPageSpan& page : oggPages(bytes)) {
        putOggField(bytes, page.offset + 14, serial, 4);
        resealOggPage(bytes, page);
    }
    return bytes;
}
