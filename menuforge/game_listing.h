// Finding the installed games: the folders beside the programs that hold a game.ini.
#pragma once

#include <string>
#include <vector>

// One game the selector lists.
struct ListedGame {
    std::string dir;     // the game's folder name, as the directory listing gives it
    std::string name;    // "game_name", or the folder name
    std::string author;  // "game_author", or "unknown"
    std::string path;    // the game's folder: the name alone in the working folder, else under the listed folder
};

// Tells whether `path` names a regular file that this process can read.
bool isReadableFile(const std::string& path);

// Lists the games in `folder` in the order the system returns its entries: every
// directory (links followed) with a readable game.ini whose author is not "menuforge";
// a folder whose name the selector could not start is skipped with a line on standard error.
std::vector<ListedGame> listGames(const std::string& folder);

// Appends to `games` those of `shipped` whose folder name no game in `games`
// has: a game the user installed wins over a shipped one of the same folder.
void addShippedGames(std::vector<ListedGame>& games, const std::vector<ListedGame>& shipped);
