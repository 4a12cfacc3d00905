// The one way the player ends: save the game, shut everything down, then hand
// over to the launcher, to another program or, on the desktop, just end.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Saves (once a zone was loaded), shuts down and starts `commandLine` (words split
// at blanks, the first being the program's path) or the launcher; never returns.
[[noreturn]] void exitGame(const std::optional<std::string>& commandLine);

// Splits a command line at runs of blanks into its words.
std::vector<std::string> splitCommandLine(const std::string& commandLine);
