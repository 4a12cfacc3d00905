// The recording of a sitting as a plain text file, one item a line: reading a
// whole recording (refusing a broken one with `FILE:LINE: error: MESSAGE`) and
// formatting each line the recorder appends. No SDL calls, only its types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

// The version this player writes and the newest it reads. Version 1 checks a
// frame by the CRC-32 of its picture; version 2 by the game's state and the
// picture's fingerprint (picture_fingerprint.h).
inline constexpr int kRecordingVersion = 2;
// The words a recording begins with, before its version.
inline constexpr const char* kRecordingMark = "quon-player recording ";
// The largest recording read (256 MiB) and the most events and waits it may hold.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxRecordedEvents = 10'000'000;

// When an event was taken: the frame and the read point within it.
struct Stamp {
    int frame = 0;
    int point = 0;
};

// Orders stamps by frame, then read point.
bool operator<(const Stamp& a, const Stamp& b);
bool operator==(const Stamp& a, const Stamp& b);

// What a recorded line at a stamp holds.
enum class ItemKind { KeyDown, KeyUp, Axis, Hat, ButtonDown, ButtonUp, Quit, Wait };

// One event or wait. Keys: a = sym, b = mod, c = unicode; axis: joystick, axis,
// value; hat: joystick, hat, value; buttons: joystick, button; wait: `ms`.
struct RecordedItem {
    Stamp stamp;
    ItemKind kind = ItemKind::Quit;
    std::int32_t a = 0, b = 0, c = 0;
    Uint32 ms = 0;
};

// The check of the frame composed at the end of frame `frame` (or at the exit).
struct RecordedScreen {
    int frame = 0;
    Uint32 crc = 0;           // version 1: the CRC-32 of its picture
    std::uint64_t state = 0;  // version 2: the digest of the game's state
    std::string picture;      // version 2: the picture's fingerprint as words (fingerprint_text.h)
};

// How a sitting ended: the window closed, the player left, or another program was started.
enum class EndKind { Quit, Exit, Execl };

// The end of a sitting.
struct RecordedEnd {
    int frame = 0;
    EndKind kind = EndKind::Quit;
    std::string command;  // the command line of an execl
};

// One file of the save folder: its name and its bytes.
struct SavedFile {
    std::string name;
    std::string content;
};

// A whole recording.
struct Recording {
    int version = kRecordingVersion;
    std::string game;
    std::vector<std::string> arguments;  // the sitting's arguments after the program name
    Uint32 seed = 0;
    Uint32 clock = 0;
    std::vector<SavedFile> startFiles;
    std::vector<RecordedItem> items;     // in stamp order
    std::vector<RecordedScreen> screens; // in frame order
    std::optional<RecordedEnd> end;      // none when the recording was cut short
    std::vector<SavedFile> endFiles;
};

// A recording read, or why it could not be.
struct RecordingResult {
    std::optional<Recording> recording;
    std::string error;  // "FILE:LINE: error: MESSAGE" when there is no recording
};

// Reads a recording from its text; `fileName` names it in the error.
RecordingResult parseRecording(const std::string& text, const std::string& fileName);

// Reads the recording file at `path` whole (at most kMaxRecordingBytes).
RecordingResult readRecordingFile(const std::string& path);

// Escapes bytes for one line: backslash, line feed, carriage return, tab, the
// other control bytes, DEL and every byte above 0x7f; with `word`, the space too.
std::string escapeText(const std::string& bytes, bool word = false);

// Undoes escapeText; none when an escape is broken.
std::optional<std::string> unescapeText(const std::string& text);

// The header lines (the recording's version, game, arguments, seed, clock) with their line feeds.
std::string headerLines(const Recording& recording);

// One "start-file" or "end-file" line.
std::string fileLine(const SavedFile& file, bool atEnd);

// The line of one event or wait.
std::string itemLine(const RecordedItem& item);

// The line of one frame's CRC (version 1).
std::string screenLine(const RecordedScreen& screen);

// The line of one frame's state and picture (version 2).
std::string checkLine(const RecordedScreen& screen);

// The "end" line.
std::string endLine(const RecordedEnd& end);

// The whole text of a recording (what the recorder writes line by line).
std::string recordingText(const Recording& recording);
