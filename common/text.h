// Small text helpers shared by the player and menuforge.
#pragma once

#include <string>

#include "printf_format.h"

// Formats printf-style into a fresh string of any length.
std::string formatText(const char* format, ...) QUON_PRINTF_FORMAT(1, 2);

// Removes leading and trailing white space (space and characters 9 to 13) in place; returns it.
std::string& trimSpaces(std::string& text);

// Converts a decimal text: leading white space and a sign accepted, stops at the
// first non-digit, no digits give 0; values beyond 32 bits saturate.
int textToInt(const char* text);

// Parses a hexadecimal text with an optional 0x prefix; false when it is not one.
bool parseHex32(const std::string& text, unsigned int& value);

// Tells whether `text` is valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(const std::string& text);

// Returns `text` unchanged when it is valid UTF-8; otherwise reads it as Latin-1
// and returns it converted to UTF-8, so older files show their accents.
std::string utf8FromLegacyText(const std::string& text);

// Returns `text` with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD. SDL_ttf decodes UTF-8 without checking it and reads past
// the end of a text whose last sequence is cut short, so texts from game files
// pass through this before they are measured or drawn.
std::string validUtf8(const std::string& text);
