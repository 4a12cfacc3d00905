// The one way the player ends: save the game, shut everything down, then hand
// over to the launcher, to another program or, on the desktop, just end.
#pragma once

#include <optional>
#include <string>

// Saves (once a zone was loaded), shuts down and starts the program of
// `commandLine` (words split at blanks; only the player itself on another game
// unless the user's settings allow any program, see execl_rule.h) or, without
// one or when it is refused, the launcher; never returns.
[[noreturn]] void exitGame(const std::optional<std::string>& commandLine);
