// The small value parsers of "game.ini" that the player and the checker share:
// the font's style and colours, and the largest font size.
#pragma once

#include <string>

#include <SDL.h>

#include "config_state.h"

// The largest font size game.ini may ask for.
inline constexpr int kMaxFontSize = 512;

// Bit set from a "font_style" text: 1 "bold", 2 "italic", 4 "underline" (case-sensitive).
int parseFontStyle(const std::string& text);

// Colour from a hexadecimal 0xRRGGBBAA text; black with alpha 128 when not hexadecimal.
RgbaColor parseFontBackground(const std::string& text);

// Colour from a hexadecimal 0xRRGGBB text; white when not hexadecimal.
SDL_Color parseFontColor(const std::string& text);
