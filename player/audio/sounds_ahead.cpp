#include "sounds_ahead.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

#include <SDL_mixer.h>
#include <SDL_thread.h>

#include "checked_sound.h"
#include "file_io.h"
#include "game_files.h"
#include "mixer_library.h"
#include "platform_state.h"
#include "unique_dir.h"

namespace {

// One file decoded ahead: where it was read, its bytes and their chunk.
struct DecodedAhead {
    std::string path;
    std::string bytes;
    ChunkPtr chunk;
};

// The decoding's work and results. The thread fills `done` alone while it runs;
// the player's thread reads it only once the thread has been waited for.
struct AheadState {
    std::function<void()> openMixer;
    std::vector<std::string> paths;
    std::vector<DecodedAhead> done;
    std::atomic<bool> stop{false};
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

// The decoding thread: each file in turn until all are done or it is asked to stop.
int decodeAll(void* data) {
    AheadState& state = *static_cast<AheadState*>(data);
    if (state.openMixer) state.openMixer();
    if (!mixerIsOpen()) return 0;
    std::size_t bytesRead = 0;
    for (const std::string& path : state.paths) {
        if (state.stop.load() || bytesRead >= kMostBytesAhead) break;
        DecodedAhead entry;
        entry.path = path;
        // A file that would pass the bytes left is left to its first play.
        if (readRegularFile(path, entry.bytes, kMostBytesAhead - bytesRead) != ReadStatus::Ok) continue;
        bytesRead += entry.bytes.size();
        // Refused content is left to its first play, which says why.
        entry.chunk = decodeSoundChunk(entry.bytes);
        if (entry.chunk) state.done.push_back(std::move(entry));
    }
    return 0;
}

// Tells whether `path` is a plain regular file of at most the bytes decoded ahead in all.
bool isPlainSoundFile(const std::string& path) {
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<unsigned long long>(status.st_size) <= kMostBytesAhead;
}

// Adds to `paths` the plain sound files of `folder` whose names are not in `taken` yet.
void addFolderSounds(const std::string& folder, std::set<std::string>& taken, std::vector<std::string>& paths) {
    const UniqueDir dir = openListing(folder);
    if (!dir) return;
    // Entries are looked at up to a bound, so a folder of countless files costs little.
    std::size_t seen = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (paths.size() >= kMostSoundsAhead || ++seen > 4 * kMostSoundsAhead) break;
        const std::string name = entry->d_name;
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
    if (stop) state.stop.store(true);
    SDL_WaitThread(state.thread, nullptr);
    state.thread = nullptr;
    state.openMixer = nullptr;
    state.paths.clear();
}

}  // namespace

void startDecodingAhead(const std::vector<std::string>& paths, std::function<void()> openMixer) {
    AheadState& state = aheadState();
    if (state.thread) return;
    if (!openMixer && (paths.empty() || !mixerIsOpen())) return;
    state.openMixer = std::move(openMixer);
    state.paths.assign(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(std::min(paths.size(), kMostSoundsAhead)));
    state.stop.store(false);
    state.thread = SDL_CreateThread(decodeAll, &state);
    // Without a thread the mixer is still opened, here.
    if (!state.thread && state.openMixer) {
        state.openMixer();
        state.openMixer = nullptr;
    }
}

void finishDecodingAhead() {
    joinDecoding(true);
}

void waitUntilDecodedAhead() {
    joinDecoding(false);
}

ChunkPtr takeDecodedAhead(const std::string& path, const std::string& bytes) {
    AheadState& state = aheadState();
    if (state.thread) return nullptr;
    for (auto it = state.done.begin(); it != state.done.end(); ++it) {
        if (it->path != path || it->bytes != bytes) continue;
        ChunkPtr chunk = std::move(it->chunk);
        state.done.erase(it);
        return chunk;
    }
    return nullptr;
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
