// "quon-player -check DIR": reads a game as the player would, without a window,
// sound or writing anything, and reports each mistake with its file and line.
#pragma once

#include <string>

// Exit statuses of a check.
inline constexpr int kCheckClean = 0;      // no error (warnings allowed)
inline constexpr int kCheckErrors = 1;     // at least one error
inline constexpr int kCheckNotAGame = 2;   // DIR holds no game.ini

// Checks the game in folder `dir` (as typed: relative to the current directory,
// or absolute), appends the report to `report` and returns the exit status. The
// game's font is looked for in the "fonts" folder of `playerFolder`, as the
// player started from that folder would.
int checkGame(const std::string& dir, const std::string& playerFolder, std::string& report);

// Checks as above with the font of the folder this program lies in.
int checkGame(const std::string& dir, std::string& report);

// Checks the game in the current game folder (GameDir) and writes each line of
// its report to the debug log, "check: " in front; returns the check's status.
int logGameCheck();

// When the command line holds "-check DIR", prints the report of DIR on standard
// output and ends the program with its status; otherwise returns.
void answerCheckOption();
