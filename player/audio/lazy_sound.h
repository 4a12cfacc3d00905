// A sound file read at start and decoded only when it is first played: the
// start of a game reads its sounds' bytes (cheap) instead of decoding every one
// of them whole (most are not played for minutes).
#pragma once

#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "sdl_handles.h"

// The bytes of one sound file, turned into a mixer chunk the first time it is asked for.
class LazySound {
public:
    // A sound to decode from `bytes` (the file's whole content) when first played;
    // `path` names it in the debug line of a decode that fails.
    LazySound(std::string path, std::string bytes);
    // A sound already decoded.
    explicit LazySound(ChunkPtr chunk);

    // Decodes the bytes the first time (then drops them) and returns the same chunk
    // afterwards; none, with one debug line, when they do not decode or the mixer is closed.
    Mix_Chunk* chunk();
    // Tells whether the chunk is there already, without decoding.
    bool isDecoded() const { return decoded_ != nullptr; }
    // Keeps the file's bytes once decoded (they are dropped otherwise), so that
    // keepForLater can hand the chunk on with them.
    void keepBytes() { keepBytes_ = true; }
    // Hands the decoded chunk with its bytes (kept by keepBytes) to the sounds
    // kept decoded (keepDecoded in sounds_ahead.h), for the next sound read
    // from the same bytes, as the zone's sounds are when it is entered again;
    // this sound then decodes as if never played. Nothing otherwise.
    void keepForLater();
    // The file the sound was read from ("" for one made decoded).
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string bytes_;  // emptied once decoded (unless kept) or found undecodable
    ChunkPtr decoded_;
    bool tried_ = false;
    bool keepBytes_ = false;
};

// A sound shared by the cache and the actions that play it.
using SharedSound = std::shared_ptr<LazySound>;

// Reads the sound file at `path` for decoding later; none when it cannot be
// read, its content is refused (Ogg Vorbis and sound WAV files only, see
// sound_format.h, within the decoded size of chunk_size.h; a debug line says
// why) or the mixer is closed.
SharedSound readSound(const std::string& path);
