#include "lazy_sound.h"

#include <utility>

#include "checked_sound.h"
#include "data_place.h"
#include "mixer_library.h"
#include "sounds_ahead.h"

namespace {

// Tells whether the mixer is open: it decodes only for its opened output format.
bool mixerIsOpen() {
    return mixer().querySpec(nullptr, nullptr, nullptr) != 0;
}

}  // namespace

LazySound::LazySound(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

LazySound::LazySound(ChunkPtr chunk) : decoded_(std::move(chunk)), tried_(true) {}

Mix_Chunk* LazySound::chunk() {
    if (tried_) return decoded_.get();
    if (!mixerIsOpen()) return nullptr;
    tried_ = true;
    // The same bytes decoded ahead give the same chunk.
    decoded_ = takeDecodedAhead(path_, bytes_);
    if (!decoded_) decoded_ = decodeSoundChunk(bytes_);
    if (!decoded_ || !keepBytes_) std::string().swap(bytes_);
    if (!decoded_) dataError(DataPlace{gameRelativeName(path_)}, "failed to decode: it is not played");
    return decoded_.get();
}

void LazySound::keepForLater() {
    // Bytes dropped before keepBytes was asked for cannot vouch for the chunk.
    if (!decoded_ || bytes_.empty() || !mixerIsOpen()) return;
    keepDecoded(path_, bytes_, std::move(decoded_));
    tried_ = false;
}

SharedSound readSound(const std::string& path) {
    if (!mixerIsOpen()) return nullptr;
    std::string bytes;
    if (!readAdmittedSound(path, bytes, SoundUse::Chunk)) return nullptr;
    return std::make_shared<LazySound>(path, std::move(bytes));
}
