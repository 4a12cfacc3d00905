// Screenshots of the desktop window: the last presented frame, at the game's
// own size, as PNG files named after the game, the date and the time.
#pragma once

#include <ctime>
#include <optional>
#include <string>

// Returns "<game>-YYYY-MM-DD-HHMMSS" for local time `when`.
std::string screenshotBaseName(const std::string& game, std::time_t when);

// Writes the last presented frame as a PNG file into `folder` (created when
// missing), named after the game and `when`, with "-2", "-3"... added when a
// file of that name exists; prints one line naming it on standard output and
// returns its path. None, with one standard-error line, when it cannot.
std::optional<std::string> writeScreenshot(const std::string& folder, std::time_t when);
