/*
 * Fills the same table with functions bound at link time, never returning null.
 */
#include "speech_library.h"

const SpeechFunctions* speechFunctions() {
    static const SpeechFunctions functions{espeak_Initialize, espeak_SetSynthCallback, espeak_SetVoiceByProperties,
                                           espeak_ListVoices, espeak_Synth};
    return &functions;
}
