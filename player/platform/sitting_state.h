// The state a recorded or replayed sitting keeps, shared by the files of the
// sitting module (sitting.cpp: modes, stamps, clock and the hooks;
// sitting_record.cpp: writing; sitting_replay.cpp: playing back and checking).
// Only those files include it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "sitting.h"
#include "sitting_file.h"

// Closes a FILE on destruction.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Everything the sitting keeps.
struct Sitting {
    SittingMode mode = SittingMode::Live;
    // Options.
    std::string recordPath;
    FilePtr recordFile;
    bool fast = false;
    std::string screenshotFolder;  // absolute, "" when none
    std::vector<std::string> recordedArguments;
    // Stamps.
    int frame = 0;
    int pointsTaken = 0;
    Stamp current;
    // The virtual clock and the seed.
    Uint32 virtualNow = 0;
    unsigned seed = 0;
    // The game's digest of its state, and the last frame checked (-1 for none).
    std::function<std::uint64_t()> stateDigest;
    int lastScreenFrame = -1;
    bool quitTaken = false;
    bool ended = false;
    // Replay.
    Recording recording;
    std::size_t nextItem = 0;
    std::size_t nextScreen = 0;
    std::string scratchFolder;
    bool differed = false;
    bool wentDifferently = false;
    bool screenDiffered = false;  // the picture (its CRC or fingerprint) was said to differ
    bool stateDiffered = false;   // the game's state was said to differ
    bool windowClosed = false;
    bool pendingWindowQuit = false;
    int status = 0;
};

// The running sitting's state.
Sitting& sittingState();

// Tells whether the sitting waits as long as it would live (not a "-fast" replay).
bool paced();

// Record: opens the file of "-record"; one that cannot be opened leaves the sitting live.
void openRecording(const std::string& path);

// Record: appends `line`; a failed write is said once and ends the recording.
void writeLine(const std::string& line);

// Record: sends what was written to the file, so a killed sitting leaves a readable recording.
void flushRecording();

// Record: the header and the save folder's files as they are now.
void recordHeader();

// Record: SDL's events, each recordable one written; a wait's length is
// measured, added to the virtual clock and written before its event.
bool takeRecorded(SDL_Event& event, bool wait);

// Record: the end line and the save folder's files, then the file is closed.
void endRecording(const RecordedEnd& end);

// Replay: reads the recording of "-replay"; an unreadable one ends the player with status 2.
void readReplay(const std::string& path);

// Replay: says once on standard error that the replay left the recording's path.
void reportWentDifferently();

// Replay: the recording's events of the current read point, in order (see takeEvent).
bool takeReplayed(SDL_Event& event, bool wait);

// Replay: compares the frame (`surface`, the game's `state`) with the
// recording's check of frame `frame` and, with "-screenshots", saves it.
void checkReplayedScreen(SDL_Surface* surface, int frame, std::uint64_t state);

// Replay: compares the end and the save folder with the recording's, says
// what differs, sets the status and removes the scratch folder.
void endReplay(const RecordedEnd& end);
