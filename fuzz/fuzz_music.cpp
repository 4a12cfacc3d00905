// Zone music as the player takes it: the file's bytes judged (only Ogg Vorbis
// and PCM WAV files whose chunks lie within the file go on), then opened by the
// mixer from those bytes, kept alive by their owner, on SDL's silent driver.
// The device is paused, so the mixer's thread decodes nothing; Ogg music is
// made to decode a little on this thread by moving its play position.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "checked_sound.h"
#include "fuzz_mixer.h"
#include "fuzz_support.h"
#include "game_music.h"
#include "mixer_library.h"
#include "sound_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzOpenSilentMixer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzzInputText(data, size);
    const SoundVerdict verdict = judgeSoundFile(bytes);
    fuzzCheck(admitSound("music/fuzz.ogg", bytes, SoundUse::Music) == verdict.accepted(), "a file is taken exactly when judged music");
    GameMusic music = GameMusic::fromBytes(bytes);
    fuzzCheck(!music || verdict.accepted(), "music opens only from bytes that were taken");
    if (!music) return 0;
    fuzzCheck(Mix_GetMusicType(music.get()) == (verdict.format == SoundFormat::Wave ? MUS_WAV : MUS_OGG),
              "music opens as the format it was judged to be");
    if (mixer().playMusic(music.get(), 0) == 0) {
        // Seeking an Ogg stream decodes up to the position asked for; a WAV cannot seek.
        Mix_SetMusicPosition(0.05);
        mixer().haltMusic();
    }
    music.reset();
    return 0;
}
