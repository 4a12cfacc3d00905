// Lines about a game's data, in the one form the checker and the player share:
// "FILE:LINE: error: MESSAGE", FILE relative to the game's folder, no ":LINE"
// when no line applies. A line about an action says "action ID: " first.
#pragma once

#include <string>

// How bad a line about a game's data is.
enum class DataSeverity { Error, Warning };

// Where a line points: the game's file, its line (0: none) and the action id
// (-1: not about an action).
struct DataPlace {
    std::string file;
    int line = 0;
    int action = -1;
};

// "FILE:LINE: error: MESSAGE" ("FILE: warning: action 3: MESSAGE" and so on).
std::string dataMessage(const DataPlace& place, DataSeverity severity, const std::string& message);

// Writes the line about the game's data to the debug log as an error.
void dataError(const DataPlace& place, const std::string& message);

// Writes the line about the game's data to the debug log as a warning.
void dataWarning(const DataPlace& place, const std::string& message);
