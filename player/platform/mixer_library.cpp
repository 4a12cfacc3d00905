#include "mixer_library.h"

#include <dlfcn.h>

#include "library_symbol.h"

#include <string>

namespace {

// The reason the library could not be loaded, for SDL_GetError after a failed open.
std::string& loadFailure() {
    // Never deleted, so the text stays valid even for a call made while static objects are being
    // destroyed.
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
    // With freeSource set the caller has handed the stream over, so it is closed even though
    // nothing loads; otherwise it would leak.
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

// Filled by position: the order must match the fields of MixerFunctions, and swapping two entries
// of the same type, such as missingHaltChannel and missingVolumeMusic, would still compile.
constexpr MixerFunctions kMissingMixer = {
    missingOpenAudio,  missingCloseAudio,      missingQuerySpec,   missingLoadWavRw, missingFreeChunk,
    missingLoadMusTypeRw, missingFreeMusic,       missingPlayChannelTimed, missingHaltChannel, missingVolume,
    missingPlayMusic,  missingHaltMusic,       missingVolumeMusic, missingSetPosition, missingAllocateChannels,
};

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
    const bool complete =
        bindSymbol(library, "Mix_OpenAudio", f.openAudio) &&
        bindSymbol(library, "Mix_CloseAudio", f.closeAudio) &&
        bindSymbol(library, "Mix_QuerySpec", f.querySpec) &&
        bindSymbol(library, "Mix_LoadWAV_RW", f.loadWavRw) &&
        bindSymbol(library, "Mix_FreeChunk", f.freeChunk) &&
        bindSymbol(library, "Mix_LoadMUSType_RW", f.loadMusTypeRw) &&
        bindSymbol(library, "Mix_FreeMusic", f.freeMusic) &&
        bindSymbol(library, "Mix_PlayChannelTimed", f.playChannelTimed) &&
        bindSymbol(library, "Mix_HaltChannel", f.haltChannel) &&
        bindSymbol(library, "Mix_Volume", f.volume) &&
        bindSymbol(library, "Mix_PlayMusic", f.playMusic) &&
        bindSymbol(library, "Mix_HaltMusic", f.haltMusic) &&
        bindSymbol(library, "Mix_VolumeMusic", f.volumeMusic) &&
        bindSymbol(library, "Mix_SetPosition", f.setPosition) &&
        bindSymbol(library, "Mix_AllocateChannels", f.allocateChannels);
    if (complete) return f;
    loadFailure() = std::string("cannot load ") + name + ": a function of the mixer is missing";
    dlclose(library);
    return kMissingMixer;
}

const MixerFunctions& mixer() {
    static const MixerFunctions functions = loadMixerFunctions(kMixerLibraryName);
    return functions;
}
