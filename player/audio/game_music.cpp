#include "game_music.h"

#include <SDL.h>

#include "checked_sound.h"
#include "mixer_library.h"
#include "sdl_handles.h"
#include "sound_format.h"

namespace {

// Calls SDL_RWclose.
struct StreamDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamDeleter>;

}  // namespace

// The bytes, the stream over them and the music read from it; released in the
// reverse order, the music first.
struct GameMusic::Loaded {
    std::string bytes;
    StreamPtr stream;
    MusicPtr music;
};

GameMusic::GameMusic() = default;
GameMusic::~GameMusic() = default;
GameMusic::GameMusic(GameMusic&& other) noexcept = default;
GameMusic& GameMusic::operator=(GameMusic&& other) noexcept = default;

GameMusic GameMusic::fromBytes(std::string bytes) {
    const SoundVerdict verdict = judgeSoundFile(bytes);
    if (!verdict.accepted()) return GameMusic();
    auto loaded = std::make_unique<Loaded>();
    loaded->bytes = std::move(bytes);
    loaded->stream.reset(SDL_RWFromConstMem(loaded->bytes.data(), static_cast<int>(loaded->bytes.size())));
    if (!loaded->stream) return GameMusic();
    // The stream stays this owner's: the mixer neither closes it nor picks the format.
    const Mix_MusicType type = verdict.format == SoundFormat::Wave ? MUS_WAV : MUS_OGG;
    loaded->music.reset(mixer().loadMusTypeRw(loaded->stream.get(), type, 0));
    GameMusic music;
    if (loaded->music) music.loaded_ = std::move(loaded);
    return music;
}

Mix_Music* GameMusic::get() const {
    return loaded_ ? loaded_->music.get() : nullptr;
}

void GameMusic::reset() {
    loaded_.reset();
}

GameMusic readGameMusic(const std::string& path) {
    std::string bytes;
    if (!readAdmittedSound(path, bytes, SoundUse::Music)) return GameMusic();
    return GameMusic::fromBytes(std::move(bytes));
}
