// Tests of the INI layer: one current file, typed reads with defaults, writes
// that mark the file changed, and the save on close.
#include "ini.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The defaults are values that no row of the table below expects, so a read that returns one has
// refused the entry instead of parsing it.
constexpr int kIntDefault = -999;
constexpr float kFloatDefault = -1.25f;
const std::string kTextDefault = "<default>";

// Gives each test a fresh directory for its files and leaves no file open.
class IniLayerTest : public ::testing::Test {
protected:
    // Starts with no file open.
    void SetUp() override { iniClose(); }

    // Closes any file left open.
    void TearDown() override {
        iniClose();
        // Tests install reporters that capture their own locals by reference. Those locals are
        // gone once the test body returns, so an empty reporter replaces them before the next test
        // runs.
        iniSetReporter(IniReporter());
    }

    // Path of a file inside the test directory.
    std::string pathOf(const std::string& name) const { return dir_.at(name); }

    // Writes bytes to a file of the test directory and returns its path.
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        return dir_.write(name, bytes);
    }

    // Reads a whole file as bytes.
    static std::string readFile(const std::string& path) { return readWholeFile(path); }

    // Moves a file's modification time an hour back, so a rewrite would show.
    static fs::file_time_type ageFile(const std::string& path) {
        // An hour is far coarser than any file time resolution, so a rewrite during the test
        // cannot land on the same stamp.
        const fs::file_time_type old = fs::last_write_time(path) - std::chrono::hours(1);
        fs::last_write_time(path, old);
        return old;
    }

    // GoogleTest builds a new fixture object for each test, and members are destroyed after
    // TearDown, so the layer has let go of its file before this goes away.
    ScratchDir dir_;
};

// One line read inside the group [g] through the layer, and what each read returns.
struct ReadCase {
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
    // within the table.
    std::string name;    // test name suffix
    std::string line;    // the raw line
    std::string key;     // key to read
    IniType type;        // the entry's type; reads of other types return their default
    int intValue;        // what iniReadInt returns for an int entry
    float floatValue;    // what iniReadFloat returns for a float entry
    std::string text;    // what iniReadText returns for a text entry
    bool flag;           // what iniReadBool returns for a boolean entry
};

// Shows a case by its name in test output.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class IniReadTest : public IniLayerTest, public ::testing::WithParamInterface<ReadCase> {};

// Each line is read as all four types, and only the matching read may give the parsed value. For
// "width = 20.0" the int read gives -999, the float read 20, the text read "<default>", and the
// two bool reads false and then true.
TEST_P(IniReadTest, ReadsOnlyItsOwnType) {
    const ReadCase& c = GetParam();
    iniOpen(writeFile("read.ini", "[g]\n" + c.line + "\n"));
    const bool isInt = c.type == IniType::Int;
    const bool isFloat = c.type == IniType::Float;
    const bool isText = c.type == IniType::Text;
    const bool isBool = c.type == IniType::Bool;
    EXPECT_EQ(iniReadInt("g", c.key, kIntDefault), isInt ? c.intValue : kIntDefault);
    EXPECT_FLOAT_EQ(iniReadFloat("g", c.key, kFloatDefault), isFloat ? c.floatValue : kFloatDefault);
    EXPECT_EQ(iniReadText("g", c.key, kTextDefault), isText ? c.text : kTextDefault);
    // One bool read could not tell a refusal from a stored value equal to the default. With both
    // defaults, a real "off" gives false twice, while an entry of another type gives false and
    // then true.
    EXPECT_EQ(iniReadBool("g", c.key, false), isBool ? c.flag : false);
    EXPECT_EQ(iniReadBool("g", c.key, true), isBool ? c.flag : true);
}

// The rows pin how the spelling of a value selects its type. Quotes force text, even around 20 or
// Yes, and unquoted text loses its inner spaces, so My Game reads as MyGame. Integers must fit an
// int: 2147483648 is one above INT_MAX and stays text, while -2147483648 and the zero-padded
// -0000000007 are ints. A decimal point makes a number a float, with 60 nines overflowing to
// infinity and 1e-61 underflowing to 0. Columns of the other types are never compared, so they
// hold 0, "" or false.
const std::vector<ReadCase> kReadCases = {
    {"Example1", "width = 20", "width", IniType::Int, 20, 0, "", false},
    {"Example2", "width = 20.0", "width", IniType::Float, 0, 20.0f, "", false},
    {"Example3", "width = \"20\"", "width", IniType::Text, 0, 0, "20", false},
    {"Example4", "music = forest.ogg", "music", IniType::Text, 0, 0, "forest.ogg", false},
    {"Example5", "font_color = 0xffffff", "font_color", IniType::Text, 0, 0, "0xffffff", false},
    {"Example6", "exit_yes = Yes", "exit_yes", IniType::Bool, 0, 0, "", true},
    {"Example7", "exit_yes = \"Yes\"", "exit_yes", IniType::Text, 0, 0, "Yes", false},
    {"Example8", "game_name = My Game", "game_name", IniType::Text, 0, 0, "MyGame", false},
    {"Example9", "game_name = \"My Game\"", "game_name", IniType::Text, 0, 0, "My Game", false},
    {"Example10", "name = \"a \\\"quoted\\\" word\"", "name", IniType::Text, 0, 0,
     "a \"quoted\" word", false},
    {"Example11", "volume = 80 # loud", "volume", IniType::Int, 80, 0, "", false},
    {"Example12", "title = \"A # B\" ; note", "title", IniType::Text, 0, 0, "A # B", false},
    {"EmptyValue", "width=", "width", IniType::Text, 0, 0, "", false},
    {"TenDigitsTooBig", "n=2147483648", "n", IniType::Text, 0, 0, "2147483648", false},
    {"ElevenDigits", "n=12345678901", "n", IniType::Text, 0, 0, "12345678901", false},
    {"IntMin", "n=-2147483648", "n", IniType::Int, INT_MIN, 0, "", false},
    {"MinusTenDigits", "n=-0000000007", "n", IniType::Int, -7, 0, "", false},
    {"LeadingZeros", "n=0020", "n", IniType::Int, 20, 0, "", false},
    {"BoolOn", "b=ON", "b", IniType::Bool, 0, 0, "", true},
    {"BoolOff", "b=off", "b", IniType::Bool, 0, 0, "", false},
    {"BoolNo", "b=NO", "b", IniType::Bool, 0, 0, "", false},
    {"YesWithPointInComment", "b = yes # 1.5", "b", IniType::Text, 0, 0, "yes", false},
    {"FloatLeadingPoint", "f=.5", "f", IniType::Float, 0, 0.5f, "", false},
    {"FloatTrailingPoint", "f=-5.", "f", IniType::Float, 0, -5.0f, "", false},
    {"FloatTenth", "f=0.1", "f", IniType::Float, 0, 0.1f, "", false},
    {"FloatHuge", "f=" + std::string(60, '9') + ".0", "f", IniType::Float, 0, HUGE_VALF, "", false},
    {"FloatTiny", "f=0." + std::string(60, '0') + "1", "f", IniType::Float, 0, 0.0f, "", false},
};

// The lambda puts the case name into the test name, as in
// Lines/IniReadTest.ReadsOnlyItsOwnType/Example1, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Lines, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Opening a path that does not exist still counts as open, with an empty document behind it.
TEST_F(IniLayerTest, MissingKeyGroupOrFileGivesDefaults) {
    iniOpen(pathOf("absent.ini"));
    EXPECT_TRUE(iniIsOpen());
    EXPECT_EQ(iniReadInt("g", "k", 7), 7);
    EXPECT_EQ(iniReadText("g", "k", "x"), "x");
    // The close must come before the next iniOpen, because an open while another file is current
    // is ignored.
    iniClose();
    EXPECT_FALSE(fs::exists(pathOf("absent.ini"))) << "a file that was only read is not written";

    iniOpen(writeFile("some.ini", "[g]\nk=1\n"));
    EXPECT_EQ(iniReadInt("g", "other", 7), 7);
    EXPECT_EQ(iniReadInt("h", "k", 7), 7);
}

// Both groups hold the key x with different values, so a lookup that used the wrong group would
// show as 2 in place of 1. The failed lookup between the reads must not disturb the ones after it.
TEST_F(IniLayerTest, MissingGroupKeepsTheCachedGroup) {
    iniOpen(writeFile("groups.ini", "[a]\nx=1\n[b]\nx=2\n"));
    EXPECT_EQ(iniReadInt("a", "x", 0), 1);
    EXPECT_EQ(iniReadInt("missing", "x", 0), 0);
    EXPECT_EQ(iniReadInt("a", "x", 0), 1);
    EXPECT_EQ(iniReadInt("b", "x", 0), 2);
    EXPECT_EQ(iniReadInt("a", "x", 0), 1);
}

// Keys above the first group header belong to the group with the empty name. The last read returns
// to it after another group was used.
TEST_F(IniLayerTest, EmptyGroupNameReadsTheLeadingSection) {
    iniOpen(writeFile("lead.ini", "top=1\n[g]\nk=2\n"));
    EXPECT_EQ(iniReadInt("", "top", 0), 1);
    EXPECT_EQ(iniReadInt("g", "k", 0), 2);
    EXPECT_EQ(iniReadInt("", "top", 0), 1);
}

// Writes without an open file are dropped, not kept for later: the reads give 5 and "d", not the 1
// and "x" just written. Closing with nothing open is allowed.
TEST_F(IniLayerTest, NothingHappensWhileNoFileIsOpen) {
    EXPECT_FALSE(iniIsOpen());
    iniWriteInt("g", "k", 1);
    iniWriteText("g", "t", "x");
    EXPECT_EQ(iniReadInt("g", "k", 5), 5);
    EXPECT_EQ(iniReadText("g", "t", "d"), "d");
    EXPECT_FLOAT_EQ(iniReadFloat("g", "f", 2.5f), 2.5f);
    EXPECT_TRUE(iniReadBool("g", "b", true));
    iniClose();
    EXPECT_FALSE(iniIsOpen());
}

TEST_F(IniLayerTest, SecondOpenKeepsTheFirstFileCurrent) {
    const std::string first = writeFile("first.ini", "[g]\nk=1\n");
    const std::string second = writeFile("second.ini", "[g]\nk=2\n");
    iniOpen(first);
    iniOpen(second);
    EXPECT_EQ(iniReadInt("g", "k", 0), 1);
    // The value 3 occurs in neither file, so the contents after the close show which file took the
    // write. One close is enough despite two opens, as opens are not counted.
    iniWriteInt("g", "k", 3);
    iniClose();
    EXPECT_FALSE(iniIsOpen());
    EXPECT_EQ(readFile(first), "[g]\nk=3\n");
    EXPECT_EQ(readFile(second), "[g]\nk=2\n");
}

TEST_F(IniLayerTest, OpenWriteCloseCreatesTheFile) {
    const std::string path = pathOf("save.ini");
    iniOpen(path);
    iniWriteText("general", "zone", "forest");
    iniWriteInt("general", "herox", 4);
    iniWriteInt("inventory", "item0", 12);
    iniWriteInt("general", "hero_dir", 1);
    iniClose();
    // The saved order does not follow the order of the writes. The ints come before the text zone,
    // and hero_dir precedes herox because '_' sorts before 'x'.
    EXPECT_EQ(readFile(path), "[general]\nhero_dir=1\nherox=4\nzone=\"forest\"\n[inventory]\nitem0=12\n");

    // Opening again makes these reads come from the saved bytes, not from the document that was
    // written.
    iniOpen(path);
    EXPECT_EQ(iniReadText("general", "zone", ""), "forest");
    EXPECT_EQ(iniReadInt("general", "herox", 0), 4);
    EXPECT_EQ(iniReadInt("inventory", "item0", 0), 12);
}

TEST_F(IniLayerTest, WritesStoreValuesAsText) {
    const std::string path = pathOf("values.ini");
    iniOpen(path);
    iniWriteInt("g", "negative", -7);
    iniWriteInt("g", "min", INT_MIN);
    // Floats are saved with six decimals. 1.5 and -0.25 have exact binary forms, so the text
    // expected below has no rounding in it.
    iniWriteFloat("g", "half", 1.5f);
    iniWriteFloat("g", "quarter", -0.25f);
    iniWriteBool("g", "on", true);
    iniWriteBool("g", "off", false);
    iniWriteText("g", "name", "a \"quoted\" word");
    iniWriteText("g", "empty", "");
    EXPECT_EQ(iniReadInt("g", "negative", 0), -7);
    EXPECT_FLOAT_EQ(iniReadFloat("g", "half", 0.0f), 1.5f);
    EXPECT_TRUE(iniReadBool("g", "on", false));
    EXPECT_EQ(iniReadText("g", "name", ""), "a \"quoted\" word");
    iniClose();
    // Within a group the entries are saved as bools, ints, floats and then texts, each sorted by
    // key. Texts are always quoted, with inner quotes escaped, so an empty text becomes "" and not
    // a bare key.
    EXPECT_EQ(readFile(path),
              "[g]\noff=false\non=true\nmin=-2147483648\nnegative=-7\nhalf=1.500000\n"
              "quarter=-0.250000\nempty=\"\"\nname=\"a \\\"quoted\\\" word\"\n");
}

// Groups and keys sort by character code, not by alphabet or number: "B" comes before "a", and
// item10 before item2 because '1' is less than '2'. Type outranks key, so in [b] the ints m and z
// precede the text a.
TEST_F(IniLayerTest, SavedLayoutOrdersTypesGroupsAndKeys) {
    const std::string path = pathOf("order.ini");
    iniOpen(path);
    iniWriteInt("b", "z", 1);
    iniWriteText("b", "a", "t");
    iniWriteInt("b", "m", 2);
    iniWriteInt("a", "item2", 2);
    iniWriteInt("a", "item10", 10);
    iniWriteInt("B", "k", 0);
    iniClose();
    EXPECT_EQ(readFile(path), "[B]\nk=0\n[a]\nitem10=10\nitem2=2\n[b]\nm=2\nz=1\na=\"t\"\n");
}

TEST_F(IniLayerTest, QuotedTextIsSavedCompacted) {
    const std::string path = writeFile("quoted.ini", "[g]\nname = \"a \\\"quoted\\\" word\"\n");
    iniOpen(path);
    iniWriteInt("g", "z", 1);  // any change makes the close save the file
    iniClose();
    EXPECT_EQ(readFile(path), "[g]\nz=1\nname=\"a \\\"quoted\\\" word\"\n");
}

// A file and something done to it that must leave it untouched on close.
struct UntouchedCase {
    std::string name;
    std::string content;
    // Needs no handle to the file, since the layer acts on its one current file. It runs between
    // the open and the close.
    std::function<void()> action;
};

// A write counts as a change only if the value differs, not its spelling: 5 equals 005, and true
// equals YES. Otherwise the close would save the file again and drop its comments and spacing.
TEST_F(IniLayerTest, FilesWithoutChangesAreNotRewritten) {
    const std::vector<UntouchedCase> cases = {
        {"same int", "# settings\n[g]\n  n   =  5   ; five\n\n", [] { iniWriteInt("g", "n", 5); }},
        {"same int with zeros", "[g]\nn = 005\n", [] { iniWriteInt("g", "n", 5); }},
        {"same bool", "[g]\nb = YES\n", [] { iniWriteBool("g", "b", true); }},
        {"same float", "[g]\nf = 20.0 // x\n", [] { iniWriteFloat("g", "f", 20.0f); }},
        {"same text", "[g]\nt = \"My Game\"\n", [] { iniWriteText("g", "t", "My Game"); }},
        {"only reads", "/* c */\n[g]\nn=1\nt=x\nf=1.5\nb=on\n[broken\n",
         [] {
             iniReadInt("g", "n", 0);
             iniReadText("g", "t", "");
             iniReadFloat("g", "f", 0.0f);
             iniReadBool("g", "b", false);
             iniReadInt("missing", "n", 0);
             // Reading the int n as text is refused, and like the missing group above it and the
             // broken line in the file, it must not mark the document changed.
             iniReadText("g", "n", "");
         }},
    };
    for (const UntouchedCase& c : cases) {
        const std::string path = writeFile("untouched.ini", c.content);
        // The stamp is set back after the file is written and before it is opened, so any later
        // write by the layer moves it.
        const fs::file_time_type aged = ageFile(path);
        iniOpen(path);
        c.action();
        iniClose();
        EXPECT_EQ(readFile(path), c.content) << c.name;
        // The content check alone would miss a rewrite that produced the same bytes; the time
        // check catches it.
        EXPECT_EQ(fs::last_write_time(path), aged) << c.name;
    }
}

// A save writes out only groups and entries, so one changed value costs the file all its comments,
// both on their own line and after a value.
TEST_F(IniLayerTest, ChangedValueIsSavedWithoutComments) {
    const std::string path = writeFile("changed.ini", "# c\n[g]\nn = 5 # five\n");
    iniOpen(path);
    iniWriteInt("g", "n", 6);
    iniClose();
    EXPECT_EQ(readFile(path), "[g]\nn=6\n");
}

// A write of another type neither converts nor replaces the entry, yet it marks the document
// changed. The save shows in the lost "# five" and the lost spaces around "=".
TEST_F(IniLayerTest, WriteOfAnotherTypeKeepsTheEntryButSaves) {
    const std::string path = writeFile("types.ini", "[g]\nn = 5 # five\nt = \"x\"\n");
    ageFile(path);
    iniOpen(path);
    iniWriteText("g", "n", "text");
    iniWriteInt("g", "t", 3);
    EXPECT_EQ(iniReadInt("g", "n", 0), 5);
    EXPECT_EQ(iniReadText("g", "n", "d"), "d");
    EXPECT_EQ(iniReadText("g", "t", ""), "x");
    iniClose();
    EXPECT_EQ(readFile(path), "[g]\nn=5\nt=\"x\"\n");
}

TEST_F(IniLayerTest, CrLfFileReadsLikeLfFile) {
    const std::string body = "# c\n[general]\nwidth = 20\nname = \"My Game\"\nspeed = 1.5 ; x\nsound = on\n";
    std::string crlf;
    // Both branches must be strings for the conditional to have one type. Each "\n" becomes
    // "\r\n", and other characters are copied as they are.
    for (const char c : body) crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
    for (const std::string& content : {body, crlf}) {
        iniOpen(writeFile("lines.ini", content));
        // A "\r" left on a value would show here, since 20 must still be an int and on, at the end
        // of its line, still a bool.
        EXPECT_EQ(iniReadInt("general", "width", 0), 20);
        EXPECT_EQ(iniReadText("general", "name", ""), "My Game");
        EXPECT_FLOAT_EQ(iniReadFloat("general", "speed", 0.0f), 1.5f);
        EXPECT_TRUE(iniReadBool("general", "sound", false));
        iniClose();
    }
}

// The parent directories do not exist, so the open finds no file and the save cannot create one.
// Neither step calls the reporter, and the close still leaves no file open.
TEST_F(IniLayerTest, UnwritablePathWritesAndReportsNothing) {
    int reports = 0;
    iniSetReporter([&reports](const std::string&) { ++reports; });
    const std::string path = pathOf("no/such/dir/x.ini");
    iniOpen(path);
    iniWriteInt("g", "k", 1);
    iniClose();
    EXPECT_FALSE(iniIsOpen());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(reports, 0);
}

TEST_F(IniLayerTest, DirectoryPathGivesEmptyDocument) {
    iniOpen(dir_.path());
    EXPECT_TRUE(iniIsOpen());
    EXPECT_EQ(iniReadInt("g", "k", 3), 3);
    // This change makes the close attempt a save onto the directory path, which must leave the
    // directory in place.
    iniWriteInt("g", "k", 1);
    iniClose();
    EXPECT_TRUE(fs::is_directory(dir_.path()));
}

TEST_F(IniLayerTest, ReporterHearsOfBrokenGroupLines) {
    std::vector<std::string> reports;
    // The reporter is installed before the open so that a report made while loading is caught.
    iniSetReporter([&reports](const std::string& message) { reports.push_back(message); });
    const std::string path = writeFile("broken.ini", "[g]\nk=1\n[broken\nm=2\n");
    iniOpen(path);
    // The broken header does not end the current group, so m=2 after it still lands in [g].
    EXPECT_EQ(iniReadInt("g", "m", 0), 2);
    // A fatal check, because reports[0] below would be out of range on an empty vector.
    ASSERT_EQ(reports.size(), 1u);
    // Lines count from 1, so "[g]" is 1, "k=1" is 2 and "[broken" is 3. The message ends with the
    // raw line after a line break.
    EXPECT_EQ(reports[0], "Found error in line 3 of file \"" + path +
                              "\", error: couldn't classify this line: \n[broken");
}

TEST_F(IniLayerTest, CloseDropsTheDocument) {
    const std::string path = pathOf("dropped.ini");
    iniOpen(path);
    iniWriteInt("g", "k", 1);
    iniClose();
    // The second path does not exist, so a 1 here could only be left over from the first document.
    iniOpen(pathOf("other.ini"));
    EXPECT_EQ(iniReadInt("g", "k", 0), 0);
}

// The 100000-character group name and value go through both a save and a fresh load, so a length
// limit on either side would show.
TEST_F(IniLayerTest, LongNamesAndValuesWork) {
    const std::string group(100000, 'g');
    const std::string value(100000, 'v');
    const std::string path = pathOf("long.ini");
    iniOpen(path);
    iniWriteText(group, "key", value);
    iniClose();
    iniOpen(path);
    EXPECT_EQ(iniReadText(group, "key", ""), value);
}

TEST_F(IniLayerTest, FloatsIgnoreTheNumericLocale) {
    const char* found = nullptr;
    // Locale names differ between systems, so several spellings are tried. A failed setlocale
    // returns null and leaves the locale unchanged.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
        found = std::setlocale(LC_NUMERIC, name);
        if (found != nullptr) break;
    }
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string path = writeFile("locale.ini", "[g]\nf=1.5\n");
    iniOpen(path);
    // The results are gathered while the comma locale is active and checked after it is reset. A
    // locale-aware parse of "1.5" would stop at the point and give 1.
    const float read = iniReadFloat("g", "f", 0.0f);
    iniWriteFloat("g", "w", 2.5f);
    iniClose();
    // The locale belongs to the whole process, so it must be put back or later tests would run
    // with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_FLOAT_EQ(read, 1.5f);
    // The loaded f keeps its spelling 1.5, while the newly written w gets six decimals.
    EXPECT_EQ(readFile(path), "[g]\nf=1.5\nw=2.500000\n");
}

}  // namespace
