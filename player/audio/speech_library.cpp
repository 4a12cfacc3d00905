/*
 * Resolves eSpeak NG's entry points at run time, all or nothing, into one table shared by every
 * caller.
 */
#include "speech_library.h"

#include <dlfcn.h>

#include "library_symbol.h"

namespace {

// Loads the library and its functions; none when something is missing.
const SpeechFunctions* loadSpeechFunctions() {
    static SpeechFunctions functions{};
    void* library = dlopen(kSpeechLibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library) return nullptr;
    const bool complete = bindSymbol(library, "espeak_Initialize", functions.initialize) &&
                          bindSymbol(library, "espeak_SetSynthCallback", functions.setSynthCallback) &&
                          bindSymbol(library, "espeak_SetVoiceByProperties", functions.setVoiceByProperties) &&
                          bindSymbol(library, "espeak_ListVoices", functions.listVoices) &&
                          bindSymbol(library, "espeak_Synth", functions.synth);
    // The handle stays open after success, since closing it could leave these pointers dangling.
    if (complete) return &functions;
    dlclose(library);
    return nullptr;
}

}  // namespace

const SpeechFunctions* speechFunctions() {
    // Initialized once even with concurrent callers; a failure sticks too, so later calls return
    // null without another dlopen.
    static const SpeechFunctions* functions = loadSpeechFunctions();
    return functions;
}
