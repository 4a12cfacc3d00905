// Reading a game's "game.ini" into the session, and the small value parsers it needs.
#pragma once

#include <string>

#include "config_state.h"

// The largest font size game.ini may ask for.
inline constexpr int kMaxFontSize = 512;

// Bit set from a "font_style" text: 1 "bold", 2 "italic", 4 "underline" (case-sensitive).
int parseFontStyle(const std::string& text);

// Colour from a hexadecimal 0xRRGGBBAA text; black with alpha 128 when not hexadecimal.
RgbaColor parseFontBackground(const std::string& text);

// Colour from a hexadecimal 0xRRGGBB text; white when not hexadecimal.
SDL_Color parseFontColor(const std::string& text);

// Reads "GameDir/game.ini" into the session (names, texts, sizes, sound, font,
// colours) and the default use sound's name; the file is never rewritten. A
// missing or unreadable file leaves every default and is noted as the reason
// the game cannot start.
void readGameConfig();

// Logs the default use sound's name and reads that sound from the game's sounds
// folder (decoded when first played), or leaves none; needs the audio open.
void loadDefaultUseSound();
