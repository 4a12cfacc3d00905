// A sound effect as the player takes it: the file's bytes judged (only Ogg
// Vorbis and PCM WAV files whose chunks lie within the file go on), then decoded
// into a chunk of the mixer opened on SDL's silent driver, as an action's sound
// is when first played. A chunk comes only from bytes that were taken.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "checked_sound.h"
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
    const bool taken = admitSound("sounds/fuzz.wav", bytes);
    fuzzCheck(taken == judgeSoundFile(bytes).accepted(), "a file is taken exactly when its content is judged a sound");
    if (!taken) return 0;
    LazySound sound("sounds/fuzz.wav", bytes);
    const Mix_Chunk* chunk = sound.chunk();
    fuzzCheck(chunk == nullptr || chunk->abuf != nullptr || chunk->alen == 0, "a decoded chunk holds its samples");
    fuzzCheck(sound.chunk() == chunk, "a sound is decoded once");
    return 0;
}
