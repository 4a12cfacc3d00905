// Start-up of a game session, from the selector builder to the first frame.
#pragma once

// Runs the selector builder and waits for it, without a command interpreter:
// "./menuforge" in the portable layout, the installed menuforge told both
// folders in the system layout, not at all when the user folder cannot be
// written nor in a replay.
void runSelectorBuilder();

// Logo, fresh game or title, objects, saved game or start zone, actions and the
// initial action of a new game. When a step finds that the game cannot be
// played (no game.ini, an unreadable catalogue, a first zone missing or without
// cells), the error screen tells why and the player ends.
void startSession();
