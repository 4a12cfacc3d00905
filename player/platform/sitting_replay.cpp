#include "sitting_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"
#include "fingerprint_text.h"
#include "folders.h"
#include "frame_crc.h"
#include "game_files.h"
#include "options.h"
#include "platform_state.h"
#include "png_writer.h"
#include "sitting_saves.h"
#include "text.h"

namespace {

// A replay whose recording has nothing left ends once a frame reads input this
// many more times than it has read points in the recording.
constexpr int kStrayReadPoints = 300;
// The longest slice a replayed wait sleeps before looking for a closed window.
constexpr Uint32 kSleepSliceMs = 50;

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

// Drops SDL's own events during a replay; true when the window was closed.
bool windowClosedNow() {
    Sitting& s = sittingState();
    SDL_Event real;
    while (SDL_PollEvent(&real)) {
        if (real.type == SDL_QUIT) s.pendingWindowQuit = true;
    }
    return s.pendingWindowQuit;
}

// Waits as long as a recorded wait lasted (not with "-fast"), looking for a closed window.
void replayWait(Uint32 milliseconds) {
    Sitting& s = sittingState();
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
    const Recording& r = sittingState().recording;
    int last = 0;
    if (!r.items.empty()) last = r.items.back().stamp.frame;
    if (!r.screens.empty()) last = std::max(last, r.screens.back().frame);
    if (r.end) last = std::max(last, r.end->frame);
    return last;
}

// Tells whether a replay whose recording has nothing left has gone past its end.
bool pastTheEnd() {
    const Sitting& s = sittingState();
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

// `path` made absolute from the current folder.
std::string absolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::unique_ptr<char, void (*)(void*)> here(getcwd(nullptr, 0), &std::free);
    return here ? std::string(here.get()) + "/" + path : path;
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
    Sitting& s = sittingState();
    if (s.screenshotFolder.empty() || !surface) return;
    std::string problem;
    if (!makeFolder(s.screenshotFolder, 0755, &problem)) {
        std::fprintf(stderr, "quon-player: cannot make %s: %s\n", s.screenshotFolder.c_str(), problem.c_str());
        s.screenshotFolder.clear();
        return;
    }
    std::string bytes;
    if (!encodePng(surface, bytes)) return;
    writeFileAtomic(s.screenshotFolder + formatText("/frame-%06d.png", frame), bytes);
}

// The recording's check of frame `frame`, when it has one.
const RecordedScreen* recordedCheck(int frame) {
    Sitting& s = sittingState();
    const auto& screens = s.recording.screens;
    while (s.nextScreen < screens.size() && screens[s.nextScreen].frame < frame) ++s.nextScreen;
    if (s.nextScreen == screens.size() || screens[s.nextScreen].frame != frame) return nullptr;
    return &screens[s.nextScreen];
}

// Says once that frame `frame` looks different, for `why`; `said` is the flag of that kind.
void sayLooksDifferent(int frame, bool& said, const std::string& why) {
    Sitting& s = sittingState();
    s.differed = true;
    if (said) return;
    said = true;
    std::fprintf(stderr, "replay: frame %d looks different from the recording %s\n", frame, why.c_str());
    std::fflush(stderr);
}

// Version 1: compares the CRC of the picture with the recorded one.
void compareCrc(const RecordedScreen& recorded, SDL_Surface* surface) {
    const Uint32 crc = surfaceCrc(surface);
    if (crc == recorded.crc) return;
    sayLooksDifferent(recorded.frame, sittingState().screenDiffered,
                      formatText("(screen %08x, recorded %08x)", static_cast<unsigned>(crc),
                                 static_cast<unsigned>(recorded.crc)));
}

// The words of a picture difference for the report.
std::string differenceText(const PictureDifference& difference) {
    if (difference.sizeDiffers) return "in its size";
    static const char* const kChannels[] = {"red", "green", "blue"};
    return formatText("around (%d, %d): %s off by %d of 255 levels (at most %d between these displays)", difference.x,
                      difference.y, kChannels[difference.channel], difference.levels, difference.tolerance);
}

// Version 2: compares the game's state exactly and the picture's fingerprint within its tolerance.
void compareCheck(const RecordedScreen& recorded, SDL_Surface* surface, std::uint64_t state) {
    Sitting& s = sittingState();
    if (state != recorded.state) {
        sayLooksDifferent(recorded.frame, s.stateDiffered,
                          formatText("in the game's state (state %016llx, recorded %016llx)",
                                     static_cast<unsigned long long>(state),
                                     static_cast<unsigned long long>(recorded.state)));
    }
    const std::optional<PictureFingerprint> fingerprint = readFingerprint(recorded.picture);
    if (!fingerprint) {
        sayLooksDifferent(recorded.frame, s.screenDiffered, "in its picture: the recorded picture cannot be read");
        return;
    }
    const std::optional<PictureDifference> difference = comparePictures(*fingerprint, pictureFingerprint(surface));
    if (difference) sayLooksDifferent(recorded.frame, s.screenDiffered, "in its picture " + differenceText(*difference));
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

}  // namespace

void reportWentDifferently() {
    Sitting& s = sittingState();
    s.differed = true;
    if (s.wentDifferently) return;
    s.wentDifferently = true;
    std::fprintf(stderr, "replay: the sitting went differently from the recording at frame %d\n", s.frame);
    std::fflush(stderr);
}

bool takeReplayed(SDL_Event& event, bool wait) {
    Sitting& s = sittingState();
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

void readReplay(const std::string& path) {
    RecordingResult result = readRecordingFile(path);
    if (!result.recording) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        std::exit(2);
    }
    Sitting& s = sittingState();
    s.recording = std::move(*result.recording);
    s.mode = SittingMode::Replay;
    s.fast = findOption("-fast") != 0;
    if (const auto folder = optionValue("-screenshots")) s.screenshotFolder = absolutePath(*folder);
}

void endReplay(const RecordedEnd& end) {
    Sitting& s = sittingState();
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

void checkReplayedScreen(SDL_Surface* surface, int frame, std::uint64_t state) {
    if (const RecordedScreen* recorded = recordedCheck(frame)) {
        if (sittingState().recording.version == 1) {
            compareCrc(*recorded, surface);
        } else {
            compareCheck(*recorded, surface, state);
        }
    }
    saveFramePicture(surface, frame);
}

void enterReplay() {
    Sitting& s = sittingState();
    if (s.mode != SittingMode::Replay) return;
    useArguments(s.recording.arguments, replayDisplayOptions());
    const std::string& game = s.recording.game;
    bool found = false;
    for (const std::string& folder : gameFolderCandidates(game)) {
        if (isGameFolderName(game) && pathStatus(folder + "/game.ini", true).kind == EntryKind::Regular) {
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
