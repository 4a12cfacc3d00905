/*
 * Holds a sound file's bytes until the first chunk() call trades them for a decoded chunk, so
 * reading costs only a file read and a signature check. Decoding is tried once, whatever the
 * outcome.
 */
#include "lazy_sound.h"

#include <utility>

#include "file_io.h"
#include "game_files.h"
#include "log.h"
#include "mixer_library.h"
#include "sounds_ahead.h"

namespace {

// Tells whether the mixer is open: it decodes only for its opened output format.
bool mixerIsOpen() {
    return mixer().querySpec(nullptr, nullptr, nullptr) != 0;
}

// Tells whether `bytes` hold `tag` at `offset`.
bool tagAt(const std::string& bytes, std::size_t offset, const char* tag) {
    // compare throws when offset exceeds the size, so callers check the length first.
    return bytes.compare(offset, std::char_traits<char>::length(tag), tag) == 0;
}

}  // namespace

LazySound::LazySound(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

LazySound::LazySound(ChunkPtr chunk) : decoded_(std::move(chunk)), tried_(true) {}

Mix_Chunk* LazySound::chunk() {
    if (tried_) return decoded_.get();
    // Returning before tried_ is set keeps the bytes, so a later call can still decode them.
    if (!mixerIsOpen()) return nullptr;
    tried_ = true;
    // The same bytes decoded ahead give the same chunk.
    decoded_ = takeDecodedAhead(path_, bytes_);
    SDL_RWops* stream = decoded_ ? nullptr : SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (stream) decoded_.reset(mixer().loadWavRw(stream, 1));
    // The stream reads bytes_ in place, so they go only after decoding; the swap also releases
    // their capacity, which clear() need not do.
    std::string().swap(bytes_);
    if (!decoded_) debugLog("failed to decode %s", path_.c_str());
    return decoded_.get();
}

bool hasSoundSignature(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    // RIFF also wraps other content, so the form type after the four-byte size decides.
    if (tagAt(bytes, 0, "RIFF")) return bytes.size() >= 12 && tagAt(bytes, 8, "WAVE");
    return tagAt(bytes, 0, "WAVE") || tagAt(bytes, 0, "FORM") || tagAt(bytes, 0, "OggS") ||
           tagAt(bytes, 0, "fLaC") || tagAt(bytes, 0, "Crea");
}

SharedSound readSound(const std::string& path) {
    if (!mixerIsOpen()) return nullptr;
    std::string bytes;
    if (readRegularFile(path, bytes, static_cast<std::size_t>(kMaxMediaFileBytes)) != ReadStatus::Ok) return nullptr;
    if (!hasSoundSignature(bytes)) return nullptr;
    return std::make_shared<LazySound>(path, std::move(bytes));
}
