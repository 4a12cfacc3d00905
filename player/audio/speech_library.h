// eSpeak NG, loaded by name when speech first starts, on the speaking thread.
// Linked to the program, it would bring some thirty libraries (the sound
// servers' among them) into every start, although most sittings never speak.
// Built with QUON_LINK_DIRECT, the program links it and these are its own
// functions (speech_linked.cpp instead of speech_library.cpp).
#pragma once

#include <espeak-ng/speak_lib.h>

// The functions of eSpeak NG the speech calls, each as eSpeak NG declares it.
struct SpeechFunctions {
    int (*initialize)(espeak_AUDIO_OUTPUT output, int bufferMilliseconds, const char* path, int options);
    void (*setSynthCallback)(t_espeak_callback* callback);
    espeak_ERROR (*setVoiceByProperties)(espeak_VOICE* voice);
    const espeak_VOICE** (*listVoices)(espeak_VOICE* voice);
    espeak_ERROR (*synth)(const void* text, size_t size, unsigned int position, espeak_POSITION_TYPE positionType,
                          unsigned int endPosition, unsigned int flags, unsigned int* identifier, void* userData);
};

// The shared library's name as the system knows it.
inline constexpr const char* kSpeechLibraryName = "libespeak-ng.so.1";

// eSpeak NG's functions, loaded at the first call; none when the library or
// one of its functions is missing.
const SpeechFunctions* speechFunctions();
