// Recording and replaying a sitting ("-record FILE", "-replay FILE [-fast]
// [-screenshots DIR]"). Everything that happens in a game follows from the
// input events, the clock and the random choices: this module is the one
// source of events (stamped with the frame and the read point that takes
// them), puts a virtual clock into gameClock() while a sitting is recorded or
// replayed, chooses the random seed, checks every 30th frame (the game's state
// and the picture) and, at the end, the save folder. The game loop calls its
// hooks and hands it the digest of its state; it knows nothing of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "sitting_file.h"

// Whether the sitting is played as it comes, recorded, or played back.
enum class SittingMode { Live, Record, Replay };

// The milliseconds the virtual clock moves at each frame.
inline constexpr Uint32 kVirtualFrameMs = 33;

// The real time under a recorded or replayed sitting; tests replace its members.
struct SittingTime {
    // Real milliseconds, for measuring how long a wait for a key lasted.
    std::function<Uint32()> now;
    // Waits for the frame timer (30 frames per second).
    std::function<void()> frame;
    // Sleeps this many milliseconds.
    std::function<void(Uint32 milliseconds)> sleep;
    // Blocks until an event comes (as SDL_WaitEvent); 0 on an error.
    std::function<int(SDL_Event* event)> waitEvent;
};

// SDL_GetTicks, the frame-rate manager, SDL_Delay and SDL_WaitEvent.
SittingTime systemSittingTime();

// The real time in use.
SittingTime& sittingTime();

// The mode of the running sitting.
SittingMode sittingMode();

// Reads the sitting options from the kept arguments while the current folder is
// still the one the player was started in: "-replay" reads the recording (an
// unreadable one ends the player with status 2 and its error on standard error),
// "-record" opens its file (one that cannot be opened is said on standard error
// and the sitting goes on unrecorded), "-screenshots" is made absolute.
void prepareSitting();

// For a replay: the recording's arguments replace the kept ones (with "-debug",
// "-scale N" and "-fullscreen" of the replay's own command line kept), the
// recorded game must be there (else status 2), and the user folder becomes a
// scratch folder whose GAME/save holds the recording's start files. Nothing otherwise.
void enterReplay();

// The seed for std::srand: the recording's in a replay, else `liveSeed` (kept for the header).
unsigned sittingSeed(unsigned liveSeed);

// Starts the recorded or replayed sitting once the game folder is known and SDL
// runs: installs the virtual clock; a recording gets its header and the save
// folder's files as they are now.
void beginSitting();

// The frame loop starts a frame: the frame number goes up and read points count from 0.
void sittingBeginFrame();

// A call that reads input starts: the next read point of this frame.
void sittingBeginReadPoint();

// The current frame number (0 before the first frame).
int sittingFrame();

// Takes the next event: pending ones only, or with `wait` blocking until one
// comes. Live: SDL's. Record: SDL's, written to the recording. Replay: the
// recording's for the current read point (SDL's are dropped except a closed
// window). False when there is none.
bool takeEvent(SDL_Event& event, bool wait);

// The digest of the game's own state (zone, hero, inventory, cells, pending
// actions...), taken at each checked frame; the game sets it before its first
// frame. Without one the state is 0.
void setSittingStateDigest(std::function<std::uint64_t()> digest);

// The frame loop ends a frame whose picture is `surface`: every 30th frame the
// game's state and the picture's fingerprint are written (record) or compared
// with the recording's (replay; a version-1 recording: the picture's CRC) and,
// with "-screenshots", the picture is saved.
void sittingEndFrame(SDL_Surface* surface);

// The player ends (the saved game written), showing `surface`, after a closed
// window, the player's own exit, or to start `commandLine`. Record: the last
// frame's check, the end and the save folder's files are written and the file
// closed. Replay: the last check, the end and the save folder are compared with
// the recording, the differences said on standard error and the scratch folder
// removed. Live: nothing.
void endSitting(SDL_Surface* surface, const std::optional<std::string>& commandLine);

// The exit status of a replay that ended: 0 when every check matched, else 1.
int replayStatus();

// Whether a closed window was taken as input: the player then ends, whatever started it.
bool sittingQuitTaken();

// Back to a live sitting with nothing recorded or replayed (tests).
void resetSitting();
