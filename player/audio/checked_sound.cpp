/*
 * Gates sound bytes on their way to the mixer: the format verdict comes first, the decoded size is
 * weighed for chunks only, and admitting, reading and decoding all rest on that one judgement.
 */
#include "checked_sound.h"

#include <SDL.h>

#include "chunk_size.h"
#include "data_place.h"
#include "file_io.h"
#include "game_files.h"
#include "mixer_library.h"
#include "sound_format.h"

std::string soundUseProblem(const std::string& bytes, SoundUse use) {
    const SoundVerdict verdict = judgeSoundFile(bytes);
    if (!verdict.accepted() || use == SoundUse::Music) return verdict.problem;
    return chunkSizeProblem(verdict);
}

bool admitSound(const std::string& path, const std::string& bytes, SoundUse use) {
    const std::string problem = soundUseProblem(bytes, use);
    if (!problem.empty()) dataError(DataPlace{gameRelativeName(path)}, "refused: " + problem);
    return problem.empty();
}

bool readAdmittedSound(const std::string& path, std::string& bytes, SoundUse use) {
    if (readMediaFile(path, bytes) != ReadStatus::Ok) return false;
    return admitSound(path, bytes, use);
}

ChunkPtr decodeSoundChunk(const std::string& bytes) {
    if (!soundUseProblem(bytes, SoundUse::Chunk).empty()) return nullptr;
    // The stream reads `bytes` in place, so they must stay alive until the load returns; the 1
    // passed below has the mixer close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return ChunkPtr(stream ? mixer().loadWavRw(stream, 1) : nullptr);
}
