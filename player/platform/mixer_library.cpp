#include "mixer_library.h"

#include <dlfcn.h>

#include <string>

namespace {

// The reason the library could not be loaded, for SDL_GetError after a failed open.
std::string& loadFailure() {
    static std::string* failure = new std::string;
    return *failure;
}

// The stand-ins used when the library is missing: they fail as a mixer without a device does.
int missingOpenAudio(int, Uint16, int, int) {
    SDL_SetError("%s", loadFailure().c_str());
    return -1;
}
void missingCloseAudio() {}
int missingQuerySpec(int*, Uint16*, int*) { return 0; }
Mix_Chunk* missingLoadWavRw(SDL_RWops* source, int freeSource) {
    if (source && freeSource) SDL_RWclose(source);
    return nullptr;
}
void missingFreeChunk(Mix_Chunk*) {}
Mix_Music* missingLoadMusTypeRw(SDL_RWops* source, Mix_MusicType, int freeSource) {
    if (source && freeSource) SDL_RWclose(source);
    return nullptr;
}
void missingFreeMusic(Mix_Music*) {}
int missingPlayChannelTimed(int, Mix_Chunk*, int, int) { return -1; }
int missingHaltChannel(int) { return 0; }
int missingVolume(int, int) { return 0; }
int missingPlayMusic(Mix_Music*, int) { return -1; }
int missingHaltMusic() { return 0; }
int missingVolumeMusic(int) { return 0; }
int missingSetPosition(int, Sint16, Uint8) { return 0; }
int missingAllocateChannels(int) { return 0; }

constexpr MixerFunctions kMissingMixer = {
    missingOpenAudio,  missingCloseAudio,      missingQuerySpec,   missingLoadWavRw, missingFreeChunk,
    missingLoadMusTypeRw, missingFreeMusic,       missingPlayChannelTimed, missingHaltChannel, missingVolume,
    missingPlayMusic,  missingHaltMusic,       missingVolumeMusic, missingSetPosition, missingAllocateChannels,
};

// Looks up `name` in `library` into `slot`; false when it is not there.
template <typename Function>
bool bind(void* library, const char* name, Function& slot) {
    void* address = dlsym(library, name);
    if (!address) return false;
    slot = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace

MixerFunctions loadMixerFunctions(const char* name) {
    // Bound lazily, as a linked library is: only the functions called are looked up.
    void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        loadFailure() = std::string("cannot load ") + name + ": " + (reason ? reason : "unknown error");
        return kMissingMixer;
    }
    MixerFunctions f = kMissingMixer;
    const bool complete = bind(library, "Mix_OpenAudio", f.openAudio) && bind(library, "Mix_CloseAudio", f.closeAudio) &&
                          bind(library, "Mix_QuerySpec", f.querySpec) && bind(library, "Mix_LoadWAV_RW", f.loadWavRw) &&
                          bind(library, "Mix_FreeChunk", f.freeChunk) && bind(library, "Mix_LoadMUSType_RW", f.loadMusTypeRw) &&
                          bind(library, "Mix_FreeMusic", f.freeMusic) &&
                          bind(library, "Mix_PlayChannelTimed", f.playChannelTimed) &&
                          bind(library, "Mix_HaltChannel", f.haltChannel) && bind(library, "Mix_Volume", f.volume) &&
                          bind(library, "Mix_PlayMusic", f.playMusic) && bind(library, "Mix_HaltMusic", f.haltMusic) &&
                          bind(library, "Mix_VolumeMusic", f.volumeMusic) &&
                          bind(library, "Mix_SetPosition", f.setPosition) &&
                          bind(library, "Mix_AllocateChannels", f.allocateChannels);
    if (complete) return f;
    loadFailure() = std::string("cannot load ") + name + ": a function of the mixer is missing";
    dlclose(library);
    return kMissingMixer;
}

const MixerFunctions& mixer() {
    static const MixerFunctions functions = loadMixerFunctions(kMixerLibraryName);
    return functions;
}
