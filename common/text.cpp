// Small text helpers shared by the player and menuforge.
#include "text.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

namespace {

// White space as the game files use it: the space and characters 9 to 13.
bool isSpaceChar(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tells whether `c` is a decimal digit.
bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// Value of a hexadecimal digit, or -1 when `c` is not one.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte at `index` as an unsigned value; 0 past the end.
unsigned byteAt(const std::string& text, size_t index) {
    return index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
}

// Tells whether the byte at `index` lies in low..high.
bool byteIn(const std::string& text, size_t index, unsigned low, unsigned high) {
    const unsigned byte = byteAt(text, index);
    return index < text.size() && byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 sequence that starts at `index`, or 0 when none
// does (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, or a sequence cut short).
size_t sequenceLength(const std::string& text, size_t index) {
    const unsigned lead = byteAt(text, index);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return byteIn(text, index + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return byteIn(text, index + 1, low, high) && byteIn(text, index + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return byteIn(text, index + 1, low, high) && byteIn(text, index + 2, 0x80, 0xBF) &&
                       byteIn(text, index + 3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

}  // namespace

std::string validUtf8(const std::string& text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string valid;
    valid.reserve(text.size());
    size_t index = 0;
    while (index < text.size()) {
        const size_t length = sequenceLength(text, index);
        if (length == 0) {
            valid += kReplacement;
            ++index;
        } else {
            valid.append(text, index, length);
            index += length;
        }
    }
    return valid;
}

std::string formatText(const char* format, ...) {
    if (format == nullptr) return std::string();
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string result;
    if (length > 0) {
        // vsnprintf writes a terminating NUL, so give it one byte more, then drop it.
        result.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&result[0], result.size(), format, args);
        result.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return result;
}

std::string& trimSpaces(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isSpaceChar(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && isSpaceChar(text[begin])) ++begin;
    text.erase(end);
    text.erase(0, begin);
    return text;
}

int textToInt(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (isSpaceChar(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past the
    // int range, so arbitrarily long digit runs neither overflow nor cost more.
    const long long limit = negative ? -static_cast<long long>(INT_MIN)
                                     : static_cast<long long>(INT_MAX);
    long long magnitude = 0;
    for (; isDigitChar(*p); ++p) {
        if (magnitude <= limit) magnitude = magnitude * 10 + (*p - '0');
    }
    if (magnitude > limit) magnitude = limit;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

bool parseHex32(const std::string& text, unsigned int& value) {
    std::size_t pos = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) pos = 2;
    const std::size_t digits = text.size() - pos;
    if (digits < 1 || digits > 8) return false;
    unsigned int result = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigitValue(text[pos]);
        if (digit < 0) return false;
        result = (result << 4) | static_cast<unsigned int>(digit);
    }
    value = result;
    return true;
}

bool isValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        int more = 0;
        unsigned int value = 0;
        unsigned int smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, value = lead & 0x1Fu, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, value = lead & 0x0Fu, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, value = lead & 0x07u, smallest = 0x10000;
        } else {
            return false;
        }
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0u) != 0x80u) return false;
            value = (value << 6) | (*p & 0x3Fu);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    }
    return true;
}

std::string utf8FromLegacyText(const std::string& text) {
    if (isValidUtf8(text)) return text;
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            converted.push_back(c);
        } else {
            converted.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            converted.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return converted;
}
