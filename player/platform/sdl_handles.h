// Owners for SDL, SDL_ttf and SDL_mixer handles: each releases its handle with
// the library's own function when it goes out of scope or is replaced.
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "mixer_library.h"

// Calls SDL_FreeSurface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// Calls TTF_CloseFont.
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
// Calls the mixer's Mix_FreeChunk.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { mixer().freeChunk(chunk); }
};
// Calls the mixer's Mix_FreeMusic.
struct MusicDeleter {
    void operator()(Mix_Music* music) const { mixer().freeMusic(music); }
};
// Calls SDL_JoystickClose.
struct JoystickDeleter {
    void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
using JoystickPtr = std::unique_ptr<SDL_Joystick, JoystickDeleter>;
