#include "sounds_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include <SDL_mixer.h>
#include <SDL_thread.h>

#include "checked_sound.h"
#include "file_io.h"
#include "file_system.h"
#include "game_files.h"
#include "mixer_library.h"
#include "platform_state.h"
#include "thread_priority.h"

namespace {

// One file decoded ahead: where it was read, its bytes and their chunk.
struct DecodedAhead {
    std::string path;
    std::string bytes;
    ChunkPtr chunk;
};

// The decoding's work and results, shared by the thread and the player's
// thread under `lock`; `changed` is signalled when the mixer's opening step
// has run and whenever a file is done.
struct AheadState {
    std::function<void()> openMixer;
    std::deque<std::string> pending;  // files not begun, in the order they are decoded
    std::string underWay;             // the file being decoded, "" for none
    std::vector<DecodedAhead> done;
    bool opened = true;               // the opening step has run (or there is none)
    bool stop = false;
    std::mutex lock;
    std::condition_variable changed;
    SDL_Thread* thread = nullptr;
};

AheadState& aheadState() {
    static AheadState state;
    return state;
}

// Tells whether the mixer is open: chunks are decoded for its output format.
bool mixerIsOpen() {
    return mixer().querySpec(nullptr, nullptr, nullptr) != 0;
}

// Runs the thread's opening step and tells the player's thread it has run.
void runOpeningStep(AheadState& state) {
    if (state.openMixer) state.openMixer();
    const std::lock_guard<std::mutex> hold(state.lock);
    state.opened = true;
    state.changed.notify_all();
}

// Leaves the files not begun to their first play, as the thread ends.
void leaveTheRest(AheadState& state) {
    const std::lock_guard<std::mutex> hold(state.lock);
    state.pending.clear();
    state.underWay.clear();
    state.changed.notify_all();
}

// Takes the next file to decode and marks it under way; "" when the thread is
// to end (asked to stop, or nothing left).
std::string nextFile(AheadState& state) {
    const std::lock_guard<std::mutex> hold(state.lock);
    state.underWay.clear();
    state.changed.notify_all();
    if (state.stop || state.pending.empty()) {
        state.pending.clear();
        return "";
    }
    state.underWay = std::move(state.pending.front());
    state.pending.pop_front();
    return state.underWay;
}

// The decoding thread: the opening step, then each file in turn until all are
// done or it is asked to stop. It runs on beside the game: the frames it
// shares a single core with come first.
int decodeAll(void* data) {
    AheadState& state = *static_cast<AheadState*>(data);
    lowerThreadPriority(kAheadNiceness);
    runOpeningStep(state);
    if (!mixerIsOpen()) {
        leaveTheRest(state);  // nothing to decode for
        return 0;
    }
    std::size_t bytesRead = 0;
    for (std::string path = nextFile(state); !path.empty(); path = nextFile(state)) {
        if (bytesRead >= kMostBytesAhead) continue;
        DecodedAhead entry;
        entry.path = path;
        // A file that would pass the bytes left is left to its first play.
        if (readRegularFile(path, entry.bytes, kMostBytesAhead - bytesRead) != ReadStatus::Ok) continue;
        bytesRead += entry.bytes.size();
        // Refused content is left to its first play, which says why.
        entry.chunk = decodeSoundChunk(entry.bytes);
        if (!entry.chunk) continue;
        const std::lock_guard<std::mutex> hold(state.lock);
        state.done.push_back(std::move(entry));
    }
    return 0;
}

// Waits until the thread is done with the file under way. Never inlined: the
// handheld's budget script finds it by name to count the frames that wait.
[[gnu::noinline]] void waitForFileUnderWay(AheadState& state, std::unique_lock<std::mutex>& held,
                                           const std::string& path) {
    state.changed.wait(held, [&] { return state.underWay != path; });
}

// Tells whether `path` is a plain regular file of at most the bytes decoded ahead in all.
bool isPlainSoundFile(const std::string& path) {
    const EntryStatus status = pathStatus(path, false);
    return status.kind == EntryKind::Regular && static_cast<unsigned long long>(status.size) <= kMostBytesAhead;
}

// Adds to `paths` the plain sound files of `folder` whose names are not in `taken` yet.
void addFolderSounds(const std::string& folder, std::set<std::string>& taken, std::vector<std::string>& paths) {
    // Entries are looked at up to a bound, so a folder of countless files costs little.
    const std::optional<std::vector<std::string>> names = folderEntryNames(folder, 4 * kMostSoundsAhead);
    if (!names) return;
    for (const std::string& name : *names) {
        if (paths.size() >= kMostSoundsAhead) break;
        if (!isPlainFileName(name) || !taken.insert(name).second) continue;
        // The first folder holding a name is the one the game's files come from.
        const std::string path = folder + "/" + name;
        if (isPlainSoundFile(path)) paths.push_back(path);
    }
}

// Waits for the decoding thread, asking it first to stop after the file under way when `stop`.
void joinDecoding(bool stop) {
    AheadState& state = aheadState();
    if (!state.thread) return;
    if (stop) {
        const std::lock_guard<std::mutex> hold(state.lock);
        state.stop = true;
    }
    SDL_WaitThread(state.thread, nullptr);
    state.thread = nullptr;
    state.openMixer = nullptr;
}

}  // namespace

void startDecodingAhead(const std::vector<std::string>& paths, std::function<void()> openMixer) {
    AheadState& state = aheadState();
    if (state.thread) return;
    if (!openMixer && (paths.empty() || !mixerIsOpen())) return;
    state.openMixer = std::move(openMixer);
    {
        const std::lock_guard<std::mutex> hold(state.lock);
        state.pending.assign(paths.begin(),
                             paths.begin() + static_cast<std::ptrdiff_t>(std::min(paths.size(), kMostSoundsAhead)));
        state.stop = false;
        state.opened = false;
    }
    state.thread = SDL_CreateThread(decodeAll, &state);
    if (state.thread) return;
    // Without a thread the mixer is still opened, here.
    state.pending.clear();
    if (state.openMixer) state.openMixer();
    state.openMixer = nullptr;
    state.opened = true;
}

void waitUntilOpenedAhead() {
    AheadState& state = aheadState();
    std::unique_lock<std::mutex> held(state.lock);
    state.changed.wait(held, [&] { return state.opened; });
}

void finishDecodingAhead() {
    joinDecoding(true);
}

void waitUntilDecodedAhead() {
    joinDecoding(false);
}

ChunkPtr takeDecodedAhead(const std::string& path, const std::string& bytes) {
    AheadState& state = aheadState();
    std::unique_lock<std::mutex> held(state.lock);
    // Not begun: the caller decodes it now, and the thread leaves it out.
    const auto waiting = std::find(state.pending.begin(), state.pending.end(), path);
    if (waiting != state.pending.end()) state.pending.erase(waiting);
    if (state.underWay == path) waitForFileUnderWay(state, held, path);
    for (auto it = state.done.begin(); it != state.done.end(); ++it) {
        if (it->path != path || it->bytes != bytes) continue;
        ChunkPtr chunk = std::move(it->chunk);
        state.done.erase(it);
        return chunk;
    }
    return nullptr;
}

void keepDecoded(const std::string& path, const std::string& bytes, ChunkPtr chunk) {
    if (!chunk) return;
    AheadState& state = aheadState();
    const std::lock_guard<std::mutex> hold(state.lock);
    std::size_t held = chunk->alen;
    for (const DecodedAhead& entry : state.done) held += entry.chunk->alen;
    if (held > kMostDecodedBytesKept) return;
    state.done.push_back(DecodedAhead{path, bytes, std::move(chunk)});
}

void dropDecodedAhead() {
    finishDecodingAhead();
    aheadState().done.clear();
}

std::vector<std::string> gameSoundsToDecodeAhead() {
    std::vector<std::string> paths;
    std::set<std::string> taken;
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        addFolderSounds(base + "/sounds", taken, paths);
    }
    return paths;
}
