/*
 * Turns a picture's fingerprint into the words of a recording's line and back. Writing packs the
 * means with zlib and spells the bytes in base64. Reading checks the form of the words, undoes
 * both steps and then compares the number of means and their levels with what is allowed.
 * fromBase64 checks nothing itself, so its text must have passed fingerprintWordsProblem. A
 * failure at any step of reading gives no fingerprint at all, not a partial one.
 */
#include "fingerprint_text.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "base64_digits.h"
#include "text.h"

namespace {

// The data word of a fingerprint that keeps no means.
constexpr std::string_view kNoMeans = "-";

// `bytes` in base64 with "=" padding.
std::string toBase64(const std::vector<Bytef>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Three bytes fill 24 bits, cut into four digits of six bits; missing bytes count as zero
        // and their digits become "=". A lone byte 65 gives the digits 16 and 16, then "==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? bytes[i + 2] : 0);
        text += kBase64Digits[(group >> 18) & 63];
        text += kBase64Digits[(group >> 12) & 63];
        text += left > 1 ? kBase64Digits[(group >> 6) & 63] : '=';
        text += left > 2 ? kBase64Digits[group & 63] : '=';
    }
    return text;
}

// The bytes of base64 `text` (checked by fingerprintWordsProblem).
std::vector<Bytef> fromBase64(std::string_view text) {
    std::vector<Bytef> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '=') break;
        group = (group << 6) | static_cast<std::uint32_t>(base64Value(c));
        if (++digits == 4) {
            bytes.push_back(static_cast<Bytef>(group >> 16));
            bytes.push_back(static_cast<Bytef>(group >> 8));
            bytes.push_back(static_cast<Bytef>(group));
            group = 0;
            digits = 0;
        }
    }
    // Leftover digits carry filler bits that are shifted out: three hold 18 bits for two bytes,
    // two hold 12 bits for one. The digits 16 and 16 make 1040, and 1040 >> 4 is 65 again.
    if (digits == 3) {
        bytes.push_back(static_cast<Bytef>(group >> 10));
        bytes.push_back(static_cast<Bytef>(group >> 2));
    } else if (digits == 2) {
        bytes.push_back(static_cast<Bytef>(group >> 4));
    }
    return bytes;
}

// Tells whether `text` is base64 with its padding.
bool isBase64(std::string_view text) {
    // A length of at least four also keeps the look at the last two characters within the text.
    if (text.empty() || text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (base64Value(text[i]) < 0) return false;
    }
    return true;
}

// Reads "WIDTHxHEIGHT" with sides from 1 to kMaxFingerprintSide; false when it is not that.
bool readSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int* sides[2] = {&width, &height};
    const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        // Four digits at most keep the value under 10000, so it cannot overflow; refusing a
        // leading zero rules out both 0 and forms such as "0800".
        if (parts[i].empty() || parts[i].size() > 4 || parts[i][0] == '0') return false;
        int value = 0;
        for (const char c : parts[i]) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > kMaxFingerprintSide) return false;
        *sides[i] = value;
    }
    return true;
}

// Tells whether `depth` is "palette" or three bit counts from 1 to 8.
bool isDepth(std::string_view depth) {
    if (depth == "palette") return true;
    if (depth.size() != 3) return false;
    for (const char c : depth) {
        if (c < '1' || c > '8') return false;
    }
    return true;
}

}  // namespace

std::string fingerprintWords(const PictureFingerprint& fingerprint) {
    std::string words = formatText("%s %dx%d ", fingerprint.depth.c_str(), fingerprint.width, fingerprint.height);
    if (fingerprint.means.empty()) return words + std::string(kNoMeans);
    // compressBound gives the worst case, so the buffer is large enough; compress2 then lowers
    // packedSize to the bytes it used.
    uLongf packedSize = compressBound(static_cast<uLong>(fingerprint.means.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, fingerprint.means.data(), static_cast<uLong>(fingerprint.means.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return words + std::string(kNoMeans);
    }
    packed.resize(packedSize);
    return words + toBase64(packed);
}

std::string fingerprintWordsProblem(std::string_view depth, std::string_view size, std::string_view data) {
    int width = 0, height = 0;
    if (!isDepth(depth)) return "a picture's depth is \"palette\" or three bit counts from 1 to 8, such as 888";
    if (!readSize(size, width, height)) {
        return formatText("a picture's size is WIDTHxHEIGHT, each from 1 to %d", kMaxFingerprintSide);
    }
    if (data != kNoMeans && !isBase64(data)) return "a picture's data is \"-\" or base64";
    return std::string();
}

std::optional<PictureFingerprint> readFingerprint(const std::string& words) {
    const std::size_t first = words.find(' ');
    // Only the first two spaces separate words; a further one stays in the data and has to pass
    // the check there.
    const std::size_t second = first == std::string::npos ? std::string::npos : words.find(' ', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string_view all(words);
    const std::string_view depth = all.substr(0, first);
    const std::string_view size = all.substr(first + 1, second - first - 1);
    const std::string_view data = all.substr(second + 1);
    PictureFingerprint fingerprint;
    if (!fingerprintWordsProblem(depth, size, data).empty() ||
        !readSize(size, fingerprint.width, fingerprint.height)) {
        return std::nullopt;
    }
    fingerprint.depth = std::string(depth);
    if (data == kNoMeans) return fingerprint;
    const std::vector<Bytef> packed = fromBase64(data);
    // One more byte than the size needs shows means beyond it.
    std::vector<Bytef> means(fingerprintMeanCount(fingerprint.width, fingerprint.height) + 1);
    // Holds the buffer's size going in and the unpacked length coming out. If the size needs 64
    // means, the buffer has 65 places: 63 or 65 means fail the comparison, and 66 do not fit, so
    // uncompress reports an error.
    uLongf unpacked = static_cast<uLongf>(means.size());
    if (uncompress(means.data(), &unpacked, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != means.size() - 1) {
        return std::nullopt;
    }
    means.pop_back();
    // Intact zlib data can still hold bytes outside the levels, so each one is tested before the
    // means are handed on.
    for (const Bytef mean : means) {
        if (mean >= kFingerprintLevels) return std::nullopt;
    }
    fingerprint.means.assign(means.begin(), means.end());
    return fingerprint;
}
