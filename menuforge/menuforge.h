// The selector builder: scans the games beside it and writes the selector game.
#pragma once

// Builds the selector game in the program's folder; returns the exit status (0).
int runMenuforge(const char* argv0);
