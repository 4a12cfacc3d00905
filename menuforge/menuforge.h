// The selector builder: scans the games beside it and writes the selector game.
#pragma once

#include <string>

// Builds the selector game in the program's folder, or, given
// "--data-folder DATA --user-folder USER" (both absolute), in USER from the games
// of both folders. Returns 0 after a complete run, 1 when a generated file could
// not be written or the folders are wrong (with a line on stderr).
// "--help"/"-help"/"-h" and "--version"/"-version" print their text and return
// 0 without writing anything; any other argument is named on stderr and ignored.
int runMenuforge(int argc, const char* const* argv);

// Builds the selector game in the working folder from the games in it and, when
// `dataFolder` is not empty, the games in `dataFolder` that the working folder
// has no folder of the same name for; the same result as runMenuforge.
int buildSelector(const std::string& dataFolder = std::string());
