// Sound files handed to the mixer only after their content was judged
// (sound_format.h): each is read whole, judged, and decoded from those very
// bytes, so the mixer never opens a game's file itself.
#pragma once

#include <string>

#include "sdl_handles.h"

// Tells whether `bytes`, the whole content of file `path`, may go to the mixer;
// when not, the debug line "refused PATH: REASON".
bool admitSound(const std::string& path, const std::string& bytes);

// Reads the sound or music file at `path` whole (at most the media cap) into
// `bytes` and admits it as above; false when it cannot be read (no line: the
// caller says it failed to load) or is refused.
bool readAdmittedSound(const std::string& path, std::string& bytes);

// Decodes `bytes`, a whole sound file, into a chunk of the open mixer's format;
// none, without a word, when their content is refused or they do not decode.
ChunkPtr decodeSoundChunk(const std::string& bytes);
