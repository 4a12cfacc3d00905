// The texts of the selector game's generated files, built in memory.
#pragma once

#include <string>
#include <vector>

#include "game_listing.h"

// The block grid of the selector's zone: one 3 x 3 block of cells per game.
struct SelectorGrid {
    int rows = 0;     // round(sqrt(games))
    int columns = 0;  // rows, plus one when rows * rows < games
    int width = 0;    // cells: 3 * columns
    int height = 0;   // cells: 3 * rows
};

// Lays out the grid for `games` listed games.
SelectorGrid selectorGrid(int games);

// Makes a text safe inside XML element text and attribute values: escapes
// & < > and the double quote, and turns bytes that XML cannot hold (control
// characters, malformed UTF-8) into "?". Other texts are returned unchanged.
std::string escapeXml(const std::string& text);

// The "image" element of a game's object: its own icon copy, or the default tile.
std::string iconElement(const std::string& dir, bool ownIcon);

// The object catalogue: hero (0), floor (1), then one object per game with the
// image element `images[k]` of game k.
std::string objectsText(const std::vector<ListedGame>& games, const std::vector<std::string>& images);

// The action catalogue: one action per game that starts `player` on it.
std::string actionsText(const std::vector<ListedGame>& games, const std::string& player);

// The selector zone's settings file.
std::string zoneIniText(const SelectorGrid& grid);

// The selector zone's map: floor around one object per game; empty without games.
std::string zoneMapText(int games);
