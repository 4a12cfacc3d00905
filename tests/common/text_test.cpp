// Tests of the small text helpers.
#include "text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Pins down the results of the text helpers by passing literal inputs and comparing whole results.
// The trimming, integer and hex checks walk local tables and print the failing input in brackets,
// so that blanks at its ends stay visible. The tests share nothing but the constant replacement
// text from which the UTF-8 expectations are built, so they can run in any order.
TEST(FormatText, FormatsLikePrintf) {
    EXPECT_EQ(formatText("%s/zones/%s.ini", "selector", "forest"), "selector/zones/forest.ini");
    EXPECT_EQ(formatText("%d|%5.2f|%x", -42, 3.14159, 255u), "-42| 3.14|ff");
    EXPECT_EQ(formatText("%s", ""), "");
}

TEST(FormatText, HasNoLengthLimit) {
    // The result has 100014 characters, so formatting into a fixed buffer of a usual size would
    // cut it short.
    const std::string longName(100000, 'g');
    const std::string result = formatText("%s/save/%s.map", longName.c_str(), "zone");
    EXPECT_EQ(result, longName + "/save/zone.map");
}

struct TrimCase {
    std::string input;
    std::string expected;
};

TEST(TrimSpaces, RemovesOuterWhiteSpaceOnly) {
    const std::vector<TrimCase> cases = {
        {"", ""},
        {"   ", ""},
        {"abc", "abc"},
        {"  a b  ", "a b"},
        {"\t\n\v\f\r x \r\n", "x"},
        {"x\ty", "x\ty"},
    };
    for (const TrimCase& c : cases) {
        // trimSpaces changes its argument as well as returning the text, so each case works on a
        // copy and both results are checked.
        std::string text = c.input;
        EXPECT_EQ(trimSpaces(text), c.expected) << "input: [" << c.input << "]";
        EXPECT_EQ(text, c.expected);
    }
}

struct IntCase {
    const char* input;
    int expected;
};

TEST(TextToInt, ConvertsLikeAtoiAndSaturates) {
    // Values past either end stop at the limit instead of wrapping: 2147483648 is one above
    // INT_MAX and gives INT_MAX. The long run of zeros before 12 shows that the value decides
    // about overflow, not the number of digits.
    const std::vector<IntCase> cases = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"  \t12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999999", INT_MIN},
        {"0000000000000000000000000000000000012", 12},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(textToInt(c.input), c.expected) << "input: [" << c.input << "]";
    }
    EXPECT_EQ(textToInt(nullptr), 0);
}

TEST(TextToInt, HandlesHugeDigitRuns) {
    const std::string digits(1000000, '9');
    EXPECT_EQ(textToInt(digits.c_str()), INT_MAX);
}

// `expected` counts only where `ok` is true; a refused text has no value.
struct HexCase {
    std::string input;
    bool ok;
    unsigned int expected;
};

TEST(ParseHex32, AcceptsOneToEightHexDigits) {
    const std::vector<HexCase> cases = {
        {"0xffffff", true, 0xffffffu},
        {"0XFFFFFF", true, 0xffffffu},
        {"ffffff", true, 0xffffffu},
        {"0", true, 0u},
        {"0x0", true, 0u},
        {"DeadBeef", true, 0xdeadbeefu},
        {"0xFFFFFFFF", true, 0xffffffffu},
        {"", false, 0u},
        {"0x", false, 0u},
        {"0x123456789", false, 0u},
        {"123456789", false, 0u},
        {"0xfg", false, 0u},
        {"-1", false, 0u},
        {" 0x1", false, 0u},
        {"0x1 ", false, 0u},
        {"0x0x1", false, 0u},
    };
    for (const HexCase& c : cases) {
        // A marker that a refused text must leave alone: "0x" returns false and value stays 12345,
        // while "0" returns true and stores 0.
        unsigned int value = 12345u;
        EXPECT_EQ(parseHex32(c.input, value), c.ok) << "input: [" << c.input << "]";
        EXPECT_EQ(value, c.ok ? c.expected : 12345u) << "input: [" << c.input << "]";
    }
}

// U+FFFD, which stands for each byte that is not part of well-formed UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(ValidUtf8, KeepsWellFormedText) {
    const std::string text = "Pip says: caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x88 \xF4\x8F\xBF\xBF";
    EXPECT_EQ(validUtf8(text), text);
    EXPECT_EQ(validUtf8(""), "");
    // The length is given because a plain literal would end at the NUL, which has to survive in
    // the middle of the text.
    EXPECT_EQ(validUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// SDL_ttf reads the bytes a lead byte announces even past the end of the text.
TEST(ValidUtf8, ReplacesSequencesCutShortAtTheEnd) {
    EXPECT_EQ(validUtf8("-\xF5"), "-" + kReplacement);
    // 0xF0 announces four bytes but only three are there; each of the three gets its own
    // replacement, not one for the whole group.
    EXPECT_EQ(validUtf8("a\xF0\x9F\x90"), "a" + kReplacement + kReplacement + kReplacement);
    EXPECT_EQ(validUtf8("a\xE2\x82"), "a" + kReplacement + kReplacement);
    EXPECT_EQ(validUtf8("a\xC3"), "a" + kReplacement);
}

TEST(ValidUtf8, ReplacesEveryIllFormedByte) {
    EXPECT_EQ(validUtf8("\x80x"), kReplacement + "x");              // stray continuation byte
    EXPECT_EQ(validUtf8("\xC0\x80"), kReplacement + kReplacement);  // overlong NUL
    EXPECT_EQ(validUtf8("\xE0\x80\x80"), kReplacement + kReplacement + kReplacement);  // overlong
    EXPECT_EQ(validUtf8("\xED\xA0\x80"), kReplacement + kReplacement + kReplacement);  // surrogate
    EXPECT_EQ(validUtf8("\xF4\x90\x80\x80"),
              kReplacement + kReplacement + kReplacement + kReplacement);  // beyond U+10FFFF
    // Only the bad byte is replaced; reading resumes at the next byte, so the two-byte character
    // after it is kept.
    EXPECT_EQ(validUtf8("\xFF\xC3\xA9"), kReplacement + "\xC3\xA9");
}

}  // namespace
