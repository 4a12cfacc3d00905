// Tests of the INI dialect: how lines are compacted, classified and typed,
// and how a document is laid out when written.
#include "ini_document.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdint>
#include <random>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Returns the entry group/key of a parsed document ("" = leading section), or null.
const IniEntry* findEntry(const IniDocument& doc, const std::string& group, const std::string& key) {
    // An empty name stands for the leading section here, so a group really named "" (from a "[]"
    // line) has to be fetched through doc.groups instead.
    if (group.empty()) return doc.leading.find(key);
    const auto found = doc.groups.find(group);
    return found == doc.groups.end() ? nullptr : found->second.find(key);
}

// Names an entry type for failure messages.
const char* typeName(IniType type) {
    switch (type) {
        case IniType::Bool: return "bool";
        case IniType::Int: return "int";
        case IniType::Float: return "float";
        case IniType::Text: return "text";
    }
    // Reached only by a value that has no case above.
    return "?";
}

// Processor seconds this thread spent on `work`: unlike the wall clock, other
// programs on a busy machine do not add to it.
template <typename Work>
double secondsFor(Work work) {
    // Joins whole seconds and nanoseconds: 2 s and 500000000 ns give 2.5.
    const auto cpuSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    const double start = cpuSeconds();
    // The work has to run on the calling thread, since time spent on other threads is not counted.
    work();
    return cpuSeconds() - start;
}

// One line read inside the group [g], and the entry it must give.
struct LineCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    std::string name;   // test name suffix
    std::string line;   // the raw line
    // The key as the parser stores it after compacting, which can differ from the raw line: "a # b
    // = 1" is stored under "a# b ".
    std::string key;    // key to look up
    bool present;       // whether the line yields that entry
    // Not looked at when `present` is false, and neither is the value; such rows hold fillers.
    IniType type;       // expected type when present
    std::string value;  // expected value text when present
};

// Shows a case by its name in test output.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class IniLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(IniLineTest, ReadsEntry) {
    const LineCase& c = GetParam();
    // The line is read under a group header, so the cases cover entries inside a group; the
    // leading section has its own test below.
    const IniDocument doc = iniParse("[g]\n" + c.line + "\n");
    const IniEntry* entry = findEntry(doc, "g", c.key);
    if (!c.present) {
        EXPECT_EQ(entry, nullptr) << "line: " << c.line;
        return;
    }
    // Stops the test here when the entry is missing, as the checks below go through the pointer.
    ASSERT_NE(entry, nullptr) << "line: " << c.line;
    // Compares names instead of the enumeration values, so that a failure prints "int" or "text".
    EXPECT_STREQ(typeName(entry->type), typeName(c.type)) << "line: " << c.line;
    EXPECT_EQ(entry->value, c.value) << "line: " << c.line;
}

// True, false, yes, no, on and off in any mix of case. A point later in the line turns such a word
// into text, even inside a comment: "b = yes # 1.5" gives text.
const IniType kBool = IniType::Bool;
// An optional minus and at most ten digits, within the 32-bit range. The digit count matters by
// itself: "-0000000001" is an int, while "00000000001" has eleven digits and is text although its
// value is 1. A point in a trailing comment does no harm, as "5 # v1.2" shows.
const IniType kInt = IniType::Int;
// An optional minus and exactly one point, with a digit on at least one side: "5." and ".5" pass,
// "." does not. A plus sign or an exponent makes it text.
const IniType kFloat = IniType::Float;
// What is left when no other type fits, and also an empty value or one in quotes, so "20" in
// quotes stays text.
const IniType kText = IniType::Text;

// Blanks outside quotes are dropped, so My Game reads as MyGame. A comment mark before the "="
// does not end the line but keeps the blanks after it: "a # b = 1" gives key "a# b " and value "
// 1", which is text because of its blank. Only the first slash is tested as a comment mark, so
// "a/b//c" stays whole. Outer quotes are taken off only when they close at the very end: "a" "b"
// becomes a""b, while "a;b"c keeps its quotes.
const std::vector<LineCase> kLineCases = {
    // The twelve documented example lines.
    {"Example1Int", "width = 20", "width", true, kInt, "20"},
    {"Example2Float", "width = 20.0", "width", true, kFloat, "20.0"},
    {"Example3QuotedDigits", "width = \"20\"", "width", true, kText, "20"},
    {"Example4FileName", "music = forest.ogg", "music", true, kText, "forest.ogg"},
    {"Example5Hex", "font_color = 0xffffff", "font_color", true, kText, "0xffffff"},
    {"Example6BoolWord", "exit_yes = Yes", "exit_yes", true, kBool, "Yes"},
    {"Example7QuotedWord", "exit_yes = \"Yes\"", "exit_yes", true, kText, "Yes"},
    {"Example8BlankDropped", "game_name = My Game", "game_name", true, kText, "MyGame"},
    {"Example9QuotedBlank", "game_name = \"My Game\"", "game_name", true, kText, "My Game"},
    {"Example10EscapedQuotes", "name = \"a \\\"quoted\\\" word\"", "name", true, kText,
     "a \"quoted\" word"},
    {"Example11TrailingComment", "volume = 80 # loud", "volume", true, kInt, "80"},
    {"Example12MarkInQuotes", "title = \"A # B\" ; note", "title", true, kText, "A # B"},
    // Empty values and the int limits.
    {"EmptyValue", "width=", "width", true, kText, ""},
    {"EmptyValueBeforeComment", "width= # none", "width", true, kText, ""},
    {"EmptyQuotes", "width=\"\"", "width", true, kText, ""},
    {"IntMax", "n=2147483647", "n", true, kInt, "2147483647"},
    {"TenDigitsTooBig", "n=2147483648", "n", true, kText, "2147483648"},
    {"TenNines", "n=9999999999", "n", true, kText, "9999999999"},
    {"ElevenDigits", "n=00000000001", "n", true, kText, "00000000001"},
    {"ElevenDigitsBig", "n=12345678901", "n", true, kText, "12345678901"},
    {"IntMin", "n=-2147483648", "n", true, kInt, "-2147483648"},
    {"MinusTenDigitsFitting", "n=-0000000001", "n", true, kInt, "-0000000001"},
    {"MinusTenDigitsTooSmall", "n=-2147483649", "n", true, kText, "-2147483649"},
    {"MinusElevenDigits", "n=-00000000001", "n", true, kText, "-00000000001"},
    {"DoubleMinus", "n=--1", "n", true, kText, "--1"},
    {"PlusSign", "n=+1", "n", true, kText, "+1"},
    {"LoneMinus", "n=-", "n", true, kText, "-"},
    {"IntWithDotInComment", "n = 5 # v1.2", "n", true, kInt, "5"},
    // Boolean words.
    {"BoolOnUpper", "b=ON", "b", true, kBool, "ON"},
    {"BoolOff", "b=off", "b", true, kBool, "off"},
    {"BoolMixedTrue", "b=TrUe", "b", true, kBool, "TrUe"},
    {"BoolNo", "b=No", "b", true, kBool, "No"},
    {"BoolFalse", "b=FALSE", "b", true, kBool, "FALSE"},
    {"NotBool", "b=yess", "b", true, kText, "yess"},
    {"BoolWordWithDotAfter", "b = yes # 1.5", "b", true, kText, "yes"},
    // Floats and the "." rule.
    {"FloatTrailingPoint", "f=5.", "f", true, kFloat, "5."},
    {"FloatLeadingPoint", "f=.5", "f", true, kFloat, ".5"},
    {"FloatNegative", "f=-1.25", "f", true, kFloat, "-1.25"},
    {"FloatNegativeLeadingPoint", "f=-.5", "f", true, kFloat, "-.5"},
    {"LonePoint", "f=.", "f", true, kText, "."},
    {"TwoPoints", "f=1.2.3", "f", true, kText, "1.2.3"},
    {"FloatPlusSign", "f=+1.5", "f", true, kText, "+1.5"},
    {"FloatExponent", "f=1.5e3", "f", true, kText, "1.5e3"},
    {"FloatWithComment", "f = 2.5 ; half", "f", true, kFloat, "2.5"},
    // White space and carriage returns.
    {"Tabs", "x\t=\t2\t", "x", true, kInt, "2"},
    {"CarriageReturn", "x = 3\r", "x", true, kInt, "3"},
    {"QuotedKeepsTabs", "x = \"\ta\t\"", "x", true, kText, "\ta\t"},
    // Comment lines and comment marks.
    {"HashCommentLine", "#a=1", "a", false, kText, ""},
    {"IndentedHashCommentLine", "   # a=1", "a", false, kText, ""},
    {"SemicolonCommentLine", "; a=1", "a", false, kText, ""},
    {"SlashCommentLine", "// a=1", "a", false, kText, ""},
    {"BlockCommentLine", "/* a=1 */", "a", false, kText, ""},
    {"SlashCommentValue", "x = 1 // one", "x", true, kInt, "1"},
    {"BlockCommentValue", "x = 1 /* one", "x", true, kInt, "1"},
    {"SlashInValue", "x = a/b", "x", true, kText, "a/b"},
    {"OnlyFirstSlashEndsValue", "x = a/b//c", "x", true, kText, "a/b//c"},
    {"CommentMarkInKey", "a#b=1", "a#b", true, kInt, "1"},
    {"CommentMarkKeepsSpaces", "a # b = 1", "a# b ", true, kText, " 1"},
    {"SemicolonInKey", "a;b = x", "a;b ", true, kText, " x"},
    // Where "=" may stand.
    {"EqualsFirstIsNoEntry", "=abc", "", false, kText, ""},
    {"SecondEqualsCounts", "=a=b", "=a", true, kText, "b"},
    {"EqualsInValue", "a=b=c", "a", true, kText, "b=c"},
    {"NoEquals", "just words", "justwords", false, kText, ""},
    // Quotes.
    {"QuotedKey", "\"my key\" = 1", "\"my key\"", true, kInt, "1"},
    {"TextAfterClosingQuote", "x = \"a;b\"c;d", "x", true, kText, "\"a;b\"c"},
    {"UnterminatedQuote", "x = \"open # text", "x", true, kText, "\"open "},
    {"UnterminatedQuoteNoComment", "x = \"open text", "x", true, kText, "\"open text"},
    {"LoneQuote", "x = \"", "x", true, kText, "\""},
    {"TwoQuotedParts", "x = \"a\" \"b\"", "x", true, kText, "a\"\"b"},
    {"BackslashKept", "x = \"C:\\dir\\f\"", "x", true, kText, "C:\\dir\\f"},
    {"QuoteInComment", "x = 1 # \"not ; quoted\"", "x", true, kInt, "1"},
};

// Names each test after its row instead of its index, so adding a row in the middle does not
// rename the others.
INSTANTIATE_TEST_SUITE_P(Lines, IniLineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(IniParse, LeadingSectionHoldsEntriesAboveFirstGroup) {
    const IniDocument doc = iniParse("top=1\nname=\"x\"\n[g]\nk=2\n");
    // Both checks of the first entries go straight through the returned pointer, so the count is
    // made sure of first.
    ASSERT_EQ(doc.leading.entries.size(), 2u);
    EXPECT_EQ(findEntry(doc, "", "top")->value, "1");
    EXPECT_EQ(findEntry(doc, "g", "k")->value, "2");
    EXPECT_EQ(findEntry(doc, "g", "top"), nullptr);
}

// "[ my group ]" is compacted to "mygroup". Whatever follows the closing bracket is thrown away,
// so junk=1 on the line of [h] does not become an entry.
TEST(IniParse, GroupLinesAreCompactedAndIgnoreTrailingText) {
    const IniDocument doc = iniParse("[ my group ] # note\na=1\n[h]junk=1\nb=2\n[]\nc=3\n");
    EXPECT_NE(findEntry(doc, "mygroup", "a"), nullptr);
    EXPECT_EQ(findEntry(doc, "h", "junk"), nullptr);
    EXPECT_NE(findEntry(doc, "h", "b"), nullptr);
    ASSERT_EQ(doc.groups.count(""), 1u) << "[] names a group with an empty name";
    // Looked up in doc.groups directly, because findEntry takes an empty name to mean the leading
    // section. The two must stay apart, as the next line checks.
    EXPECT_NE(doc.groups.at("").find("c"), nullptr);
    EXPECT_EQ(doc.leading.find("c"), nullptr);
}

// Later lines with the same key are dropped, whatever their type, so the group ends up with a
// single int entry.
TEST(IniParse, FirstOccurrenceOfKeyWins) {
    const IniDocument doc = iniParse("[g]\nk=1\nk=2\nk=\"three\"\n");
    ASSERT_EQ(doc.groups.at("g").entries.size(), 1u);
    EXPECT_EQ(findEntry(doc, "g", "k")->value, "1");
}

// The second [g] goes on filling the first one. The rule that the first key wins spans both parts,
// so a=3 loses to a=1.
TEST(IniParse, SameNamedGroupsMerge) {
    const IniDocument doc = iniParse("[g]\na=1\n[h]\nx=1\n[g]\nb=2\na=3\n");
    ASSERT_EQ(doc.groups.size(), 2u);
    EXPECT_EQ(doc.groups.at("g").entries.size(), 2u);
    EXPECT_EQ(findEntry(doc, "g", "a")->value, "1");
    EXPECT_EQ(findEntry(doc, "g", "b")->value, "2");
}

// A group line without its closing bracket opens no group, so b=2 after it still lands in [g].
TEST(IniParse, BrokenGroupLineIsReportedAndEntriesStayAbove) {
    std::vector<std::string> reports;
    const IniDocument doc = iniParse("[g]\na=1\n[broken\nb=2\n", "game/zones/z.ini",
                                     [&reports](const std::string& m) { reports.push_back(m); });
    EXPECT_EQ(doc.groups.count("broken"), 0u);
    EXPECT_NE(findEntry(doc, "g", "b"), nullptr);
    // The count is asserted before the first report is read, which would otherwise be out of
    // range.
    ASSERT_EQ(reports.size(), 1u);
    // Lines are counted from 1, group lines included, and the path is printed as it was passed in.
    // The whole text is compared, so a change of wording breaks this test.
    EXPECT_EQ(reports[0],
              "Found error in line 3 of file \"game/zones/z.ini\", error: couldn't classify this "
              "line: \n[broken");
}

TEST(IniParse, ReportOfHugeLineIsCut) {
    std::vector<std::string> reports;
    // A broken group line of a million characters. The report quotes the line it complains about,
    // so without a cut the message would grow as large as the line.
    const std::string line = "[" + std::string(1000000, 'x');
    iniParse(line, "f.ini", [&reports](const std::string& m) { reports.push_back(m); });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_LT(reports[0].size(), 400u);
}

// Lines without "=", lines whose only "=" comes first, and comments are skipped in silence; a
// broken group line is what gets reported.
TEST(IniParse, OtherUnusableLinesAreNotReported) {
    int reports = 0;
    iniParse("[g]\nwords\n=x\n#c\n", "f.ini", [&reports](const std::string&) { ++reports; });
    EXPECT_EQ(reports, 0);
}

TEST(IniParse, BlockCommentsSpanLines) {
    const IniDocument doc = iniParse(
        "[g]\n"
        "/* start\n"
        "a=1\n"
        "still */ b=2\n"
        "c=3\n"
        "  /* indented, closed on its line */ d=4\n"
        "e=5\n"
        "/*/\n"
        "f=6\n"
        "*/\n"
        "g=7\n"
        "h=8 /* not a block\n"
        "i=9\n");
    for (const char* gone : {"a", "b", "d", "f"}) {
        EXPECT_EQ(findEntry(doc, "g", gone), nullptr) << gone;
    }
    for (const char* kept : {"c", "e", "g", "h", "i"}) {
        EXPECT_NE(findEntry(doc, "g", kept), nullptr) << kept;
    }
}

// Without a closing mark, the rest of the text belongs to the comment, group lines too, so [h]
// never comes into being.
TEST(IniParse, UnterminatedBlockCommentSwallowsTheRest) {
    const IniDocument doc = iniParse("[g]\na=1\n/* open\nb=2\n[h]\nc=3");
    EXPECT_NE(findEntry(doc, "g", "a"), nullptr);
    EXPECT_EQ(findEntry(doc, "g", "b"), nullptr);
    EXPECT_EQ(doc.groups.count("h"), 0u);
}

TEST(IniParse, CrLfReadsLikeLf) {
    const std::string lf = "# c\n[general]\nwidth = 20\nname = \"My Game\"\nf = 1.5 ; x\nb = on\n";
    std::string crlf;
    // Puts a carriage return before each line feed and leaves the rest of the text alone.
    for (const char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // Comparing the written form covers groups, keys, types and values in one step.
    EXPECT_EQ(iniSerialize(iniParse(crlf)), iniSerialize(iniParse(lf)));
    EXPECT_EQ(findEntry(iniParse(crlf), "general", "name")->value, "My Game");
}

TEST(IniParse, LastLineNeedsNoLineFeed) {
    const IniDocument doc = iniParse("[g]\nk=1");
    EXPECT_EQ(findEntry(doc, "g", "k")->value, "1");
}

// The second argument says whether a point was seen, and it is taken as given rather than read
// from the value. That is why "1." with false is text, and "on" with true is no longer a bool.
TEST(IniClassifyValue, FollowsTheTypingRules) {
    EXPECT_EQ(iniClassifyValue("", false), IniType::Text);
    EXPECT_EQ(iniClassifyValue("\"x\"", false), IniType::Text);
    EXPECT_EQ(iniClassifyValue("on", false), IniType::Bool);
    EXPECT_EQ(iniClassifyValue("on", true), IniType::Text);
    EXPECT_EQ(iniClassifyValue("12", true), IniType::Int);
    EXPECT_EQ(iniClassifyValue("1.", false), IniType::Text);
    EXPECT_EQ(iniClassifyValue("1.", true), IniType::Float);
}

TEST(IniParseBoolWord, ReadsAllWordsInAnyCase) {
    for (const char* word : {"true", "YES", "On", "tRuE"}) {
        // Starts as the opposite of the expected answer, so the check fails if the function
        // returns true without setting it.
        bool flag = false;
        EXPECT_TRUE(iniParseBoolWord(word, flag)) << word;
        EXPECT_TRUE(flag) << word;
    }
    for (const char* word : {"false", "NO", "oFF"}) {
        bool flag = true;
        EXPECT_TRUE(iniParseBoolWord(word, flag)) << word;
        EXPECT_FALSE(flag) << word;
    }
    // A word that is not recognised must leave the caller's value alone, so a default set
    // beforehand survives.
    bool flag = true;
    EXPECT_FALSE(iniParseBoolWord("1", flag));
    EXPECT_FALSE(iniParseBoolWord("", flag));
    EXPECT_TRUE(flag);
}

// Adds an entry to a group of a document built in code.
void addEntry(IniDocument& doc, const std::string& group, const std::string& key, IniType type,
              const std::string& value) {
    // Naming a group that does not exist yet creates it.
    IniGroup& target = group.empty() ? doc.leading : doc.groups[group];
    // Goes past the parser's typing and its check for repeated keys, so a test can build documents
    // that no text would give. Mind the order of the fields: key, value, type.
    target.entries.push_back(IniEntry{key, value, type});
}

TEST(IniSerialize, WritesIntsInKeyOrderBeforeTexts) {
    IniDocument doc;
    addEntry(doc, "b", "z", IniType::Int, "1");
    addEntry(doc, "b", "a", IniType::Text, "t");
    addEntry(doc, "b", "m", IniType::Int, "2");
    // The type decides first and the key second: m and z come before a, although a sorts first by
    // name.
    EXPECT_EQ(iniSerialize(doc), "[b]\nm=2\nz=1\na=\"t\"\n");
}

// Plain byte order, with no sense of numbers or language: item10 comes before item2 because "1" is
// below "2", and "B" comes before "a". The last group starts with byte 0xc3, which sorts after "z"
// only when bytes are compared as unsigned.
TEST(IniSerialize, OrdersGroupsAndKeysByBytes) {
    IniDocument doc;
    addEntry(doc, "a", "item2", IniType::Int, "2");
    addEntry(doc, "a", "item10", IniType::Int, "10");
    addEntry(doc, "B", "k", IniType::Int, "0");
    addEntry(doc, "ab", "k", IniType::Int, "0");
    addEntry(doc, "\xc3\xa9", "k", IniType::Int, "0");
    addEntry(doc, "z", "k", IniType::Int, "0");
    EXPECT_EQ(iniSerialize(doc),
              "[B]\nk=0\n[a]\nitem10=10\nitem2=2\n[ab]\nk=0\n[z]\nk=0\n[\xc3\xa9]\nk=0\n");
}

// Inside a group the order is bool, int, float, text. The leading section has no header of its
// own, so it must be written first; anywhere later its entries would read back as part of the
// group above them.
TEST(IniSerialize, WritesTypesInFixedOrderAndLeadingSectionFirst) {
    IniDocument doc;
    addEntry(doc, "g", "t", IniType::Text, "x");
    addEntry(doc, "g", "f", IniType::Float, "1.500000");
    addEntry(doc, "g", "i", IniType::Int, "-3");
    addEntry(doc, "g", "b", IniType::Bool, "true");
    addEntry(doc, "g", "a", IniType::Text, "y");
    // Merely naming the group creates it. Its header is written although it has no entries.
    doc.groups["empty"];
    addEntry(doc, "", "top", IniType::Text, "lead");
    EXPECT_EQ(iniSerialize(doc),
              "top=\"lead\"\n[empty]\n[g]\nb=true\ni=-3\nf=1.500000\na=\"y\"\nt=\"x\"\n");
}

// A bare line feed would end the entry and a bare quote could close the value early, so both are
// escaped. The backslash is doubled to tell it apart from those escapes.
TEST(IniSerialize, EscapesQuotesBackslashesAndLineFeeds) {
    IniDocument doc;
    addEntry(doc, "g", "name", IniType::Text, "a \"quoted\" word");
    addEntry(doc, "g", "path", IniType::Text, "C:\\dir\\f");
    addEntry(doc, "g", "two", IniType::Text, "one\ntwo");
    EXPECT_EQ(iniSerialize(doc),
              "[g]\nname=\"a \\\"quoted\\\" word\"\npath=\"C:\\\\dir\\\\f\"\ntwo=\"one\\ntwo\"\n");
}

TEST(IniSerialize, EveryTextReadsBackAsWritten) {
    // Chosen to trip a careless escape: a backslash at the end could swallow the closing quote,
    // and a backslash followed by the letter n must not come back as a line feed.
    const char* const texts[] = {"ends in a backslash\\", "\\", "\\\\", "two\nlines", "\n", "a\\nb",
                                 "quote at the end\"", "\\\"", "C:\\new\\table", "# not a comment ;"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        IniDocument doc;
        addEntry(doc, "g", "t", IniType::Text, text);
        const IniDocument back = iniParse(iniSerialize(doc));
        const IniEntry* entry = back.groups.at("g").find("t");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, IniType::Text);
        EXPECT_EQ(entry->value, text);
    }
}

// Here \d and \f are no escapes, so their backslashes stay in the value, while \" gives a plain
// quote. Files that never doubled their backslashes depend on this.
TEST(IniParse, OlderFilesWithLoneBackslashesReadAsBefore) {
    const IniDocument doc = iniParse("[g]\npath=\"C:\\dir\\file\"\nquote=\"say \\\"hi\\\"\"\n");
    EXPECT_EQ(doc.groups.at("g").find("path")->value, "C:\\dir\\file");
    EXPECT_EQ(doc.groups.at("g").find("quote")->value, "say \"hi\"");
}

TEST(IniSerialize, EmptyDocumentIsEmpty) {
    EXPECT_EQ(iniSerialize(IniDocument()), "");
}

TEST(IniSerialize, SavedFileRoundTripsByteForByte) {
    const std::string messy =
        "# settings\n"
        "lead = \"top\"\n"
        "[general]\n"
        "zone = \"forest\"   ; current zone\n"
        "herox = 4\n"
        "hero_dir=1\n"
        "speed = 1.5\n"
        "sound = off\n"
        "title = \"A # B \\\"C\\\"\"\n"
        "[inventory]\n"
        "item10 = 3\n"
        "item2 = 12\n"
        "[empty]\n"
        "[B]\n"
        "blank =\n";
    // Saving is not expected to give the messy text back: comments, blanks and the old order are
    // lost. What must hold is that saving a saved file changes nothing.
    const std::string saved = iniSerialize(iniParse(messy));
    const IniDocument reread = iniParse(saved);
    EXPECT_EQ(iniSerialize(reread), saved);
    // The word "off" keeps its spelling instead of becoming "false", an empty value gains quotes,
    // and the empty group is kept. hero_dir comes before herox because "_" is below "x" in byte
    // order.
    EXPECT_EQ(saved,
              "lead=\"top\"\n"
              "[B]\n"
              "blank=\"\"\n"
              "[empty]\n"
              "[general]\n"
              "sound=off\n"
              "hero_dir=1\n"
              "herox=4\n"
              "speed=1.5\n"
              "title=\"A # B \\\"C\\\"\"\n"
              "zone=\"forest\"\n"
              "[inventory]\n"
              "item10=3\n"
              "item2=12\n");
    EXPECT_EQ(findEntry(reread, "general", "title")->value, "A # B \"C\"");
    EXPECT_EQ(findEntry(reread, "general", "herox")->type, IniType::Int);
    EXPECT_EQ(findEntry(reread, "general", "zone")->type, IniType::Text);
}

// A key whose quote opens quoting, or whose comment mark opens a comment, would
// change how a text value after it reads when written as it is; such entries are
// left out, so what is written reads back the same. (First found by the INI fuzz
// target.) Other values after such keys read back and are kept.
TEST(IniSerialize, LeavesOutKeysThatWouldReadBackOtherwise) {
    // The first line has a lone quote as its key, which stays open, so the blanks in its value are
    // kept. Written as text, the value's opening quote would close the key's quote and those
    // blanks would be dropped on the next read.
    const IniDocument doc = iniParse(
        "\"= \xc4 \xc4\n[g]\nok=1\na\\\"b=2\nc#d=3\nc#e=\"x\"\n\"x y\"=4\n\"v w\"=\"t u\"\n");
    // Shows that the parser did accept both entries, so their absence from the saved text is the
    // writer's doing.
    ASSERT_NE(findEntry(doc, "", "\""), nullptr);
    ASSERT_NE(findEntry(doc, "g", "c#e"), nullptr);
    const std::string saved = iniSerialize(doc);
    // Both c#d and the key with a quote in it stay because their values are ints, which need no
    // quotes. "v w" keeps its text value because its own quotes are closed before the "=".
    EXPECT_EQ(saved, "[g]\n\"x y\"=4\na\"b=2\nc#d=3\nok=1\n\"v w\"=\"t u\"\n");
    EXPECT_EQ(iniSerialize(iniParse(saved)), saved);
}

TEST(IniSerialize, LeavesOutGroupsWhoseNameWouldReadBackOtherwise) {
    // A backslash before a quote in a group line escapes the quote when read back.
    IniDocument doc;
    // Reading this name back would drop the backslash and give a different group, so the group is
    // left out along with its entry.
    addEntry(doc, "a\\\"b", "k", IniType::Int, "1");
    // The quotes in this name are paired, so the blank between them survives compacting and the
    // group can be written.
    addEntry(doc, "c\"d e\"", "k", IniType::Int, "2");
    const std::string saved = iniSerialize(doc);
    EXPECT_EQ(saved, "[c\"d e\"]\nk=2\n");
    EXPECT_EQ(iniSerialize(iniParse(saved)), saved);
}

// Texts that must parse quickly and without faults.
struct HugeCase {
    std::string name;
    std::string text;
};

TEST(IniParse, HugeAndPathologicalInputsParseQuickly) {
    // Two megabytes a case: linear work takes a fraction of a second even with
    // the sanitizers, quadratic work hours; the whole table stays far inside the
    // test's time limit on a busy machine.
    const std::size_t bigSize = 2u * 1024u * 1024u;
    std::vector<HugeCase> cases;
    cases.push_back({"long value", "[g]\nk=" + std::string(bigSize, 'v')});
    // All the blanks are dropped in compacting, and removing them one at a time from the string
    // would be quadratic.
    cases.push_back({"long spaces", "[g]\nk=" + std::string(bigSize, ' ') + "1"});
    cases.push_back({"unterminated quote", "[g]\nk=\"" + std::string(bigSize, 'q')});
    cases.push_back({"many quotes", "[g]\nk=" + std::string(bigSize, '"')});
    // A long run of backslashes in front of a quote. Looking back over the run at each character
    // to see what is escaped would be quadratic.
    cases.push_back({"many escapes", "[g]\nk=\"" + std::string(bigSize / 2, '\\') + "\"#"});
    cases.push_back({"many hashes", "[g]\nk=" + std::string(bigSize, '#')});
    cases.push_back({"many slashes", "[g]\nk=" + std::string(bigSize, '/')});
    cases.push_back({"many equals", std::string(bigSize, '=')});
    cases.push_back({"many points", "[g]\nk=" + std::string(bigSize, '.')});
    cases.push_back({"open brackets", std::string(bigSize, '[')});
    // A comment full of stars with no slash to close it, so the search for the end runs through
    // the whole text.
    cases.push_back({"unterminated block", "/*" + std::string(bigSize, '*')});
    cases.push_back({"many empty lines", std::string(bigSize, '\n')});
    std::string manyKeys = "[g]\n";
    // With this many different keys, comparing each new one with all those before it would take
    // about 20 billion comparisons.
    for (int i = 0; i < 200000; ++i) manyKeys += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    cases.push_back({"many keys", manyKeys});
    std::string sameKey = "[g]\n";
    // The opposite case: one key repeated, where only the first line adds an entry and the others
    // must be dropped cheaply.
    for (int i = 0; i < 200000; ++i) sameKey += "key=" + std::to_string(i) + "\n";
    cases.push_back({"repeated key", sameKey});
    std::string manyGroups;
    // The remainder makes 1000 groups that are each reopened 100 times, while the keys are all
    // different, so finding and merging groups is what gets tested.
    for (int i = 0; i < 100000; ++i) manyGroups += "[g" + std::to_string(i % 1000) + "]\nk" + std::to_string(i) + "=1\n";
    cases.push_back({"many groups", manyGroups});
    for (const HugeCase& c : cases) {
        const double seconds = secondsFor([&c] {
            // The reporter does nothing, so broken lines cost their handling but print no
            // messages.
            const IniDocument doc = iniParse(c.text, "huge.ini", [](const std::string&) {});
            // Writing is inside the measured time as well, so a slow sort or escape also counts
            // against the limit.
            iniSerialize(doc);
        });
        EXPECT_LT(seconds, 20.0) << c.name;
    }
}

// Names and values are kept whole at any length here; the cut made in error reports must not reach
// the data.
TEST(IniParse, LongGroupNameAndValueSurviveRoundTrip) {
    const std::string name(100000, 'n');
    const std::string value(100000, 'v');
    const IniDocument doc = iniParse("[" + name + "]\nkey = \"" + value + "\"\n");
    const IniEntry* entry = findEntry(doc, name, "key");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, value);
    const std::string saved = iniSerialize(doc);
    EXPECT_EQ(saved, "[" + name + "]\nkey=\"" + value + "\"\n");
    EXPECT_EQ(iniSerialize(iniParse(saved)), saved);
}

TEST(IniParse, RandomBytesDoNotCrash) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(50000, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        const IniDocument doc = iniParse(bytes, "noise.ini", [](const std::string&) {});
        // Nothing is compared; the test passes if neither call fails. Writing the result also
        // takes the odd keys and names that noise produces through the writer.
        iniSerialize(doc);
    }
    // Bytes drawn mostly from the dialect's own marks stress every branch.
    const std::string marks = "[]=\"\\#;/*. \t\r\n\0aZ09-";
    for (int round = 0; round < 20; ++round) {
        std::string bytes(50000, '\0');
        for (char& c : bytes) c = marks[random() % marks.size()];
        const IniDocument doc = iniParse(bytes, "marks.ini", [](const std::string&) {});
        iniSerialize(doc);
    }
}

TEST(IniParse, NulBytesAreOrdinaryCharacters) {
    // The length is given because building the string from the literal alone would stop at the
    // first NUL. The 14 counts both NUL bytes and both line feeds.
    const std::string text = std::string("[g\0h]\nk=\"a\0b\"\n", 14);
    const IniDocument doc = iniParse(text);
    const IniEntry* entry = findEntry(doc, std::string("g\0h", 3), "k");
    ASSERT_NE(entry, nullptr);
    // The expected value needs its length too, or it would shrink to "a".
    EXPECT_EQ(entry->value, std::string("a\0b", 3));
}

}  // namespace
