/*
 * Turns the SDL events a game takes into lines of a recording, stamped with the current frame and
 * read point, and writes the header, save files and end around them. All of it works on the shared
 * sitting state, whose open file decides whether anything is written. openRecording has to come
 * first, since it opens that file and gathers the arguments that recordHeader writes; events and
 * waits follow, and endRecording closes the file. A failed write drops the file, so the game goes
 * on while later lines are discarded.
 */
#include "sitting_state.h"

#include <cerrno>
#include <cstring>

#include "file_io.h"
#include "platform_state.h"
#include "sitting_saves.h"
#include "unique_fd.h"

namespace {

// The recordable events as items; false for the others.
bool toItem(const SDL_Event& event, RecordedItem& item) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            item.kind = event.type == SDL_KEYDOWN ? ItemKind::KeyDown : ItemKind::KeyUp;
            item.a = event.key.keysym.sym;
            item.b = event.key.keysym.mod;
            // SDL translates a character for presses only, so a release stores 0.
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

// Writes a recordable event taken at the current read point.
void recordEvent(const SDL_Event& event) {
    RecordedItem item;
    item.stamp = sittingState().current;
    if (toItem(event, item)) writeLine(itemLine(item));
}

// The arguments of the sitting, without "-record FILE".
std::vector<std::string> sittingArguments() {
    const PlatformState& state = platformState();
    std::vector<std::string> words;
    for (int i = 1; i < state.argCount; ++i) {
        // Skips the option and the word after it, so a replay that takes over these arguments does
        // not start recording.
        if (state.argList[i] == "-record") {
            ++i;
            continue;
        }
        words.push_back(state.argList[i]);
    }
    return words;
}

}  // namespace

void openRecording(const std::string& path) {
    Sitting& s = sittingState();
    s.recordPath = path;
    // Through the writer: a new file, never through a link, and only a former
    // recording is replaced, so "-record" cannot overwrite a file of the user's.
    std::string error;
    const int fd = startFileInPlace(path, kRecordingMark, error);
    // Binary: a recording's lines end in "\n" alone on every system.
    s.recordFile.reset(fd >= 0 ? fdopen(fd, "wb") : nullptr);
    if (!s.recordFile) {
        if (fd >= 0) {
            // Read before the descriptor is closed, as closing may change errno.
            error = std::strerror(errno);
            const UniqueFd closing(fd);
        }
        std::fprintf(stderr, "quon-player: cannot record to %s: %s: playing on unrecorded\n", path.c_str(),
                     error.c_str());
        return;
    }
    // Reached only with an open file, so a failed start leaves the mode as it was.
    s.mode = SittingMode::Record;
    s.recordedArguments = sittingArguments();
}

void writeLine(const std::string& line) {
    Sitting& s = sittingState();
    // After a failure the file is gone, so the message appears once and later calls do nothing.
    if (!s.recordFile) return;
    if (std::fputs(line.c_str(), s.recordFile.get()) < 0) {
        std::fprintf(stderr, "quon-player: cannot write the recording %s: %s: playing on unrecorded\n",
                     s.recordPath.c_str(), std::strerror(errno));
        s.recordFile.reset();
    }
}

void flushRecording() {
    Sitting& s = sittingState();
    // Lines are buffered by stdio, so a full disk may show up only here and not in writeLine.
    if (s.recordFile && std::fflush(s.recordFile.get()) != 0) {
        std::fprintf(stderr, "quon-player: cannot write the recording %s: %s: playing on unrecorded\n",
                     s.recordPath.c_str(), std::strerror(errno));
        s.recordFile.reset();
    }
}

bool takeRecorded(SDL_Event& event, bool wait) {
    Sitting& s = sittingState();
    if (!wait) {
        if (!SDL_PollEvent(&event)) return false;
        recordEvent(event);
        return true;
    }
    const Uint32 start = sittingTime().now();
    const int got = sittingTime().waitEvent(&event);
    // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 gives 16.
    const Uint32 waited = sittingTime().now() - start;
    s.virtualNow += waited;
    // The wait goes before its event with the same stamp, because a replay takes items in order:
    // 120 ms and then a key become a wait line of 120 and a key line, so the replay sleeps first.
    // A wait of 0 ms gets no line.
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

void endRecording(const RecordedEnd& end) {
    Sitting& s = sittingState();
    // The end line precedes the save files, which are read now to show the folder as the sitting
    // left it.
    writeLine(endLine(end));
    for (const SavedFile& file : saveFolderFiles()) writeLine(fileLine(file, true));
    flushRecording();
    s.recordFile.reset();
}

void recordHeader() {
    Sitting& s = sittingState();
    Recording header;
    header.game = platformState().GameDir;
    header.arguments = s.recordedArguments;
    header.seed = s.seed;
    // The clock as it stands at this call, before later waits advance it.
    header.clock = s.virtualNow;
    writeLine(headerLines(header));
    for (const SavedFile& file : saveFolderFiles()) writeLine(fileLine(file, false));
    flushRecording();
}
