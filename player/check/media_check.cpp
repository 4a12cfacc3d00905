#include "media_check.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>

#include "audio_output.h"
#include "checked_sound.h"
#include "file_io.h"
#include "file_system.h"
#include "font_file.h"
#include "game_files.h"
#include "game_music.h"
#include "mixer_library.h"
#include "sdl_handles.h"

namespace {

// Sets an environment variable while it lives, then puts the old value back.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        setEnvironment(name, value);
    }
    ~EnvironmentScope() {
        if (previous_) {
            setEnvironment(name_, previous_->c_str());
        } else {
            setEnvironment(name_, nullptr);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// Reads the sound or music file at `path` into `bytes` and judges its content as
// the player does for `use` (a sound's decoded size included); why it is refused, or "".
std::string contentProblem(const std::string& path, std::string& bytes, SoundUse use) {
    const ReadStatus status = readMediaFile(path, bytes);
    if (status != ReadStatus::Ok) return std::string("it cannot be read (") + readStatusText(status) + ")";
    return soundUseProblem(bytes, use);
}

// The mixer's chunk size while checking: nothing is played, and a small one
// keeps the silent driver's thread quick to stop.
constexpr int kCheckChunk = 256;

}  // namespace

CheckMixer::CheckMixer() {
    if (mixer().querySpec(nullptr, nullptr, nullptr) != 0) {
        ready_ = true;
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // The silent driver: a check must neither need nor take the sound card.
        const EnvironmentScope silent("SDL_AUDIODRIVER", "dummy");
        startedAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    openedMixer_ = mixer().openAudio(kAudioRate, AUDIO_S16LSB, kAudioChannels, kCheckChunk) == 0;
    ready_ = openedMixer_;
}

CheckMixer::~CheckMixer() {
    if (openedMixer_) mixer().closeAudio();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string soundProblem(const std::string& path, bool decode) {
    std::string bytes;
    if (const std::string problem = contentProblem(path, bytes, SoundUse::Chunk); !problem.empty()) return problem;
    if (decode && !decodeSoundChunk(bytes)) return "the mixer cannot decode it";
    return "";
}

std::string musicProblem(const std::string& path, bool decode) {
    std::string bytes;
    if (const std::string problem = contentProblem(path, bytes, SoundUse::Music); !problem.empty()) return problem;
    if (decode && !GameMusic::fromBytes(std::move(bytes))) return "the mixer cannot open it";
    return "";
}

bool fontOpens(const std::string& path, int size) {
    const bool started = !TTF_WasInit() && TTF_Init() == 0;
    const bool opens = openFontFile(path, size, FontSource::Player).font != nullptr;
    if (started) TTF_Quit();
    return opens;
}
