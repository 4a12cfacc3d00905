/*
 * A static pointer that is never deleted keeps one CheckMixer alive to the end, however often this
 * is called.
 */
#include "fuzz_mixer.h"

#include <SDL.h>

#include "fuzz_support.h"
#include "media_check.h"
#include "session_state.h"

void fuzzOpenSilentMixer() {
    session.debugEnabled = 0;
    static const CheckMixer* const mixer = new CheckMixer;
    fuzzCheck(mixer->ready(), "the mixer opens on the silent driver");
    SDL_PauseAudio(1);
}
