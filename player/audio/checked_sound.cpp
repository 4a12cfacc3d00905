#include "checked_sound.h"

#include <SDL.h>

#include "file_io.h"
#include "game_files.h"
#include "log.h"
#include "mixer_library.h"
#include "sound_format.h"

bool admitSound(const std::string& path, const std::string& bytes) {
    const SoundVerdict verdict = judgeSoundFile(bytes);
    if (!verdict.accepted()) debugLog("refused %s: %s", path.c_str(), verdict.problem.c_str());
    return verdict.accepted();
}

bool readAdmittedSound(const std::string& path, std::string& bytes) {
    if (readRegularFile(path, bytes, static_cast<std::size_t>(kMaxMediaFileBytes)) != ReadStatus::Ok) return false;
    return admitSound(path, bytes);
}

ChunkPtr decodeSoundChunk(const std::string& bytes) {
    if (!judgeSoundFile(bytes).accepted()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return ChunkPtr(stream ? mixer().loadWavRw(stream, 1) : nullptr);
}
