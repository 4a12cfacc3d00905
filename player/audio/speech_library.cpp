#include "speech_library.h"

#include <dlfcn.h>

namespace {

// Looks up `name` in `library` into `slot`; false when it is not there.
template <typename Function>
bool bind(void* library, const char* name, Function& slot) {
    void* address = dlsym(library, name);
    if (!address) return false;
    slot = reinterpret_cast<Function>(address);
    return true;
}

// Loads the library and its functions; none when something is missing.
const SpeechFunctions* loadSpeechFunctions() {
    static SpeechFunctions functions{};
    void* library = dlopen(kSpeechLibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library) return nullptr;
    const bool complete = bind(library, "espeak_Initialize", functions.initialize) &&
                          bind(library, "espeak_SetSynthCallback", functions.setSynthCallback) &&
                          bind(library, "espeak_SetVoiceByProperties", functions.setVoiceByProperties) &&
                          bind(library, "espeak_ListVoices", functions.listVoices) &&
                          bind(library, "espeak_Synth", functions.synth);
    if (complete) return &functions;
    dlclose(library);
    return nullptr;
}

}  // namespace

const SpeechFunctions* speechFunctions() {
    static const SpeechFunctions* functions = loadSpeechFunctions();
    return functions;
}
