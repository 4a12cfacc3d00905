// Sound files handed to the mixer only after their content was judged
// (sound_format.h): each is read whole, judged, and decoded from those very
// bytes, so the mixer never opens a game's file itself. A sound effect or
// ambient sound, decoded whole, must also stay within its decoded size
// (chunk_size.h); music is streamed and is not bounded so.
#pragma once

#include <string>

#include "sdl_handles.h"

// What a sound file is read for: a chunk decoded whole (a sound effect or an
// ambient sound), or streamed music.
enum class SoundUse { Chunk, Music };

// Why `bytes`, a whole sound file, may not go to the mixer for `use`, "" when they may.
std::string soundUseProblem(const std::string& bytes, SoundUse use);

// Tells whether `bytes`, the whole content of file `path`, may go to the mixer
// for `use`; when not, the debug line "refused PATH: REASON".
bool admitSound(const std::string& path, const std::string& bytes, SoundUse use);

// Reads the sound or music file at `path` whole (at most the media cap) into
// `bytes` and admits it for `use` as above; false when it cannot be read (no
// line: the caller says it failed to load) or is refused.
bool readAdmittedSound(const std::string& path, std::string& bytes, SoundUse use);

// Decodes `bytes`, a whole sound file, into a chunk of the open mixer's format;
// none, without a word, when they are refused as a chunk or do not decode.
ChunkPtr decodeSoundChunk(const std::string& bytes);
