// A sound effect as the player takes it: the file's bytes judged (only Ogg
// Vorbis and PCM WAV files whose chunks lie within the file, and whose decoded
// size stays within the cap, go on), then decoded into a chunk of the mixer
// opened on SDL's silent driver, as an action's sound is when first played. A
// chunk comes only from bytes that were taken, and never holds more than the
// bound those bytes were judged by.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "checked_sound.h"
#include "chunk_size.h"
#include "fuzz_mixer.h"
#include "fuzz_support.h"
#include "lazy_sound.h"
#include "sound_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzOpenSilentMixer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzzInputText(data, size);
    const bool taken = admitSound("sounds/fuzz.wav", bytes, SoundUse::Chunk);
    fuzzCheck(taken == soundUseProblem(bytes, SoundUse::Chunk).empty(),
              "a file is taken exactly when its content and decoded size are judged a sound");
    fuzzCheck(!taken || judgeSoundFile(bytes).accepted(), "a sound taken is of a format the player plays");
    if (!taken) return 0;
    const std::uint64_t bound = decodedChunkBytes(judgeSoundFile(bytes), currentMixerOutput());
    LazySound sound("sounds/fuzz.wav", bytes);
    const Mix_Chunk* chunk = sound.chunk();
    fuzzCheck(chunk == nullptr || chunk->abuf != nullptr || chunk->alen == 0, "a decoded chunk holds its samples");
    fuzzCheck(chunk == nullptr || chunk->alen <= bound, "a decoded chunk stays within its judged bound");
    fuzzCheck(sound.chunk() == chunk, "a sound is decoded once");
    return 0;
}
