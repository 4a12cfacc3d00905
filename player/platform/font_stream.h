// A stream over bytes in memory that owns them: SDL_ttf reads a font through
// it, and closing the font closes the stream, which frees the bytes. So the
// bytes of a font opened from memory live exactly as long as the font.
#pragma once

#include <string>

#include <SDL.h>

// Returns a read-only stream over `bytes` that frees them when it is closed
// (SDL_RWclose); none when SDL cannot make one.
SDL_RWops* owningMemoryStream(std::string bytes);
