/*
 * Keeps one sitting's state and steers every call by its mode: live events come straight from SDL,
 * while a recorded or replayed sitting runs on a clock that moves only when the game waits.
 * prepareSitting reads the options first; sittingSeed comes before beginSitting, because a
 * recording's header holds the seed. Each frame then runs from sittingBeginFrame through its read
 * points and takeEvent to sittingEndFrame. endSitting makes the last check and finishes the
 * recording or the replay.
 */
#include "sitting.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <SDL_framerate.h>

#include "clock.h"
#include "fingerprint_text.h"
#include "options.h"
#include "platform_state.h"
#include "sitting_saves.h"
#include "sitting_state.h"

namespace {

// A frame is checked at every frame whose number is a multiple of this.
constexpr int kScreenEvery = 30;

// The virtual clock: it moves only by frames, timed pauses and waits for a key.
GameClock virtualClock() {
    GameClock clock;
    clock.ticks = [] { return sittingState().virtualNow; };
    clock.waitFrame = [] {
        // The virtual time moves even when the real wait is skipped, so a fast replay sees the
        // same times as a paced one: three frames are 99 ms in both.
        sittingState().virtualNow += kVirtualFrameMs;
        if (paced()) sittingTime().frame();
    };
    clock.delay = [](Uint32 milliseconds) {
        sittingState().virtualNow += milliseconds;
        if (paced()) sittingTime().sleep(milliseconds);
    };
    clock.random = [] { return std::rand(); };
    return clock;
}

// Checks the current frame: its state and picture written (record) or compared and saved (replay).
void takeScreen(SDL_Surface* surface) {
    Sitting& s = sittingState();
    // A sitting that ends on a frame already checked, such as frame 60, gets no second check for
    // it.
    if (s.lastScreenFrame == s.frame) return;
    s.lastScreenFrame = s.frame;
    const std::uint64_t state = s.stateDigest ? s.stateDigest() : 0;
    if (s.mode == SittingMode::Record) {
        RecordedScreen screen;
        screen.frame = s.frame;
        screen.state = state;
        screen.picture = fingerprintWords(pictureFingerprint(surface));
        writeLine(checkLine(screen));
    } else {
        checkReplayedScreen(surface, s.frame, state);
    }
}

// The end kind of an exit.
RecordedEnd endOf(const std::optional<std::string>& commandLine) {
    RecordedEnd end;
    end.frame = sittingState().frame;
    // A command line wins over a closed window, so the kind is Execl even when a quit was taken.
    end.kind = commandLine ? EndKind::Execl : (sittingState().quitTaken ? EndKind::Quit : EndKind::Exit);
    if (commandLine) end.command = *commandLine;
    return end;
}

}  // namespace

Sitting& sittingState() {
    static Sitting state;
    return state;
}

// A recording keeps real time whatever `fast` says.
bool paced() { return sittingState().mode == SittingMode::Record || !sittingState().fast; }

SittingTime systemSittingTime() {
    SittingTime time;
    time.now = [] { return SDL_GetTicks(); };
    time.frame = [] { SDL_framerateDelay(&platformState().frameRateManager); };
    time.sleep = [](Uint32 milliseconds) { SDL_Delay(milliseconds); };
    time.waitEvent = [](SDL_Event* event) { return SDL_WaitEvent(event); };
    return time;
}

SittingTime& sittingTime() {
    static SittingTime time = systemSittingTime();
    return time;
}

SittingMode sittingMode() { return sittingState().mode; }

void prepareSitting() {
    const auto record = optionValue("-record");
    const auto replay = optionValue("-replay");
    if (record && replay) {
        std::fprintf(stderr, "quon-player: -record and -replay cannot be given together\n");
        std::exit(2);
    }
    for (const char* option : {"-fast", "-screenshots"}) {
        if (findOption(option) && !replay) {
            std::fprintf(stderr, "quon-player: %s is only for -replay: ignored\n", option);
        }
    }
    if (replay) {
        readReplay(*replay);
    } else if (record) {
        openRecording(*record);
    }
}

unsigned sittingSeed(unsigned liveSeed) {
    Sitting& s = sittingState();
    s.seed = s.mode == SittingMode::Replay ? s.recording.seed : liveSeed;
    return s.seed;
}

void beginSitting() {
    Sitting& s = sittingState();
    if (s.mode == SittingMode::Live) return;
    if (s.mode == SittingMode::Record) {
        // The recorded clock goes on from SDL's present ticks; a replay starts from the recorded
        // value instead, so both give the game the same times.
        s.virtualNow = SDL_GetTicks();
        recordHeader();
    } else {
        s.virtualNow = s.recording.clock;
        if (platformState().GameDir != s.recording.game) reportWentDifferently();
    }
    // Installed after virtualNow is set, so the first reading is already the start time. A live
    // sitting has returned above and keeps its own clock.
    gameClock() = virtualClock();
}

void sittingBeginFrame() {
    Sitting& s = sittingState();
    // The count stops at INT_MAX, since a signed overflow is undefined.
    if (s.frame < INT_MAX) s.frame += 1;
    s.pointsTaken = 0;
    s.current = Stamp{s.frame, 0};
    if (s.mode == SittingMode::Record) flushRecording();
}

void sittingBeginReadPoint() {
    Sitting& s = sittingState();
    // The stamp takes the count before it goes up: the first read point of frame 7 is 7.0, the
    // second 7.1.
    s.current = Stamp{s.frame, s.pointsTaken};
    if (s.pointsTaken < INT_MAX) s.pointsTaken += 1;
}

int sittingFrame() { return sittingState().frame; }

bool takeEvent(SDL_Event& event, bool wait) {
    bool got = false;
    switch (sittingState().mode) {
        case SittingMode::Record: got = takeRecorded(event, wait); break;
        case SittingMode::Replay: got = takeReplayed(event, wait); break;
        case SittingMode::Live: got = (wait ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) != 0; break;
    }
    // A closed window ends the player: the end of the sitting is a quit.
    if (got && event.type == SDL_QUIT) sittingState().quitTaken = true;
    return got;
}

void setSittingStateDigest(std::function<std::uint64_t()> digest) { sittingState().stateDigest = std::move(digest); }

void sittingEndFrame(SDL_Surface* surface) {
    const Sitting& s = sittingState();
    if (s.mode == SittingMode::Live || s.frame % kScreenEvery != 0) return;
    takeScreen(surface);
}

void endSitting(SDL_Surface* surface, const std::optional<std::string>& commandLine) {
    Sitting& s = sittingState();
    if (s.mode == SittingMode::Live || s.ended) return;
    // Set before the last check, so a further call does nothing.
    s.ended = true;
    takeScreen(surface);
    const RecordedEnd end = endOf(commandLine);
    if (s.mode == SittingMode::Record) {
        endRecording(end);
    } else {
        endReplay(end);
    }
}

int replayStatus() { return sittingState().status; }

bool sittingQuitTaken() { return sittingState().quitTaken; }

void resetSitting() {
    Sitting& s = sittingState();
    // Removed before the state is replaced, which forgets the folder's path.
    if (!s.scratchFolder.empty()) removeScratchUserFolder(s.scratchFolder);
    s = Sitting{};
}

