// The one way the player hands text to SDL_ttf, to measure it or to draw it.
//
// SDL_ttf copies a whole text onto the stack before it measures or renders it
// (as UCS-2, two bytes for each byte of UTF-8), so one word of a few megabytes
// from a game file would overflow the stack. Every text measured or drawn goes
// through here and is first cut to kMaxFontTextBytes; a text that reaches the
// font library any other way is a mistake (a test looks for one).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "options.h"
#include "sdl_handles.h"

// The longest text, in bytes, handed to SDL_ttf. A character with any width is
// at least one pixel wide even at the smallest font (size 1), so no line of the
// widest screen the player allows (kMaxPixels) shows more than kMaxPixels
// characters, of at most four bytes each: whatever lies past the bound could
// never be seen, and no realistic text is changed. SDL_ttf then copies at most
// 64 KiB onto the stack.
inline constexpr std::size_t kMaxFontTextBytes = 4 * static_cast<std::size_t>(kMaxPixels);

// Returns `text` as SDL_ttf may take it: bytes that are not well-formed UTF-8
// become U+FFFD, and the text ends after its last whole character within
// kMaxFontTextBytes. Only the bytes that can stay are read.
std::string fontText(const std::string& text);

// Splits well-formed UTF-8 `text` into pieces of at most kMaxFontTextBytes,
// each ending at a character's end; they join back into `text`. None for "".
std::vector<std::string> fontTextPieces(const std::string& text);

// Measures `text` (as fontText gives it) in `font`; false, leaving width and
// height alone, without a font or when SDL_ttf cannot measure it.
bool measureFontText(TTF_Font* font, const std::string& text, int& width, int& height);

// Renders `text` (as fontText gives it) in `font` and `colour`, anti-aliased with
// per-pixel alpha (SDL_ttf's blended rendering); none without a font or when
// SDL_ttf renders nothing (an empty text, a line too wide for a surface).
SurfacePtr renderFontText(TTF_Font* font, const std::string& text, const SDL_Color& colour);
