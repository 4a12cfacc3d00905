/*
 * Turns the text of a recording into a Recording and back. The Parser goes through the lines once,
 * moving from Header over Body to End and keeping the last stamp, so that a line is accepted only
 * where it belongs; a LineError thrown by any step ends the run with the file name and line
 * number, except for an unfinished last line. The writing functions make single lines, and
 * recordingText joins them into a whole recording. Both directions share one escaping, which keeps
 * line feeds out of every field and spaces out of those that are split at spaces.
 */
#include "sitting_file.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "file_io.h"
#include "fingerprint_text.h"
#include "text.h"

namespace {

constexpr std::string_view kFirstWords = kRecordingMark;
// Bytes are written with small letters, while hexValue also reads capital ones.
constexpr const char kHexDigits[] = "0123456789abcdef";
// The most words an item line has (after its stamp).
constexpr std::size_t kMaxWords = 6;

// Where a line stands in the order of a recording.
enum class Phase { Header, Body, End };

// The header lines, each needed once before the first event.
enum HeaderLine { kGame, kArguments, kSeed, kClock, kHeaderLines };
// Indexed by HeaderLine, so the names must stand in the order of the enum.
constexpr const char* kHeaderNames[kHeaderLines] = {"game", "arguments", "seed", "clock"};

// A line that could not be read; carries the message.
struct LineError {
    // The text after "error: "; Parser::run adds the file name and the line number.
    std::string message;
};

// Reads a decimal number without sign from 0 to `max`; false when it is not one.
bool readUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& value) {
    // The largest 64-bit number has 20 digits, so a longer text is refused at once, even one
    // padded with zeros.
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tested before the multiplication, so the value can neither pass `max` nor wrap. With
        // `max` 255 and value 25, digit 5 passes (250 / 10 = 25) and digit 6 is refused (249 / 10
        // = 24). This needs a `max` of at least 9, or the subtraction could go below zero.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Reads a decimal number from `min` to `max`, with an optional minus sign; throws a LineError naming `what`.
std::int64_t number(std::string_view text, std::int64_t min, std::int64_t max, const char* what) {
    const bool negative = !text.empty() && text[0] == '-';
    std::uint64_t magnitude = 0;
    // The size of `min` is reached through min + 1, because the lowest 64-bit number has no
    // positive counterpart. For INT16_MIN this gives 32767 + 1 = 32768.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    // A range without negative numbers refuses the minus sign itself, so "-0" is no valid frame or
    // seed.
    if ((negative && min >= 0) || !readUnsigned(negative ? text.substr(1) : text, limit, magnitude)) {
        throw LineError{formatText("%s \"%.*s\" is not a number from %lld to %lld", what, static_cast<int>(text.size()),
                                   text.data(), static_cast<long long>(min), static_cast<long long>(max))};
    }
    // Goes through magnitude - 1 for the same reason as the limit above: 32768 becomes -32767 - 1
    // = -32768.
    return negative ? -static_cast<std::int64_t>(magnitude - 1) - 1 : static_cast<std::int64_t>(magnitude);
}

// The value of hexadecimal digit `c`, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits `text` at single spaces into at most kMaxWords words; throws when there are more.
std::size_t splitWords(std::string_view text, std::string_view (&words)[kMaxWords]) {
    std::size_t count = 0;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so an empty text gives one empty word and
    // callers can count on word 0. A space at the end, or two in a row, gives an empty word too:
    // "quit " has two words and is then refused by its count.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        // Checked before the word is stored, which keeps the index inside the array.
        if (count == kMaxWords) throw LineError{"too many words"};
        words[count++] = text.substr(start, end - start);
        start = end + 1;
    }
    return count;
}

// Unescapes `text`; throws a LineError naming `what` when an escape is broken.
std::string unescaped(std::string_view text, const char* what) {
    std::optional<std::string> bytes = unescapeText(std::string(text));
    if (!bytes) throw LineError{formatText("broken escape in the %s", what)};
    return std::move(*bytes);
}

// Reads a whole recording line by line.
class Parser {
public:
    // Only references are kept, so both strings must outlive the parser.
    Parser(const std::string& text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    // Reads line after line and raises lineNumber_ before each one, so that an error names the
    // line it came from. A line feed at the very end starts no further line, because start then
    // equals the size.
    RecordingResult run() {
        std::size_t start = 0;
        try {
            while (start < text_.size()) {
                std::size_t end = text_.find('\n', start);
                if (end == std::string::npos) end = text_.size();
                ++lineNumber_;
                std::string_view line(text_.data() + start, end - start);
                // One carriage return before the line feed is dropped, so files with CRLF line
                // ends can be read; any other one is refused by checkBytes.
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                // The phase is the one before this line is read. An unfinished "end" line is
                // therefore still read leniently, while a broken "end-file" line after it is an
                // error.
                if (end == text_.size() && lineNumber_ > 1 && phase_ != Phase::End) {
                    readLastLine(line);
                } else {
                    readLine(line);
                }
                start = end + 1;
            }
            if (lineNumber_ == 0) {
                lineNumber_ = 1;
                throw LineError{"the recording is empty"};
            }
            // Needed for a recording without any event or file, where no other line has asked for
            // the complete header.
            requireHeader();
        } catch (const LineError& error) {
            // What was read so far is dropped: a result holds either a recording or a message.
            return RecordingResult{std::nullopt, formatText("%s:%zu: error: %s", fileName_.c_str(), lineNumber_,
                                                            error.message.c_str())};
        }
        return RecordingResult{std::move(recording_), std::string()};
    }

private:
    // A last line without its line feed, in a recording whose recorder was
    // stopped, may be cut short: when it cannot be read it is left out.
    // Header lines must be whole. An item line adds nothing before it throws.
    void readLastLine(std::string_view line) {
        try {
            readLine(line);
        } catch (const LineError&) {
            // The phase is looked at after the failed read. An item that found the header complete
            // has already moved it to Body and is left out; one that found a header line missing
            // leaves it at Header, and the error goes on to run.
            if (phase_ == Phase::Header) throw;
        }
    }

    // Reads one line: the first line, a comment or blank line, or an item.
    void readLine(std::string_view line) {
        // Comes before everything else, so a binary file is named as such from its first line on.
        checkBytes(line);
        if (lineNumber_ == 1) return readFirstLine(line);
        // The test for a blank line comes first and covers the empty line, so line[0] exists in
        // the tests after it. A comment needs its "#" in the first column.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#') return;
        // No item word starts with a digit, so a digit is enough to know a stamp.
        if (line[0] >= '0' && line[0] <= '9') return readStamped(line);
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        // Without a space `rest` is empty, and each reader decides whether that is an error.
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (word == "game") return readGame(line, rest);
        if (word == "arguments") return readArguments(line);
        if (word == "seed") return readHeaderNumber(kSeed, rest, recording_.seed);
        if (word == "clock") return readHeaderNumber(kClock, rest, recording_.clock);
        if (word == "start-file") return readFile(rest, false);
        if (word == "end") return readEnd(rest);
        if (word == "end-file") return readFile(rest, true);
        throw LineError{formatText("unknown item \"%s\"", std::string(word).c_str())};
    }

    // Refuses NUL and the control bytes a text recording never holds (tab is allowed).
    static void checkBytes(std::string_view line) {
        // Bytes from 0x7f up are let through here, although escapeText writes them as escapes.
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 && byte != '\t') {
                throw LineError{formatText("binary data (byte 0x%02x): not a text recording", byte)};
            }
        }
    }

    // "quon-player recording VERSION".
    void readFirstLine(std::string_view line) {
        // Starts at 0, which is no valid version. The number must reach to the end of the line, so
        // further words after it are refused.
        std::uint64_t version = 0;
        if (line.substr(0, kFirstWords.size()) != kFirstWords ||
            !readUnsigned(line.substr(kFirstWords.size()), UINT32_MAX, version) || version == 0) {
            throw LineError{formatText("not a quon-player recording: the first line must be \"quon-player recording %d\"",
                                       kRecordingVersion)};
        }
        // A newer version gets its own message; older ones go on, and readScreen chooses the form
        // of the checks by the version.
        if (version > static_cast<std::uint64_t>(kRecordingVersion)) {
            throw LineError{formatText("recording version %llu is newer than this player's %d",
                                       static_cast<unsigned long long>(version), kRecordingVersion)};
        }
        recording_.version = static_cast<int>(version);
    }

    // Notes a header line; throws when it comes twice or after the header.
    void takeHeaderLine(HeaderLine which) {
        // Start files do not end the Header phase, so the list of them has to show that the header
        // lines are over.
        if (phase_ != Phase::Header || !recording_.startFiles.empty()) {
            throw LineError{formatText("\"%s\" must come before the first start-file line and event",
                                       kHeaderNames[which])};
        }
        if (seen_[which]) throw LineError{formatText("\"%s\" is given twice", kHeaderNames[which])};
        seen_[which] = true;
    }

    // "game NAME".
    void readGame(std::string_view line, std::string_view rest) {
        takeHeaderLine(kGame);
        if (line.size() <= 5 || rest.empty()) throw LineError{"\"game\" needs the game's folder name"};
        recording_.game = unescaped(rest, "game name");
    }

    // "arguments" and a space before each escaped argument.
    void readArguments(std::string_view line) {
        takeHeaderLine(kArguments);
        // Skips the nine letters of "arguments". The bare word means no arguments, while
        // "arguments" with one space after it means a single empty argument, just as headerLines
        // writes them.
        std::string_view rest = line.substr(9);
        if (rest.empty()) return;
        if (rest[0] != ' ') throw LineError{"unknown item"};
        rest.remove_prefix(1);
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find(' ', start);
            if (end == std::string_view::npos) end = rest.size();
            recording_.arguments.push_back(unescaped(rest.substr(start, end - start), "arguments"));
            start = end + 1;
        }
    }

    // "seed N" and "clock N": numbers of 32 bits.
    void readHeaderNumber(HeaderLine which, std::string_view rest, Uint32& value) {
        takeHeaderLine(which);
        // The range makes the cast exact: 4294967295 is kept and 4294967296 is an error.
        value = static_cast<Uint32>(number(rest, 0, UINT32_MAX, kHeaderNames[which]));
    }

    // Throws when a header line is missing.
    void requireHeader() const {
        // With several lines missing, the message names the first in the order of kHeaderNames.
        for (int i = 0; i < kHeaderLines; ++i) {
            if (!seen_[i]) throw LineError{formatText("the recording has no \"%s\" line", kHeaderNames[i])};
        }
    }

    // "start-file NAME CONTENT" and "end-file NAME CONTENT".
    void readFile(std::string_view rest, bool atEnd) {
        if (!atEnd && phase_ != Phase::Header) throw LineError{"\"start-file\" after the first event"};
        if (atEnd && phase_ != Phase::End) throw LineError{"\"end-file\" before the \"end\" line"};
        // Makes the header lines come first, but leaves the phase at Header so that more start
        // files can follow.
        if (!atEnd) requireHeader();
        // Only the first space separates: in "hero.sav a b" the content is "a b". That is why
        // fileLine escapes spaces in the name and not in the content.
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos || space == 0) throw LineError{"a file line needs NAME CONTENT"};
        SavedFile file{unescaped(rest.substr(0, space), "file name"), unescaped(rest.substr(space + 1), "file")};
        // Tested after unescaping, so a slash written as \x2f is found as well. The name must stay
        // a single entry of the save folder.
        if (file.name.empty() || file.name.find('/') != std::string::npos || file.name == "." || file.name == "..") {
            throw LineError{"a file line names no plain file"};
        }
        (atEnd ? recording_.endFiles : recording_.startFiles).push_back(std::move(file));
    }

    // "end FRAME quit|exit|execl COMMAND".
    void readEnd(std::string_view rest) {
        // Also makes a recording without events show its whole header before the end is accepted.
        leaveHeader();
        if (phase_ == Phase::End) throw LineError{"\"end\" is given twice"};
        phase_ = Phase::End;
        RecordedEnd end;
        const std::size_t space = rest.find(' ');
        end.frame = static_cast<int>(number(rest.substr(0, space), 0, INT_MAX, "frame"));
        // Without a space the kind is empty and falls through to the error below.
        const std::string_view kind = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (kind == "quit") {
            end.kind = EndKind::Quit;
        } else if (kind == "exit") {
            end.kind = EndKind::Exit;
        } else if (kind.substr(0, 6) == "execl ") {
            end.kind = EndKind::Execl;
            // Everything after "execl " belongs to the command, spaces included, and it may be
            // empty.
            end.command = unescaped(kind.substr(6), "command line");
        } else {
            throw LineError{"\"end\" needs FRAME quit, FRAME exit or FRAME execl COMMAND"};
        }
        // The same frame is allowed, since the last events and the last check can belong to the
        // frame in which the player ends.
        if (end.frame < lastFrame_) throw LineError{"the end comes before the last event"};
        recording_.end = std::move(end);
    }

    // Ends the header at the first line after it; throws when it is incomplete.
    void leaveHeader() {
        // Every stamped line calls this, but only the first one has work to do.
        if (phase_ != Phase::Header) return;
        requireHeader();
        phase_ = Phase::Body;
    }

    // A line that starts with a stamp: "FRAME.POINT WORDS" or a frame's check, "FRAME WORDS".
    void readStamped(std::string_view line) {
        leaveHeader();
        if (phase_ == Phase::End) throw LineError{"nothing but \"end-file\" lines may follow the \"end\" line"};
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) throw LineError{"a stamp without an item"};
        const std::string_view stamp = line.substr(0, space);
        std::string_view words[kMaxWords];
        const std::size_t count = splitWords(line.substr(space + 1), words);
        const std::size_t dot = stamp.find('.');
        // The dot alone tells the two forms apart: "12.0 quit" is an event, "30 check ..." a
        // frame's check.
        if (dot == std::string_view::npos) return readScreen(stamp, words, count);
        RecordedItem item;
        item.stamp.frame = static_cast<int>(number(stamp.substr(0, dot), 0, INT_MAX, "frame"));
        item.stamp.point = static_cast<int>(number(stamp.substr(dot + 1), 0, INT_MAX, "read point"));
        // The words are read before the order is tested and the item is added, so a line that
        // breaks off leaves no half-filled item behind.
        readItem(item, words, count);
        order(item.stamp.frame, static_cast<std::int64_t>(item.stamp.point), stamp);
        // Tested before adding, so exactly kMaxRecordedEvents items are accepted. Waits count as
        // items, frame checks do not.
        if (recording_.items.size() == kMaxRecordedEvents) {
            throw LineError{formatText("more than %zu events", kMaxRecordedEvents)};
        }
        recording_.items.push_back(item);
    }

    // "FRAME screen CRC" (version 1) or "FRAME check STATE DEPTH SIZE DATA" (version 2).
    void readScreen(std::string_view stamp, const std::string_view (&words)[kMaxWords], std::size_t count) {
        RecordedScreen screen;
        screen.frame = static_cast<int>(number(stamp, 0, INT_MAX, "frame"));
        if (recording_.version == 1) {
            if (count != 2 || words[0] != "screen") {
                throw LineError{"a line stamped with a frame alone must be \"screen CRC\""};
            }
            screen.crc = static_cast<Uint32>(hexNumber(words[1], 8, "a screen CRC"));
        } else {
            if (count != 5 || words[0] != "check") {
                throw LineError{"a line stamped with a frame alone must be \"check STATE DEPTH SIZE DATA\""};
            }
            screen.state = hexNumber(words[1], 16, "a frame's state");
            // The three words are judged together and then joined by single spaces again, the form
            // in which checkLine writes the picture.
            const std::string problem = fingerprintWordsProblem(words[2], words[3], words[4]);
            if (!problem.empty()) throw LineError{problem};
            screen.picture = std::string(words[2]) + " " + std::string(words[3]) + " " + std::string(words[4]);
        }
        // A frame's check is taken after every event of that frame.
        order(screen.frame, INT64_MAX, stamp);
        // An event of the same frame can no longer follow, because its point is below INT64_MAX;
        // the next event needs a higher frame.
        recording_.screens.push_back(std::move(screen));
    }

    // Reads 1 to `digits` hexadecimal digits; throws naming `what` otherwise.
    static std::uint64_t hexNumber(std::string_view hex, std::size_t digits, const char* what) {
        const std::string message = formatText("%s has 1 to %zu hexadecimal digits", what, digits);
        if (hex.empty() || hex.size() > digits) throw LineError{message};
        std::uint64_t value = 0;
        for (const char c : hex) {
            const int digit = hexValue(c);
            if (digit < 0) throw LineError{message};
            // Callers allow at most 16 digits, which fill 64 bits exactly, so nothing is lost.
            // "1f" gives 1 * 16 + 15 = 31.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    }

    // Throws unless (frame, point) comes no earlier than the line before.
    void order(int frame, std::int64_t point, std::string_view stamp) {
        // Equal stamps pass, since one read point can take several events: after 5.1 both 5.1 and
        // 5.2 are fine, while 5.0 and 4.9 are refused.
        if (frame < lastFrame_ || (frame == lastFrame_ && point < lastPoint_)) {
            throw LineError{formatText("events out of order: %s comes after %s", std::string(stamp).c_str(),
                                       lastStamp_.c_str())};
        }
        lastFrame_ = frame;
        lastPoint_ = point;
        lastStamp_ = std::string(stamp);
    }

    // Reads an event or a wait from the words after the stamp.
    static void readItem(RecordedItem& item, const std::string_view (&w)[kMaxWords], std::size_t count) {
        // Each branch tests the count before it uses the later words, so no empty slot is read. A
        // known event with a wrong number of words ends in the last branch as unknown.
        const std::string_view what = w[0];
        const std::string_view how = count > 1 ? w[1] : std::string_view();
        if (what == "key" && how == "down" && count == 5) {
            item.kind = ItemKind::KeyDown;
            readKey(item, w[2], w[3]);
            item.c = static_cast<std::int32_t>(number(w[4], 0, 0xffff, "unicode"));
        } else if (what == "key" && how == "up" && count == 4) {
            item.kind = ItemKind::KeyUp;
            readKey(item, w[2], w[3]);
        } else if (what == "axis" && count == 4) {
            item.kind = ItemKind::Axis;
            readJoystick(item, w[1], w[2], "axis");
            // SDL gives axis positions as signed 16-bit values, so this is the one number here
            // that may be negative.
            item.c = static_cast<std::int32_t>(number(w[3], INT16_MIN, INT16_MAX, "axis value"));
        } else if (what == "hat" && count == 4) {
            item.kind = ItemKind::Hat;
            readJoystick(item, w[1], w[2], "hat");
            item.c = static_cast<std::int32_t>(number(w[3], 0, UINT8_MAX, "hat value"));
        } else if (what == "button" && (how == "down" || how == "up") && count == 4) {
            item.kind = how == "down" ? ItemKind::ButtonDown : ItemKind::ButtonUp;
            readJoystick(item, w[2], w[3], "button");
        } else if (what == "quit" && count == 1) {
            item.kind = ItemKind::Quit;
        } else if (what == "wait" && count == 2) {
            item.kind = ItemKind::Wait;
            item.ms = static_cast<Uint32>(number(w[1], 0, UINT32_MAX, "wait"));
        } else {
            throw LineError{formatText("unknown event \"%s\"", std::string(what).c_str())};
        }
    }

    // A key's SYM and MOD.
    static void readKey(RecordedItem& item, std::string_view sym, std::string_view mod) {
        // SDL 1.2 key codes lie below SDLK_LAST.
        item.a = static_cast<std::int32_t>(number(sym, 0, SDLK_LAST - 1, "key"));
        item.b = static_cast<std::int32_t>(number(mod, 0, 0xffff, "key modifier"));
    }

    // A joystick's index and the number of its axis, hat or button.
    static void readJoystick(RecordedItem& item, std::string_view joystick, std::string_view part, const char* what) {
        // SDL's joystick events keep both numbers in 8 bits, hence the limit of 255.
        item.a = static_cast<std::int32_t>(number(joystick, 0, UINT8_MAX, "joystick"));
        item.b = static_cast<std::int32_t>(number(part, 0, UINT8_MAX, what));
    }

    const std::string& text_;
    const std::string& fileName_;
    // Counts from 1 while lines are read; 0 after the loop means that the text was empty.
    std::size_t lineNumber_ = 0;
    Recording recording_;
    Phase phase_ = Phase::Header;
    // One flag for each HeaderLine, used to find both repeated and missing lines.
    bool seen_[kHeaderLines] = {};
    // Together with lastPoint_ this is the stamp that the next line may not go below; starting at
    // 0.0 lets events come before the first frame.
    int lastFrame_ = 0;
    std::int64_t lastPoint_ = 0;
    // Kept as it was written, for the message about a wrong order.
    std::string lastStamp_ = "0.0";
};

// The words of each event kind after its stamp.
const char* kindWords(ItemKind kind) {
    // These words must match those in readItem, or a written recording could not be read back.
    // Wait leaves the switch for the last return, so every path gives a text.
    switch (kind) {
        case ItemKind::KeyDown: return "key down";
        case ItemKind::KeyUp: return "key up";
        case ItemKind::Axis: return "axis";
        case ItemKind::Hat: return "hat";
        case ItemKind::ButtonDown: return "button down";
        case ItemKind::ButtonUp: return "button up";
        case ItemKind::Quit: return "quit";
        case ItemKind::Wait: break;
    }
    return "wait";
}

}  // namespace

bool operator<(const Stamp& a, const Stamp& b) {
    // The point counts only within one frame: 3.9 comes before 4.0.
    return a.frame < b.frame || (a.frame == b.frame && a.point < b.point);
}

bool operator==(const Stamp& a, const Stamp& b) { return a.frame == b.frame && a.point == b.point; }

RecordingResult parseRecording(const std::string& text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

RecordingResult readRecordingFile(const std::string& path) {
    std::string bytes;
    const ReadStatus status = readRegularFile(path, bytes, kMaxRecordingBytes);
    if (status == ReadStatus::TooLarge) {
        // The ":1:" gives errors of the file itself the same form as the parser's messages.
        return RecordingResult{std::nullopt, path + ":1: error: the recording is larger than 256 MiB"};
    }
    if (status != ReadStatus::Ok) {
        return RecordingResult{std::nullopt,
                               path + ":1: error: cannot read the recording: " + readStatusText(status)};
    }
    return parseRecording(bytes, path);
}

std::string escapeText(const std::string& bytes, bool word) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Taken as unsigned, because a plain char from 0x80 up may be negative, which would break
        // the comparisons and the index into the digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f || (word && c == ' ')) {
            // There are always two digits, so a letter or digit that follows is not taken for part
            // of the escape: byte 0xe9 becomes \xe9 from 14 and 9.
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 15];
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> unescapeText(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // Steps to the letter after the backslash; a backslash at the end has none and breaks the
        // text.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': bytes += '\\'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'x': {
                // Here i stands on the "x" and both digits must follow. For \x4 the size is 3 and
                // i is 1, so 3 >= 3 refuses it.
                if (i + 2 >= text.size()) return std::nullopt;
                const int high = hexValue(text[i + 1]);
                const int low = hexValue(text[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                bytes += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step then moves past the second one.
                i += 2;
                break;
            }
            // An unknown escape fails instead of being kept, so a damaged text is noticed.
            default: return std::nullopt;
        }
    }
    return bytes;
}

std::string headerLines(const Recording& recording) {
    // No space is written after "arguments" here: each argument brings its own, so an empty list
    // leaves the bare word that readArguments takes for none.
    std::string text = formatText("quon-player recording %d\ngame %s\narguments", recording.version,
                                  escapeText(recording.game, true).c_str());
    for (const std::string& argument : recording.arguments) text += " " + escapeText(argument, true);
    text += formatText("\nseed %u\nclock %u\n", static_cast<unsigned>(recording.seed),
                       static_cast<unsigned>(recording.clock));
    return text;
}

std::string fileLine(const SavedFile& file, bool atEnd) {
    return std::string(atEnd ? "end-file " : "start-file ") + escapeText(file.name, true) + " " +
           escapeText(file.content) + "\n";
}

std::string itemLine(const RecordedItem& item) {
    // The stamp and the event's words are common to all kinds; the switch adds just the numbers
    // that readItem expects for the kind.
    std::string text = formatText("%d.%d %s", item.stamp.frame, item.stamp.point, kindWords(item.kind));
    switch (item.kind) {
        case ItemKind::KeyDown: return text + formatText(" %d %d %d\n", item.a, item.b, item.c);
        case ItemKind::KeyUp: return text + formatText(" %d %d\n", item.a, item.b);
        case ItemKind::Axis:
        case ItemKind::Hat: return text + formatText(" %d %d %d\n", item.a, item.b, item.c);
        case ItemKind::ButtonDown:
        case ItemKind::ButtonUp: return text + formatText(" %d %d\n", item.a, item.b);
        case ItemKind::Quit: return text + "\n";
        case ItemKind::Wait: break;
    }
    // Printed as unsigned, since a wait can be any 32-bit number.
    return text + formatText(" %u\n", static_cast<unsigned>(item.ms));
}

std::string screenLine(const RecordedScreen& screen) {
    return formatText("%d screen %08x\n", screen.frame, static_cast<unsigned>(screen.crc));
}

std::string checkLine(const RecordedScreen& screen) {
    // The state is padded to 16 digits, and the picture already holds its three words, so the line
    // has the five words readScreen asks for.
    return formatText("%d check %016llx ", screen.frame, static_cast<unsigned long long>(screen.state)) +
           screen.picture + "\n";
}

std::string endLine(const RecordedEnd& end) {
    switch (end.kind) {
        case EndKind::Quit: return formatText("end %d quit\n", end.frame);
        case EndKind::Exit: return formatText("end %d exit\n", end.frame);
        case EndKind::Execl: break;
    }
    // Spaces in the command stay as they are, because readEnd takes the whole rest of the line.
    return formatText("end %d execl ", end.frame) + escapeText(end.command) + "\n";
}

std::string recordingText(const Recording& recording) {
    std::string text = headerLines(recording);
    for (const SavedFile& file : recording.startFiles) text += fileLine(file, false);
    // Events and checks merged in the order they were written: a frame's
    // check after every event of that frame.
    const auto line = recording.version == 1 ? screenLine : checkLine;
    std::size_t screen = 0;
    for (const RecordedItem& item : recording.items) {
        // Writes the checks of earlier frames only. With events 30.0 and 31.2 and a check of frame
        // 30, the check waits past 30.0 and is written before 31.2. Both lists must already be in
        // frame order.
        while (screen < recording.screens.size() && recording.screens[screen].frame < item.stamp.frame) {
            text += line(recording.screens[screen++]);
        }
        text += itemLine(item);
    }
    while (screen < recording.screens.size()) text += line(recording.screens[screen++]);
    // A recording that was stopped early has no end, and its text then stops after the last event
    // or check.
    if (recording.end) text += endLine(*recording.end);
    // Must follow the "end" line, as the parser accepts end files only after it.
    for (const SavedFile& file : recording.endFiles) text += fileLine(file, true);
    return text;
}
