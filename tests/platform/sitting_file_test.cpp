// The recording file: broken recordings refused with their file and line, a
// recording cut short read as far as it goes, every line written read back
// the same, and a million events read quickly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "sitting_file.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;

// A header of a recording of `version`, then `body`.
std::string withHeader(const std::string& body, int version = kRecordingVersion) {
    return "quon-player recording " + std::to_string(version) +
           "\ngame mossbrook\narguments -game mossbrook -nocontinue\nseed 4242\nclock 1234\n" + body;
}

// A version-1 recording's header, then `body`.
std::string withVersion1Header(const std::string& body) { return withHeader(body, 1); }

// The check of frame `frame`: a CRC (version 1) or a state and picture (version 2).
RecordedScreen screenOf(int frame, Uint32 crc, std::uint64_t state = 0, const std::string& picture = "") {
    // A version fills in just its own fields: the CRC stays 0 in a version-2 check, the state 0
    // and the picture empty in a version-1 one. The round trip below compares all of them, so the
    // unused ones must come back as these defaults.
    RecordedScreen screen;
    screen.frame = frame;
    screen.crc = crc;
    screen.state = state;
    screen.picture = picture;
    return screen;
}

// One broken recording and the message it must give. The name becomes part of the test's name, so
// it may hold only letters and digits and must not appear twice in the table.
struct BrokenCase {
    const char* name;
    // A std::string rather than a C string, because some cases have zero bytes in the middle of
    // the text; their literals carry the s suffix so that nothing after the zero is lost.
    std::string text;
    std::string error;  // the whole message after "rec.txt:"
};

class BrokenRecordings : public ::testing::TestWithParam<BrokenCase> {};

// A refused recording gives no partial result, and the message is compared whole, so rewording an
// error in the parser means changing its row in the table as well.
TEST_P(BrokenRecordings, AreRefusedWithFileAndLine) {
    const RecordingResult result = parseRecording(GetParam().text, "rec.txt");
    EXPECT_FALSE(result.recording);
    EXPECT_EQ(result.error, "rec.txt:" + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenRecordings,
    ::testing::Values(
        BrokenCase{"Empty", "", "1: error: the recording is empty"},
        BrokenCase{"NotARecording", "hello\n",
                   "1: error: not a quon-player recording: the first line must be \"quon-player recording 2\""},
        BrokenCase{"VersionZero", "quon-player recording 0\n",
                   "1: error: not a quon-player recording: the first line must be \"quon-player recording 2\""},
        BrokenCase{"FutureVersion", "quon-player recording 7\ngame x\n",
                   "1: error: recording version 7 is newer than this player's 2"},
        BrokenCase{"Png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
                   "1: error: not a quon-player recording: the first line must be \"quon-player recording 2\""},
        BrokenCase{"NulByte", withHeader("0.0 key down 13 0 13\n0.1 key\0up 13 0\n"s),
                   "7: error: binary data (byte 0x00): not a text recording"},
        BrokenCase{"ControlByte", withHeader("0.0 key down 13 0 13\x01\n0.1 quit\n"),
                   "6: error: binary data (byte 0x01): not a text recording"},
        BrokenCase{"OutOfOrder", withHeader("5.0 key down 13 0 13\n5.2 key up 13 0\n5.1 quit\n"),
                   "8: error: events out of order: 5.1 comes after 5.2"},
        BrokenCase{"OutOfOrderAfterScreen", withVersion1Header("30 screen 1a2b3c4d\n30.4 quit\n"),
                   "7: error: events out of order: 30.4 comes after 30"},
        BrokenCase{"ScreensBackwards", withVersion1Header("60 screen 1\n30 screen 2\n"),
                   "7: error: events out of order: 30 comes after 60"},
        BrokenCase{"ChecksBackwards", withHeader("60 check 1 888 4x4 -\n30 check 2 888 4x4 -\n"),
                   "7: error: events out of order: 30 comes after 60"},
        BrokenCase{"ScreenInVersion2", withHeader("30 screen 1a2b3c4d\n"),
                   "6: error: a line stamped with a frame alone must be \"check STATE DEPTH SIZE DATA\""},
        BrokenCase{"CheckInVersion1", withVersion1Header("30 check 1 888 4x4 -\n"),
                   "6: error: a line stamped with a frame alone must be \"screen CRC\""},
        BrokenCase{"CheckWithoutPicture", withHeader("30 check 1a2b3c4d\n"),
                   "6: error: a line stamped with a frame alone must be \"check STATE DEPTH SIZE DATA\""},
        BrokenCase{"LongState", withHeader("30 check 11112222333344445 888 4x4 -\n"),
                   "6: error: a frame's state has 1 to 16 hexadecimal digits"},
        BrokenCase{"StateNotHex", withHeader("30 check 12g4 888 4x4 -\n"),
                   "6: error: a frame's state has 1 to 16 hexadecimal digits"},
        BrokenCase{"DepthOfNineBits", withHeader("30 check 1 898 4x4 -\n"),
                   "6: error: a picture's depth is \"palette\" or three bit counts from 1 to 8, such as 888"},
        BrokenCase{"DepthOfTwoChannels", withHeader("30 check 1 88 4x4 -\n"),
                   "6: error: a picture's depth is \"palette\" or three bit counts from 1 to 8, such as 888"},
        BrokenCase{"SizeOfNoHeight", withHeader("30 check 1 888 320x -\n"),
                   "6: error: a picture's size is WIDTHxHEIGHT, each from 1 to 8192"},
        BrokenCase{"SizeZero", withHeader("30 check 1 888 0x240 -\n"),
                   "6: error: a picture's size is WIDTHxHEIGHT, each from 1 to 8192"},
        BrokenCase{"SizeTooLarge", withHeader("30 check 1 888 8193x240 -\n"),
                   "6: error: a picture's size is WIDTHxHEIGHT, each from 1 to 8192"},
        BrokenCase{"DataNotBase64", withHeader("30 check 1 888 4x4 ab!d\n"),
                   "6: error: a picture's data is \"-\" or base64"},
        BrokenCase{"DataCutShort", withHeader("30 check 1 888 4x4 abcde\n0.0 quit\n"),
                   "6: error: a picture's data is \"-\" or base64"},
        BrokenCase{"UnknownItem", withHeader("jump 3\n"), "6: error: unknown item \"jump\""},
        BrokenCase{"UnknownEvent", withHeader("1.0 mouse 3 4\n"), "6: error: unknown event \"mouse\""},
        BrokenCase{"MissingWords", withHeader("1.0 key down 13 0\n"), "6: error: unknown event \"key\""},
        BrokenCase{"NoItem", withHeader("1.0\n"), "6: error: a stamp without an item"},
        BrokenCase{"HugeFrame", withHeader("99999999999.0 quit\n"),
                   "6: error: frame \"99999999999\" is not a number from 0 to 2147483647"},
        BrokenCase{"FrameJustTooLarge", withHeader("2147483648.0 quit\n"),
                   "6: error: frame \"2147483648\" is not a number from 0 to 2147483647"},
        BrokenCase{"NegativePoint", withHeader("1.-1 quit\n"),
                   "6: error: read point \"-1\" is not a number from 0 to 2147483647"},
        BrokenCase{"HugeKey", withHeader("1.0 key down 99999 0 0\n"),
                   "6: error: key \"99999\" is not a number from 0 to 322"},
        BrokenCase{"HugeUnicode", withHeader("1.0 key down 13 0 65536\n"),
                   "6: error: unicode \"65536\" is not a number from 0 to 65535"},
        BrokenCase{"AxisBeyondSint16", withHeader("1.0 axis 0 1 -32769\n"),
                   "6: error: axis value \"-32769\" is not a number from -32768 to 32767"},
        BrokenCase{"HatBeyondUint8", withHeader("1.0 hat 0 0 256\n"),
                   "6: error: hat value \"256\" is not a number from 0 to 255"},
        BrokenCase{"JoystickBeyondUint8", withHeader("1.0 button down 300 1\n"),
                   "6: error: joystick \"300\" is not a number from 0 to 255"},
        BrokenCase{"WaitBeyondUint32", withHeader("1.0 wait 4294967296\n"),
                   "6: error: wait \"4294967296\" is not a number from 0 to 4294967295"},
        BrokenCase{"WaitWithSign", withHeader("1.0 wait +5\n"),
                   "6: error: wait \"+5\" is not a number from 0 to 4294967295"},
        BrokenCase{"TwentyDigits", withHeader("1.0 wait 00000000000000000000001\n"),
                   "6: error: wait \"00000000000000000000001\" is not a number from 0 to 4294967295"},
        BrokenCase{"LongCrc", withVersion1Header("30 screen 123456789\n"),
                   "6: error: a screen CRC has 1 to 8 hexadecimal digits"},
        BrokenCase{"NegativeSeed",
                   "quon-player recording 1\ngame g\narguments\nseed -1\n",
                   "4: error: seed \"-1\" is not a number from 0 to 4294967295"},
        BrokenCase{"NoSeed", "quon-player recording 1\ngame g\narguments\nclock 3\n0.0 quit\n",
                   "5: error: the recording has no \"seed\" line"},
        BrokenCase{"HeaderOnlyCutShort", "quon-player recording 1\ngame g\n", "2: error: the recording has no \"arguments\" line"},
        BrokenCase{"GameTwice", withHeader("game other\n"), "6: error: \"game\" is given twice"},
        BrokenCase{"SeedAfterAFile", withHeader("start-file save.ini x\nseed 3\n"),
                   "7: error: \"seed\" must come before the first start-file line and event"},
        BrokenCase{"SeedTwice", "quon-player recording 1\nseed 1\nseed 2\n", "3: error: \"seed\" is given twice"},
        BrokenCase{"StartFileLate", withHeader("0.0 quit\nstart-file save.ini x\n"),
                   "7: error: \"start-file\" after the first event"},
        BrokenCase{"EndFileEarly", withHeader("end-file save.ini x\n"), "6: error: \"end-file\" before the \"end\" line"},
        BrokenCase{"EventAfterEnd", withHeader("end 3 quit\n4.0 quit\n"),
                   "7: error: nothing but \"end-file\" lines may follow the \"end\" line"},
        BrokenCase{"EndTwice", withHeader("end 3 quit\nend 3 quit\n"), "7: error: \"end\" is given twice"},
        BrokenCase{"EndBeforeLastEvent", withHeader("9.0 quit\nend 3 quit\n"),
                   "7: error: the end comes before the last event"},
        BrokenCase{"EndOfNoKind", withHeader("end 3 vanished\n"),
                   "6: error: \"end\" needs FRAME quit, FRAME exit or FRAME execl COMMAND"},
        BrokenCase{"BrokenEscape", withHeader("start-file save.ini a\\qb\n"), "6: error: broken escape in the file"},
        BrokenCase{"CutEscape", withHeader("start-file save.ini a\\x4\nend 0 exit\n"), "6: error: broken escape in the file"},
        BrokenCase{"FileOutsideTheFolder", withHeader("start-file ../x a\n"), "6: error: a file line names no plain file"},
        BrokenCase{"FileWithoutContent", withHeader("start-file save.ini\n"), "6: error: a file line needs NAME CONTENT"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(RecordingFile, ACutShortRecordingIsReadAsFarAsItGoes) {
    // The recorder was stopped in the middle of a line: that line is left out.
    for (const std::string& text : {withVersion1Header("0.0 key down 13 0 13\n30 screen ab\n31.0 key do"),
                                    withHeader("0.0 key down 13 0 13\n30 check ab 888 4x4 -\n60 check 1 888 4x4 eJ")}) {
        // Neither text ends in a newline, which is how the unfinished line is known. The first
        // loses "31.0 key do" and the second its check of frame 60, whose two base64 characters
        // would be an error in a finished line. One event and one check remain of each, kept in
        // separate lists.
        const RecordingResult result = parseRecording(text, "r");
        ASSERT_TRUE(result.recording) << result.error;
        EXPECT_EQ(result.recording->items.size(), 1u);
        EXPECT_EQ(result.recording->screens.size(), 1u);
        // A missing "end" line is no error; the reader of the result learns from the empty end
        // that the recording stopped early.
        EXPECT_FALSE(result.recording->end);
    }
}

TEST(RecordingFile, CommentsBlankLinesAndCarriageReturnsAreAllowed) {
    // Bytes above 0x7f pass in a comment, here a two-byte UTF-8 letter, although control bytes are
    // refused as binary data. The carriage return must also be taken off "end 0 quit", or the kind
    // of end would not be recognised.
    const RecordingResult good =
        parseRecording(withHeader("# the first key \xc3\xa9\r\n\r\n \t \n0.0 quit\r\nend 0 quit\r\n"), "r");
    ASSERT_TRUE(good.recording) << good.error;
    EXPECT_EQ(good.recording->items.size(), 1u);
    ASSERT_TRUE(good.recording->end);
    EXPECT_EQ(good.recording->end->kind, EndKind::Quit);
}

TEST(RecordingFile, UnreadableFilesAreNamed) {
    ScratchDir dir;
    EXPECT_EQ(readRecordingFile(dir.at("none.txt")).error, dir.at("none.txt") + ":1: error: cannot read the recording: missing");
    // A folder can be named but not read as a file. Just the common part of the message is
    // checked, not the reason that follows it.
    EXPECT_NE(readRecordingFile(dir.path()).error.find("cannot read the recording"), std::string::npos);
    const std::string big = dir.write("big.txt", "quon-player recording 1\n");
    // truncate lengthens the file to one byte over the limit without writing any data, so on most
    // file systems the test needs next to no disk space.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kMaxRecordingBytes) + 1), 0);
    EXPECT_EQ(readRecordingFile(big).error, big + ":1: error: the recording is larger than 256 MiB");
}

TEST(RecordingFile, EscapingKeepsEveryByte) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap to 0 after 255 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    // With word set, spaces are escaped too, so that the result stays one word in a line whose
    // parts are separated by spaces.
    for (const bool word : {false, true}) {
        const std::string escaped = escapeText(all, word);
        for (const char c : escaped) {
            // char may be signed, and a byte such as 0xff would then compare as a negative number;
            // the cast gives its real value for both bounds.
            EXPECT_GE(static_cast<unsigned char>(c), 0x20);
            EXPECT_LT(static_cast<unsigned char>(c), 0x7f);
            if (word) {
                EXPECT_NE(c, ' ');
            }
        }
        EXPECT_EQ(unescapeText(escaped), all);
    }
    // Called without the second argument, the space stays as it is. Backslash, newline, tab and
    // carriage return have short forms, and other bytes outside printable ASCII become \x with two
    // lowercase digits.
    EXPECT_EQ(escapeText("a b\\c\n\t\r\x7f\xc3\xa9"), "a b\\\\c\\n\\t\\r\\x7f\\xc3\\xa9");
    // A backslash at the end, \x with no digit or just one, a digit that is not hexadecimal, and
    // an unknown letter: each must give no result rather than a guess.
    for (const char* broken : {"\\", "\\x", "\\x4", "\\xg0", "\\q"}) EXPECT_FALSE(unescapeText(broken)) << broken;
}

// A recording of `version` with every kind of line and awkward values.
Recording everyKind(int version) {
    Recording r;
    r.version = version;
    r.game = "my game";
    // The empty argument must not vanish, and the one with a space must not fall apart into two.
    // The last is a backslash and the letter n, two characters that must not come back as a
    // newline.
    r.arguments = {"-game", "my game", "", "-nocontinue", "\\n"};
    r.seed = 4294967295u;
    r.clock = 0;
    // The second content starts with a zero byte, so its length is given; without it the string
    // would be empty.
    r.startFiles = {{"save.ini", "[general]\nzone=\"a b\"\n"}, {"odd name.map", std::string("\0\x01\xff", 3)}};
    const ItemKind kinds[] = {ItemKind::KeyDown,    ItemKind::KeyUp,    ItemKind::Axis, ItemKind::Hat,
                              ItemKind::ButtonDown, ItemKind::ButtonUp, ItemKind::Wait, ItemKind::Quit};
    int frame = 0;
    for (const ItemKind kind : kinds) {
        RecordedItem item;
        // Frames go up by 13 from 0 to 91, so the stamps are 0.0, 13.1, 26.2, 39.0 and so on to
        // 91.1. They must keep rising, or the parser would refuse the written text.
        item.stamp = Stamp{frame, frame % 3};
        item.kind = kind;
        // SDLK_LAST - 1 is the highest key the parser takes, and 0xffff is the highest unicode
        // value; the items below go to the ends of other ranges in the same way.
        if (kind == ItemKind::KeyDown) item = RecordedItem{item.stamp, kind, SDLK_LAST - 1, 0xffff, 0xffff, 0};
        if (kind == ItemKind::KeyUp) item = RecordedItem{item.stamp, kind, 13, 64, 0, 0};
        if (kind == ItemKind::Axis) item = RecordedItem{item.stamp, kind, 255, 1, -32768, 0};
        if (kind == ItemKind::Hat) item = RecordedItem{item.stamp, kind, 1, 0, 12, 0};
        if (kind == ItemKind::ButtonDown || kind == ItemKind::ButtonUp) item = RecordedItem{item.stamp, kind, 0, 255, 0, 0};
        if (kind == ItemKind::Wait) item.ms = 4294967295u;
        r.items.push_back(item);
        frame += 13;
    }
    // Events and checks are separate lists but share one text in order of time. The checks of
    // frames 30 and 60 fall between events, and the one of frame 91 must be written after the
    // event stamped 91.1, since a frame alone closes its frame.
    if (version == 1) {
        r.screens = {screenOf(30, 0x1a2b3c4d), screenOf(60, 0), screenOf(91, 0xffffffff)};
    } else {
        // These cover a state of all 16 digits and one of zero, a palette picture, a picture
        // without data written as "-", and the largest size allowed.
        r.screens = {screenOf(30, 0, 0xffffffffffffffffull, "888 320x240 eJwDAAAAAAE="),
                     screenOf(60, 0, 0, "palette 1x1 -"), screenOf(91, 0, 0x1a2b, "123 8192x8192 AAAA")};
    }
    // The frame is the largest one allowed, and the command holds quotes and a tab, so it has to
    // go through the escaping to stay on its line.
    r.end = RecordedEnd{2147483647, EndKind::Execl, "quon-player -game \"mossbrook\"\tx"};
    r.endFiles = {{"save.ini", ""}, {"zone1.map", "1,1\n"}};
    return r;
}

class RecordingOfVersion : public ::testing::TestWithParam<int> {};

TEST_P(RecordingOfVersion, WhatIsWrittenIsReadBackTheSame) {
    const Recording written = everyKind(GetParam());
    const RecordingResult result = parseRecording(recordingText(written), "r");
    // The recording is optional, so the test stops here on a parse error instead of reading
    // through an empty one.
    ASSERT_TRUE(result.recording) << result.error;
    const Recording& read = *result.recording;
    EXPECT_EQ(read.game, written.game);
    EXPECT_EQ(read.arguments, written.arguments);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.clock, written.clock);
    ASSERT_EQ(read.startFiles.size(), written.startFiles.size());
    for (size_t i = 0; i < read.startFiles.size(); ++i) {
        EXPECT_EQ(read.startFiles[i].name, written.startFiles[i].name);
        EXPECT_EQ(read.startFiles[i].content, written.startFiles[i].content);
    }
    // The sizes are asserted first because the loop counts by the read list and indexes both.
    ASSERT_EQ(read.items.size(), written.items.size());
    for (size_t i = 0; i < read.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(read.items[i].stamp == written.items[i].stamp);
        EXPECT_EQ(read.items[i].kind, written.items[i].kind);
        EXPECT_EQ(read.items[i].a, written.items[i].a);
        EXPECT_EQ(read.items[i].b, written.items[i].b);
        EXPECT_EQ(read.items[i].c, written.items[i].c);
        EXPECT_EQ(read.items[i].ms, written.items[i].ms);
    }
    ASSERT_EQ(read.screens.size(), written.screens.size());
    for (size_t i = 0; i < read.screens.size(); ++i) {
        EXPECT_EQ(read.screens[i].frame, written.screens[i].frame);
        EXPECT_EQ(read.screens[i].crc, written.screens[i].crc);
        EXPECT_EQ(read.screens[i].state, written.screens[i].state);
        EXPECT_EQ(read.screens[i].picture, written.screens[i].picture);
    }
    ASSERT_TRUE(read.end);
    EXPECT_EQ(read.end->frame, written.end->frame);
    EXPECT_EQ(read.end->kind, EndKind::Execl);
    EXPECT_EQ(read.end->command, written.end->command);
    ASSERT_EQ(read.endFiles.size(), 2u);
    EXPECT_EQ(read.endFiles[1].content, "1,1\n");
    EXPECT_EQ(read.version, GetParam());
    // Writing the parsed recording again must give the same text byte for byte. This also covers
    // what is not compared above, such as the names of the end files and the empty content of the
    // first one.
    EXPECT_EQ(recordingText(read), recordingText(written));
}

// Version 1 must still be written and read, so a change of the format has to pass for both kinds
// of check lines.
INSTANTIATE_TEST_SUITE_P(OneAndTwo, RecordingOfVersion, ::testing::Values(1, 2));

TEST(RecordingFile, TheLinesLookAsDocumented) {
    // For a key going down, the three numbers after the stamp are a, b and c; a key going up
    // leaves c out. Round trips alone would not notice a format changed in writer and reader
    // together, so these lines are spelled out, and old recordings depend on them.
    EXPECT_EQ(itemLine(RecordedItem{{0, 0}, ItemKind::KeyDown, 13, 0, 13, 0}), "0.0 key down 13 0 13\n");
    EXPECT_EQ(itemLine(RecordedItem{{0, 0}, ItemKind::KeyUp, 13, 0, 0, 0}), "0.0 key up 13 0\n");
    EXPECT_EQ(itemLine(RecordedItem{{5, 0}, ItemKind::Axis, 0, 1, -32768, 0}), "5.0 axis 0 1 -32768\n");
    EXPECT_EQ(itemLine(RecordedItem{{5, 0}, ItemKind::Hat, 0, 0, 1, 0}), "5.0 hat 0 0 1\n");
    EXPECT_EQ(itemLine(RecordedItem{{5, 0}, ItemKind::ButtonDown, 0, 2, 0, 0}), "5.0 button down 0 2\n");
    EXPECT_EQ(itemLine(RecordedItem{{5, 0}, ItemKind::ButtonUp, 0, 2, 0, 0}), "5.0 button up 0 2\n");
    EXPECT_EQ(itemLine(RecordedItem{{7, 1}, ItemKind::Wait, 0, 0, 0, 1250}), "7.1 wait 1250\n");
    EXPECT_EQ(itemLine(RecordedItem{{812, 0}, ItemKind::Quit, 0, 0, 0, 0}), "812.0 quit\n");
    EXPECT_EQ(screenLine(screenOf(30, 0x1a2b3c4d)), "30 screen 1a2b3c4d\n");
    EXPECT_EQ(checkLine(screenOf(30, 0, 0x1a2b3c4d5e6f7081ull, "565 320x240 eJwDAAAAAAE=")),
              "30 check 1a2b3c4d5e6f7081 565 320x240 eJwDAAAAAAE=\n");
    EXPECT_EQ(endLine(RecordedEnd{812, EndKind::Exit, ""}), "end 812 exit\n");
    EXPECT_EQ(endLine(RecordedEnd{812, EndKind::Execl, "quon-player -game mossbrook"}),
              "end 812 execl quon-player -game mossbrook\n");
    // The content's own newlines are escaped, so the last \n belongs to the file and the real
    // newline after it ends the line. The false chooses start-file instead of end-file.
    EXPECT_EQ(fileLine(SavedFile{"save.ini", "[general]\nherox=3\n"}, false), "start-file save.ini [general]\\nherox=3\\n\n");
    Recording header;
    header.game = "mossbrook";
    header.arguments = {"-game", "mossbrook", "-nocontinue"};
    header.seed = 4242;
    header.clock = 1234;
    // The header's version is not set here, so this also checks that a new Recording starts out
    // with kRecordingVersion, the default of withHeader.
    EXPECT_EQ(headerLines(header), withHeader(""));
}

// A million events are read whole. Reading is linear: a quadratic reader would
// run for hours and be stopped by the test's time limit, so no clock is read here
// (a wall-clock bound fails on a busy machine, whatever its margin).
TEST(RecordingFile, AMillionEventsAreRead) {
    std::string text = withHeader("");
    // The longest pair of lines below has 26 + 22 = 48 bytes, so 500000 pairs need at most 24
    // million. The text is thus built without being copied to a larger buffer, and it stays far
    // below the size limit for files.
    text.reserve(text.size() + 30'000'000);
    for (int frame = 1; frame <= 500'000; ++frame) {
        // The key goes down and up at the same stamp, which is allowed: events may share a stamp,
        // they may just not go back.
        text += std::to_string(frame) + ".0 key down 273 0 0\n";
        text += std::to_string(frame) + ".0 key up 273 0\n";
    }
    const RecordingResult result = parseRecording(text, "r");
    ASSERT_TRUE(result.recording) << result.error;
    ASSERT_EQ(result.recording->items.size(), 1'000'000u);
    // The last event's frame shows that the text was read to its end and in order, not merely that
    // the count is right.
    EXPECT_EQ(result.recording->items.back().stamp.frame, 500'000);
}

}  // namespace
