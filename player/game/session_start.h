// Start-up of a game session, from the logo to the first frame.
#pragma once

// Logo, fresh game or title, objects, saved game or start zone, actions and the
// initial action of a new game. When a step finds that the game cannot be
// played (no game.ini, an unreadable catalogue, a first zone missing or without
// cells), the error screen tells why and the player ends.
void startSession();

// Replaces the world with the saved game of the slot in use: the carried state
// is emptied and the saved zone and cell are loaded (the start zone without a save).
void loadSavedGameNow();
