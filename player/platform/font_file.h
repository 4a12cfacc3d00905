// Opening a TrueType font from its bytes. A game's font is untrusted: before
// SDL_ttf sees it, FreeType itself looks the bytes over for what SDL_ttf's
// glyph code cannot take (no face, no Unicode character map, a broken em,
// absurd glyph counts or glyph boxes, line metrics that make no line), and a
// font that fails is not opened at all.
#pragma once

#include <string>

#include "game_files.h"
#include "sdl_handles.h"

// Where a font comes from: the game's are checked and drawn without kerning (so
// that font_text.cpp places their glyphs exactly as SDL_ttf does); the
// player's own, installed with it, keep SDL_ttf's kerning.
enum class FontSource { Game, Player };

// A font opened from a file, or why it was not.
struct OpenedFont {
    FontPtr font;
    std::string problem;  // "" when `font` is open
};

// Returns why `bytes` are not a font the player can draw with at `points`
// ("" when they are), in words for the author: "not a font", "no Unicode
// character map", and so on.
std::string fontBytesProblem(const std::string& bytes, int points);

// Opens the font in `bytes` at `points` through SDL_ttf, a game's font only once
// fontBytesProblem finds nothing; the font owns the bytes. Kerning is off for a game's font.
OpenedFont openFontBytes(std::string bytes, int points, FontSource source);

// Reads the font file at `path` (at most kMaxFontFileBytes) and opens it as openFontBytes does.
OpenedFont openFontFile(const std::string& path, int points, FontSource source);
