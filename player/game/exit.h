// The one way the player ends: save the game, shut everything down, then hand
// over to the launcher, to another program, back to the selector or, on the
// desktop, just end (status 0, or 1 when the game could not start).
#pragma once

#include <optional>
#include <string>

// Saves (once a zone was loaded), shuts down and starts the program of
// `commandLine` (words split at blanks; only the player itself on another game
// unless the user's settings allow any program, see execl_rule.h). Without one,
// or when it is refused, the game is left: a game started from the selector
// starts the selector again, any other ends the player (the handheld starts its
// launcher); a closed window always ends the player. Never returns.
[[noreturn]] void exitGame(const std::optional<std::string>& commandLine);

// Saves, shuts down and starts the player anew on the selector, whatever
// started this game; never returns.
[[noreturn]] void returnToSelector();

// Saves, shuts down and ends the player (the handheld starts its launcher),
// whatever started this game, as a closed window does; never returns.
[[noreturn]] void quitPlayer();

// The game is over: saves, shuts down and starts the selector when the game was
// started from it, else the player anew on this game's title screen (no logo);
// the selector itself just ends. Never returns.
[[noreturn]] void endGame();
