// The modal screens: the logo, the title menu, the new-game confirmation, the
// exit dialog and the inventory.
#pragma once

#include <string>

#include <SDL.h>

// Shows the built-in logo, faded in, until a key is pressed; after a moment
// without one, a small hint (logoHintText) near its bottom edge.
void showLogoScreen();

// The logo's hint: what to press to go on.
std::string logoHintText();

// Shows the title picture and the Continue / New game menu until the user chooses.
void showTitleScreen();

// Asks before a new game deletes the save; 1 when it was deleted, 0 when the user went back.
int confirmNewGame();

// Asks whether to leave the game; ends the player when the user confirms.
void showExitDialog();

// Shows the in-game menu over the paused game until the user continues.
void showGameMenu();

// Moves the due time of every waiting delayed action `milliseconds` later.
void delayPendingActions(Uint32 milliseconds);

// Lists the carried objects; a chosen one is used on the cell in front of the hero.
void showInventory();

// Draws one line of text on gameSurface at (x, y); highlight 1 draws it twice, one pixel apart.
void drawTextLine(const std::string& text, int x, int y, int highlight);
