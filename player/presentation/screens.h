// The modal screens: the logo, the title menu, the exit dialog and the inventory.
#pragma once

// Shows the built-in logo, faded in, until a key is pressed.
void showLogoScreen();

// Shows the title picture and the Continue / New game menu until the user chooses.
void showTitleScreen();

// Asks whether to leave the game; ends the player when the user confirms.
void showExitDialog();

// Lists the carried objects; a chosen one is used on the cell in front of the hero.
void showInventory();
