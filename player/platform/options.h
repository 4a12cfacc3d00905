// The player's command line: keeping the arguments and looking options up.
#pragma once

#include <optional>
#include <string>

// At most this many arguments (the program name included) are seen.
inline constexpr int kMaxArguments = 20;
// The largest size or audio chunk an option or "game.ini" may ask for.
inline constexpr int kMaxPixels = 8192;

// Keeps the first 20 arguments at most in argList and sets argCount.
void copyArguments(int count, const char* const* args);

// Returns the index of the first kept argument (from 1) equal to `name`, or 0.
int findOption(const char* name);

// Returns the argument after option `name`, when the option is given with one.
std::optional<std::string> optionValue(const char* name);

// Returns the option's value as a size in pixels (1 to 8192); none, with a debug
// line for a bad value, when absent or invalid.
std::optional<int> sizeOption(const char* name);

// Returns the "-abuffer" chunk size when given as a power of two from 64 to
// 8192, otherwise `fallback` (a bad value is logged).
int audioChunkOption(int fallback);
