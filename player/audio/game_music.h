// Music played from the bytes of its file, read and judged once: the mixer
// streams it from memory that lives exactly as long as the music, so the file
// cannot change between the check and the play, and the mixer never opens it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <SDL_mixer.h>

// Owns one loaded music and the bytes the mixer streams it from; empty when none.
class GameMusic {
public:
    GameMusic();
    ~GameMusic();
    GameMusic(GameMusic&& other) noexcept;
    GameMusic& operator=(GameMusic&& other) noexcept;

    // Loads music from `bytes`, a whole music file, as the format their content
    // was judged to be; empty when refused (no line) or the mixer cannot open them.
    static GameMusic fromBytes(std::string bytes);

    // The mixer's music, or none.
    Mix_Music* get() const;
    // Tells whether music is loaded.
    explicit operator bool() const { return get() != nullptr; }
    // Frees the music (the mixer halts it first), then its bytes.
    void reset();

private:
    struct Loaded;
    std::unique_ptr<Loaded> loaded_;
};

// Tell whether no music is loaded, as for a pointer.
inline bool operator==(const GameMusic& music, std::nullptr_t) { return !music; }
inline bool operator!=(const GameMusic& music, std::nullptr_t) { return static_cast<bool>(music); }

// Reads the music file at `path` and loads it as above; empty when it cannot be
// read, is refused (with the debug line "refused PATH: REASON") or does not open.
GameMusic readGameMusic(const std::string& path);
