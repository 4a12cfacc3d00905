#include "sitting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL_framerate.h>

#include "clock.h"
#include "file_io.h"
#include "folders.h"
#include "frame_crc.h"
#include "game_files.h"
#include "options.h"
#include "platform_state.h"
#include "png_writer.h"
#include "sitting_saves.h"
#include "text.h"

namespace {

// A CRC is taken at every frame whose number is a multiple of this.
constexpr int kScreenEvery = 30;
// A replay whose recording has nothing left ends once a frame reads input this
// many more times than it has read points in the recording.
constexpr int kStrayReadPoints = 300;
// The longest slice a replayed wait sleeps before looking for a closed window.
constexpr Uint32 kSleepSliceMs = 50;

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
    // The last frame whose CRC was taken, -1 for none.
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
    bool screenDiffered = false;
    bool windowClosed = false;
    bool pendingWindowQuit = false;
    int status = 0;
};

Sitting& sitting() {
    static Sitting state;
    return state;
}

// Says once on standard error that the replay left the recording's path.
void reportWentDifferently() {
    Sitting& s = sitting();
    s.differed = true;
    if (s.wentDifferently) return;
    s.wentDifferently = true;
    std::fprintf(stderr, "replay: the sitting went differently from the recording at frame %d\n", s.frame);
    std::fflush(stderr);
}

// Appends `line` to the recording; a failed write is said once and ends the recording.
void writeLine(const std::string& line) {
    Sitting& s = sitting();
    if (!s.recordFile) return;
    if (std::fputs(line.c_str(), s.recordFile.get()) < 0) {
        std::fprintf(stderr, "quon-player: cannot write the recording %s: %s: playing on unrecorded\n",
                     s.recordPath.c_str(), std::strerror(errno));
        s.recordFile.reset();
    }
}

// Sends what was written to the file, so a killed sitting leaves a readable recording.
void flushRecording() {
    Sitting& s = sitting();
    if (s.recordFile && std::fflush(s.recordFile.get()) != 0) {
        std::fprintf(stderr, "quon-player: cannot write the recording %s: %s: playing on unrecorded\n",
                     s.recordPath.c_str(), std::strerror(errno));
        s.recordFile.reset();
    }
}

// Tells whether the replay waits as long as the recording did.
bool paced() { return sitting().mode == SittingMode::Record || !sitting().fast; }

// The virtual clock: it moves only by frames, timed pauses and waits for a key.
GameClock virtualClock() {
    GameClock clock;
    clock.ticks = [] { return sitting().virtualNow; };
    clock.waitFrame = [] {
        sitting().virtualNow += kVirtualFrameMs;
        if (paced()) sittingTime().frame();
    };
    clock.delay = [](Uint32 milliseconds) {
        sitting().virtualNow += milliseconds;
        if (paced()) sittingTime().sleep(milliseconds);
    };
    clock.random = [] { return std::rand(); };
    return clock;
}

// The recordable events as items; false for the others.
bool toItem(const SDL_Event& event, RecordedItem& item) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            item.kind = event.type == SDL_KEYDOWN ? ItemKind::KeyDown : ItemKind::KeyUp;
            item.a = event.key.keysym.sym;
            item.b = event.key.keysym.mod;
            item.c = event.type == SDL_KEYDOWN ? event.key.keysym.unicode : 0;
            return true;
        case SDL_JOYAXISMOTION:
            item.kind = ItemKind::Axis;
            item.a = event.jaxis.which;
            item.b = event.jaxis.axis;
            item.c = event.jaxis.value;
            return true;
        case SDL_JOYHATMOTION:
            item.kind = ItemKind::Hat;
            item.a = event.jhat.which;
            item.b = event.jhat.hat;
            item.c = event.jhat.value;
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            item.kind = event.type == SDL_JOYBUTTONDOWN ? ItemKind::ButtonDown : ItemKind::ButtonUp;
            item.a = event.jbutton.which;
            item.b = event.jbutton.button;
            return true;
        case SDL_QUIT: item.kind = ItemKind::Quit; return true;
        default: return false;
    }
}

// The SDL event of a recorded item (not a wait).
SDL_Event toEvent(const RecordedItem& item) {
    SDL_Event event{};
    switch (item.kind) {
        case ItemKind::KeyDown:
        case ItemKind::KeyUp:
            event.type = item.kind == ItemKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.type = event.type;
            event.key.state = item.kind == ItemKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = static_cast<SDLKey>(item.a);
            event.key.keysym.mod = static_cast<SDLMod>(item.b);
            event.key.keysym.unicode = static_cast<Uint16>(item.c);
            break;
        case ItemKind::Axis:
            event.type = SDL_JOYAXISMOTION;
            event.jaxis.which = static_cast<Uint8>(item.a);
            event.jaxis.axis = static_cast<Uint8>(item.b);
            event.jaxis.value = static_cast<Sint16>(item.c);
            break;
        case ItemKind::Hat:
            event.type = SDL_JOYHATMOTION;
            event.jhat.which = static_cast<Uint8>(item.a);
            event.jhat.hat = static_cast<Uint8>(item.b);
            event.jhat.value = static_cast<Uint8>(item.c);
            break;
        case ItemKind::ButtonDown:
        case ItemKind::ButtonUp:
            event.type = item.kind == ItemKind::ButtonDown ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            event.jbutton.which = static_cast<Uint8>(item.a);
            event.jbutton.button = static_cast<Uint8>(item.b);
            event.jbutton.state = item.kind == ItemKind::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
            break;
        case ItemKind::Quit:
        case ItemKind::Wait: event.type = SDL_QUIT; break;
    }
    return event;
}

// Writes a recordable event taken at the current read point.
void recordEvent(const SDL_Event& event) {
    RecordedItem item;
    item.stamp = sitting().current;
    if (toItem(event, item)) writeLine(itemLine(item));
}

// Record: SDL's events, each recordable one written; a wait's length is
// measured, added to the virtual clock and written before its event.
bool takeRecorded(SDL_Event& event, bool wait) {
    Sitting& s = sitting();
    if (!wait) {
        if (!SDL_PollEvent(&event)) return false;
        recordEvent(event);
        return true;
    }
    const Uint32 start = sittingTime().now();
    const int got = sittingTime().waitEvent(&event);
    const Uint32 waited = sittingTime().now() - start;
    s.virtualNow += waited;
    if (waited > 0) {
        RecordedItem item;
        item.stamp = s.current;
        item.kind = ItemKind::Wait;
        item.ms = waited;
        writeLine(itemLine(item));
    }
    if (!got) return false;
    recordEvent(event);
    // A sitting may wait long for a key: what led to the wait is kept at once.
    flushRecording();
    return true;
}

// Drops SDL's own events during a replay; true when the window was closed.
bool windowClosedNow() {
    Sitting& s = sitting();
    SDL_Event real;
    while (SDL_PollEvent(&real)) {
        if (real.type == SDL_QUIT) s.pendingWindowQuit = true;
    }
    return s.pendingWindowQuit;
}

// Waits as long as a recorded wait lasted (not with "-fast"), looking for a closed window.
void replayWait(Uint32 milliseconds) {
    Sitting& s = sitting();
    s.virtualNow += milliseconds;
    if (!paced()) return;
    while (milliseconds > 0 && !windowClosedNow()) {
        const Uint32 slice = std::min(milliseconds, kSleepSliceMs);
        sittingTime().sleep(slice);
        milliseconds -= slice;
    }
}

// The last frame the recording knows of.
int lastRecordedFrame() {
    const Recording& r = sitting().recording;
    int last = 0;
    if (!r.items.empty()) last = r.items.back().stamp.frame;
    if (!r.screens.empty()) last = std::max(last, r.screens.back().frame);
    if (r.end) last = std::max(last, r.end->frame);
    return last;
}

// Tells whether a replay whose recording has nothing left has gone past its end.
bool pastTheEnd() {
    const Sitting& s = sitting();
    if (s.current.frame > lastRecordedFrame()) return true;
    const auto& items = s.recording.items;
    const int pointsThisFrame =
        !items.empty() && items.back().stamp.frame == s.current.frame ? items.back().stamp.point : 0;
    return s.current.point > pointsThisFrame + kStrayReadPoints;
}

// A closed window: the event that ends the player.
bool quitEvent(SDL_Event& event) {
    event = SDL_Event{};
    event.type = SDL_QUIT;
    return true;
}

// Replay: the recording's events of the current read point, in order; a wait's
// recorded length is waited. See takeEvent for the late and the missing ones.
bool takeReplayed(SDL_Event& event, bool wait) {
    Sitting& s = sitting();
    const auto& items = s.recording.items;
    for (;;) {
        if (windowClosedNow()) {
            s.windowClosed = true;
            return quitEvent(event);
        }
        if (s.nextItem == items.size()) {
            if (!wait && !pastTheEnd()) return false;
            // The recording ends here: as if the window had been closed.
            if (s.recording.end) reportWentDifferently();
            return quitEvent(event);
        }
        const RecordedItem& item = items[s.nextItem];
        if (s.current < item.stamp) {
            if (!wait) return false;
            reportWentDifferently();  // a wait the recording did not have here
        } else if (item.stamp < s.current) {
            reportWentDifferently();  // an event its read point never took
        }
        ++s.nextItem;
        if (item.kind == ItemKind::Wait) {
            replayWait(item.ms);
            continue;
        }
        event = toEvent(item);
        return true;
    }
}

// The arguments of the sitting, without "-record FILE".
std::vector<std::string> sittingArguments() {
    const PlatformState& state = platformState();
    std::vector<std::string> words;
    for (int i = 1; i < state.argCount; ++i) {
        if (state.argList[i] == "-record") {
            ++i;
            continue;
        }
        words.push_back(state.argList[i]);
    }
    return words;
}

// `path` made absolute from the current folder.
std::string absolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::unique_ptr<char, void (*)(void*)> here(getcwd(nullptr, 0), &std::free);
    return here ? std::string(here.get()) + "/" + path : path;
}

// Opens the file of "-record"; a file that cannot be opened leaves the sitting live.
void openRecording(const std::string& path) {
    Sitting& s = sitting();
    s.recordPath = path;
    s.recordFile.reset(std::fopen(path.c_str(), "w"));
    if (!s.recordFile) {
        std::fprintf(stderr, "quon-player: cannot record to %s: %s: playing on unrecorded\n", path.c_str(),
                     std::strerror(errno));
        return;
    }
    s.mode = SittingMode::Record;
    s.recordedArguments = sittingArguments();
}

// Reads the recording of "-replay"; an unreadable one ends the player with status 2.
void readReplay(const std::string& path) {
    RecordingResult result = readRecordingFile(path);
    if (!result.recording) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        std::exit(2);
    }
    Sitting& s = sitting();
    s.recording = std::move(*result.recording);
    s.mode = SittingMode::Replay;
    s.fast = findOption("-fast") != 0;
    if (const auto folder = optionValue("-screenshots")) s.screenshotFolder = absolutePath(*folder);
}

// The replay's own display options, added to the recorded arguments.
std::vector<std::string> replayDisplayOptions() {
    std::vector<std::string> words;
    if (findOption("-debug")) words.emplace_back("-debug");
    if (findOption("-fullscreen")) words.emplace_back("-fullscreen");
    if (const auto scale = optionValue("-scale")) {
        words.emplace_back("-scale");
        words.push_back(*scale);
    }
    return words;
}

// Keeps the program name, `extra` and the recording's arguments as the command
// line; an option is looked up at its first place, so those of `extra` win.
void useArguments(const std::vector<std::string>& recorded, const std::vector<std::string>& extra) {
    std::vector<std::string> words;
    words.push_back(platformState().argList.empty() ? std::string("quon-player") : platformState().argList[0]);
    words.insert(words.end(), extra.begin(), extra.end());
    words.insert(words.end(), recorded.begin(), recorded.end());
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    copyArguments(static_cast<int>(pointers.size()), pointers.data());
}

// Ends a replay that cannot start with status 2.
[[noreturn]] void refuseReplay(const std::string& message) {
    std::fprintf(stderr, "quon-player: %s\n", message.c_str());
    std::exit(2);
}

// Saves the frame as DIR/frame-NNNNNN.png for "-screenshots DIR".
void saveFramePicture(SDL_Surface* surface, int frame) {
    Sitting& s = sitting();
    if (s.screenshotFolder.empty() || !surface) return;
    if (mkdir(s.screenshotFolder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "quon-player: cannot make %s: %s\n", s.screenshotFolder.c_str(), std::strerror(errno));
        s.screenshotFolder.clear();
        return;
    }
    std::string bytes;
    if (!encodePng(surface, bytes)) return;
    writeFileAtomic(s.screenshotFolder + formatText("/frame-%06d.png", frame), bytes);
}

// Compares the frame's CRC with the recording's CRC of that frame, when it has one.
void compareScreen(int frame, Uint32 crc) {
    Sitting& s = sitting();
    const auto& screens = s.recording.screens;
    while (s.nextScreen < screens.size() && screens[s.nextScreen].frame < frame) ++s.nextScreen;
    if (s.nextScreen == screens.size() || screens[s.nextScreen].frame != frame) return;
    const Uint32 recorded = screens[s.nextScreen].crc;
    if (crc == recorded) return;
    s.differed = true;
    if (s.screenDiffered) return;
    s.screenDiffered = true;
    std::fprintf(stderr, "replay: frame %d looks different from the recording (screen %08x, recorded %08x)\n", frame,
                 static_cast<unsigned>(crc), static_cast<unsigned>(recorded));
    std::fflush(stderr);
}

// Takes the CRC of the current frame: written (record) or compared and saved (replay).
void takeScreen(SDL_Surface* surface) {
    Sitting& s = sitting();
    if (s.lastScreenFrame == s.frame) return;
    s.lastScreenFrame = s.frame;
    const Uint32 crc = surfaceCrc(surface);
    if (s.mode == SittingMode::Record) {
        writeLine(screenLine(RecordedScreen{s.frame, crc}));
        return;
    }
    compareScreen(s.frame, crc);
    saveFramePicture(surface, s.frame);
}

// The end kind of an exit.
RecordedEnd endOf(const std::optional<std::string>& commandLine) {
    RecordedEnd end;
    end.frame = sitting().frame;
    end.kind = commandLine ? EndKind::Execl : (sitting().quitTaken ? EndKind::Quit : EndKind::Exit);
    if (commandLine) end.command = *commandLine;
    return end;
}

// Writes the end of a recording and closes it.
void endRecording(const RecordedEnd& end) {
    Sitting& s = sitting();
    writeLine(endLine(end));
    for (const SavedFile& file : saveFolderFiles()) writeLine(fileLine(file, true));
    flushRecording();
    s.recordFile.reset();
}

// The words of an end for the report.
std::string endText(const RecordedEnd& end) {
    switch (end.kind) {
        case EndKind::Quit: return formatText("at frame %d (the window closed)", end.frame);
        case EndKind::Exit: return formatText("at frame %d (the player left)", end.frame);
        case EndKind::Execl: break;
    }
    return formatText("at frame %d (starting %s)", end.frame, end.command.c_str());
}

// Compares the end of a replay with the recording's and removes the scratch folder.
void endReplay(const RecordedEnd& end) {
    Sitting& s = sitting();
    if (s.windowClosed) {
        std::fprintf(stderr, "replay: stopped at frame %d: the window was closed\n", s.frame);
        s.differed = true;
    } else if (s.recording.end) {
        const RecordedEnd& recorded = *s.recording.end;
        if (recorded.frame != end.frame || recorded.kind != end.kind || recorded.command != end.command) {
            std::fprintf(stderr, "replay: the sitting ended %s, the recording %s\n", endText(end).c_str(),
                         endText(recorded).c_str());
            s.differed = true;
        }
        const std::string report = compareSaveFolders(s.recording.endFiles, saveFolderFiles());
        if (!report.empty()) {
            std::fputs(report.c_str(), stderr);
            s.differed = true;
        }
    }
    std::fflush(stderr);
    s.status = s.differed ? 1 : 0;
    if (!s.scratchFolder.empty()) removeScratchUserFolder(s.scratchFolder);
    s.scratchFolder.clear();
}

}  // namespace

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

SittingMode sittingMode() { return sitting().mode; }

void prepareSitting() {
    const auto record = optionValue("-record");
    const auto replay = optionValue("-replay");
    if (record && replay) refuseReplay("-record and -replay cannot be given together");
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

void enterReplay() {
    Sitting& s = sitting();
    if (s.mode != SittingMode::Replay) return;
    useArguments(s.recording.arguments, replayDisplayOptions());
    const std::string& game = s.recording.game;
    bool found = false;
    for (const std::string& folder : gameFolderCandidates(game)) {
        struct stat info {};
        if (isGameFolderName(game) && stat((folder + "/game.ini").c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            found = true;
        }
    }
    if (!found) refuseReplay("the recording is of the game \"" + game + "\", which is not beside the player");
    const std::optional<std::string> scratch = makeScratchUserFolder(game, s.recording.startFiles);
    if (!scratch) std::exit(2);
    s.scratchFolder = *scratch;
    Folders& folders = currentFolders();
    if (folders.userReadable) folders.userGames = folders.user;
    folders.user = *scratch;
    folders.userProblem.clear();
    folders.userReadable = true;
}

unsigned sittingSeed(unsigned liveSeed) {
    Sitting& s = sitting();
    s.seed = s.mode == SittingMode::Replay ? s.recording.seed : liveSeed;
    return s.seed;
}

void beginSitting() {
    Sitting& s = sitting();
    if (s.mode == SittingMode::Live) return;
    if (s.mode == SittingMode::Record) {
        s.virtualNow = SDL_GetTicks();
        Recording header;
        header.game = platformState().GameDir;
        header.arguments = s.recordedArguments;
        header.seed = s.seed;
        header.clock = s.virtualNow;
        writeLine(headerLines(header));
        for (const SavedFile& file : saveFolderFiles()) writeLine(fileLine(file, false));
        flushRecording();
    } else {
        s.virtualNow = s.recording.clock;
        if (platformState().GameDir != s.recording.game) reportWentDifferently();
    }
    gameClock() = virtualClock();
}

void sittingBeginFrame() {
    Sitting& s = sitting();
    if (s.frame < INT_MAX) s.frame += 1;
    s.pointsTaken = 0;
    s.current = Stamp{s.frame, 0};
    if (s.mode == SittingMode::Record) flushRecording();
}

void sittingBeginReadPoint() {
    Sitting& s = sitting();
    s.current = Stamp{s.frame, s.pointsTaken};
    if (s.pointsTaken < INT_MAX) s.pointsTaken += 1;
}

int sittingFrame() { return sitting().frame; }

bool takeEvent(SDL_Event& event, bool wait) {
    bool got = false;
    switch (sitting().mode) {
        case SittingMode::Record: got = takeRecorded(event, wait); break;
        case SittingMode::Replay: got = takeReplayed(event, wait); break;
        case SittingMode::Live: got = (wait ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) != 0; break;
    }
    // A closed window ends the player: the end of the sitting is a quit.
    if (got && event.type == SDL_QUIT) sitting().quitTaken = true;
    return got;
}

void sittingEndFrame(SDL_Surface* surface) {
    const Sitting& s = sitting();
    if (s.mode == SittingMode::Live || s.frame % kScreenEvery != 0) return;
    takeScreen(surface);
}

void endSitting(SDL_Surface* surface, const std::optional<std::string>& commandLine) {
    Sitting& s = sitting();
    if (s.mode == SittingMode::Live || s.ended) return;
    s.ended = true;
    takeScreen(surface);
    const RecordedEnd end = endOf(commandLine);
    if (s.mode == SittingMode::Record) {
        endRecording(end);
    } else {
        endReplay(end);
    }
}

int replayStatus() { return sitting().status; }

void resetSitting() {
    Sitting& s = sitting();
    if (!s.scratchFolder.empty()) removeScratchUserFolder(s.scratchFolder);
    s = Sitting{};
}
