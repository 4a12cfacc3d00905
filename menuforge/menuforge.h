// The selector builder: scans the games beside it and writes the selector game.
#pragma once

// Builds the selector game in the program's folder. Returns 0 after a complete
// run, 1 when a generated file could not be written (with a line on stderr).
// "--help"/"-help"/"-h" and "--version"/"-version" print their text and return
// 0 without writing anything; any other argument is named on stderr and ignored.
int runMenuforge(int argc, const char* const* argv);

// Builds the selector game in the working folder; the same result as runMenuforge.
int buildSelector();
