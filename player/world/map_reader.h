// A cursor over the text of a map file: the numbers of its cells, the commas
// between them and the white space around them, with the line of any byte.
#pragma once

#include <climits>
#include <cstddef>
#include <string_view>

#include "data_place.h"

// A cursor over map text.
struct MapReader {
    const char* begin;
    const char* pos;
    const char* end;

    // Skips white space (space and characters 9 to 13).
    void skipSpace() {
        while (pos < end && (*pos == ' ' || (*pos >= '\t' && *pos <= '\r'))) ++pos;
    }
    // Reads an optionally negative decimal number; false (nothing taken) when none stands here.
    bool readNumber(int& value) {
        const char* start = pos;
        const bool negative = pos < end && *pos == '-';
        const char* digits = negative ? pos + 1 : pos;
        long long magnitude = 0;
        const char* p = digits;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
        }
        if (p == digits) {
            pos = start;
            return false;
        }
        pos = p;
        const long long signedValue = negative ? -magnitude : magnitude;
        value = static_cast<int>(signedValue < INT_MIN ? INT_MIN : (signedValue > INT_MAX ? INT_MAX : signedValue));
        return true;
    }
    // Takes one comma when it stands here.
    bool takeComma() {
        if (pos < end && *pos == ',') {
            ++pos;
            return true;
        }
        return false;
    }
    // The line of the text on which byte `offset` stands.
    int lineAt(size_t offset) const {
        return lineOfOffset(std::string_view(begin, static_cast<size_t>(end - begin)), offset);
    }
    // The line of the text's last character that is not white space (1 when there is none).
    int lastLine() const {
        const char* last = end;
        while (last > begin && (last[-1] == ' ' || (last[-1] >= '\t' && last[-1] <= '\r'))) --last;
        return lineAt(last > begin ? static_cast<size_t>(last - begin) - 1 : 0);
    }
    // Skips the rest of a run of non-white characters.
    void skipWord() {
        while (pos < end && !(*pos == ' ' || (*pos >= '\t' && *pos <= '\r'))) ++pos;
    }
};
