// Start-up of a game session, from the selector builder to the first frame.
#pragma once

// Runs "./menuforge" through the command interpreter and waits for it.
void runSelectorBuilder();

// Logo, fresh game or title, objects, saved game or start zone, actions and the
// initial action of a new game.
void startSession();
