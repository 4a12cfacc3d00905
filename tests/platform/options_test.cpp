// The command line: which arguments are kept, how options and their values are found,
// and which size and audio values are accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"
#include "session_fixture.h"

namespace {

using OptionsTest = SessionTest;

// Builds the words a0 to a24 and puts "-debug" at index 20, the first place past the limit, so
// finding it would mean that more than 20 arguments were kept.
TEST_F(OptionsTest, KeepsAtMostTwentyArguments) {
    std::vector<std::string> words;
    for (int i = 0; i < 25; ++i) words.push_back("a" + std::to_string(i));
    words[20] = "-debug";
    // `args` borrows pointers into `words`, so they are taken after `words` has been filled and
    // edited; a later push_back or assignment could leave them dangling.
    std::vector<const char*> args;
    for (const auto& w : words) args.push_back(w.c_str());
    setArguments(args);
    EXPECT_EQ(session.argCount, 20);
    EXPECT_EQ(findOption("-debug"), 0) << "the 21st argument is not seen";
    // A count of zero has to clear the 20 arguments kept before, and with a count of zero or less
    // the null array must not be read.
    copyArguments(0, nullptr);
    EXPECT_EQ(session.argCount, 0);
    copyArguments(-3, nullptr);
    EXPECT_EQ(session.argCount, 0);
}

// Index 0 stands for "not found", because that place belongs to the program name.
struct OptionCase {
    std::vector<const char*> args;
    const char* option;
    int index;
    const char* value;  // nullptr: no value
};

class OptionLookup : public SessionTest, public ::testing::WithParamInterface<OptionCase> {};

// Index and value are checked apart because an option can be present without a value: in "p -debug
// -game" the option is found at index 2, yet no word follows it.
TEST_P(OptionLookup, FindsIndexAndValue) {
    const OptionCase& c = GetParam();
    setArguments(c.args);
    EXPECT_EQ(findOption(c.option), c.index);
    const auto value = optionValue(c.option);
    if (c.value) {
        // Stops the test here, since the next line reads the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    } else {
        EXPECT_FALSE(value.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionLookup,
    ::testing::Values(
        OptionCase{{"p"}, "-game", 0, nullptr},
        OptionCase{{"p", "-game", "forest"}, "-game", 1, "forest"},
        OptionCase{{"p", "-debug", "-game"}, "-game", 2, nullptr},               // last argument: ignored
        OptionCase{{"p", "-game", "a", "-game", "b"}, "-game", 1, "a"},          // first occurrence wins
        OptionCase{{"p", "-Game", "a"}, "-game", 0, nullptr},                    // case-sensitive
        OptionCase{{"-game", "x"}, "-game", 0, nullptr},                         // index 0 is the program
        OptionCase{{"p", "-nocontinue"}, "-nocontinue", 1, nullptr}));

// `size` counts only when `accepted` is true; refused rows carry 0 as a filler.
struct SizeCase {
    const char* value;
    bool accepted;
    int size;
};

class SizeOption : public SessionTest, public ::testing::WithParamInterface<SizeCase> {};

// The accepted range is 1 to 8192. Leading spaces and trailing letters are tolerated, so "12abc"
// gives 12, while text without a leading number gives no value.
TEST_P(SizeOption, AcceptsOnlySensibleSizes) {
    const SizeCase& c = GetParam();
    setArguments({"p", "-width", c.value});
    const auto size = sizeOption("-width");
    EXPECT_EQ(size.has_value(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(*size, c.size);
    }
}

// Both ends of the range are listed with their neighbours: 1 and 0, 8192 and 8193. The
// fourteen-digit row is too large for a 32-bit int and must be refused, not wrapped into some size
// that looks valid.
INSTANTIATE_TEST_SUITE_P(Table, SizeOption,
                         ::testing::Values(SizeCase{"400", true, 400}, SizeCase{"1", true, 1},
                                           SizeCase{"8192", true, 8192}, SizeCase{"  64", true, 64},
                                           SizeCase{"12abc", true, 12}, SizeCase{"8193", false, 0},
                                           SizeCase{"0", false, 0}, SizeCase{"-5", false, 0},
                                           SizeCase{"wide", false, 0}, SizeCase{"", false, 0},
                                           SizeCase{"99999999999999", false, 0}));

// An `expected` of 1024 means that the fallback passed by the test came back.
struct ChunkCase {
    std::vector<const char*> args;
    int expected;
};

class ChunkOption : public SessionTest, public ::testing::WithParamInterface<ChunkCase> {};

// A refused value gives the fallback and is not moved to the nearest limit: 32 gives 1024, not 64,
// and 16384 gives 1024, not 8192. 1000 lies within the range but is no power of two, so it is
// refused too.
TEST_P(ChunkOption, TakesPowersOfTwoFrom64To8192) {
    setArguments(GetParam().args);
    EXPECT_EQ(audioChunkOption(1024), GetParam().expected);
}

// The last row gives the option without a value, which must act as if the option were absent.
INSTANTIATE_TEST_SUITE_P(
    Table, ChunkOption,
    ::testing::Values(ChunkCase{{"p"}, 1024}, ChunkCase{{"p", "-abuffer", "512"}, 512},
                      ChunkCase{{"p", "-abuffer", "64"}, 64}, ChunkCase{{"p", "-abuffer", "8192"}, 8192},
                      ChunkCase{{"p", "-abuffer", "32"}, 1024}, ChunkCase{{"p", "-abuffer", "16384"}, 1024},
                      ChunkCase{{"p", "-abuffer", "1000"}, 1024}, ChunkCase{{"p", "-abuffer", "0"}, 1024},
                      ChunkCase{{"p", "-abuffer", "-256"}, 1024}, ChunkCase{{"p", "-abuffer", "many"}, 1024},
                      ChunkCase{{"p", "-abuffer"}, 1024}));

}  // namespace
