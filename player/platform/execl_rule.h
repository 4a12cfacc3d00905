// What a game's "execl" command may start. A game is untrusted content, so by
// default it may only hand over to the player itself on another game: the
// selector's form "quon-player -game NAME", optionally with "-nocontinue", or
// back to the selector with "quon-player" alone. Only a user who says so in
// the player's settings file lets games start any program.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The form a game's command line must take, as messages show it ("quon-player"
// alone, back to the selector, is allowed too).
inline constexpr const char* kExeclForm = "quon-player -game NAME [-nocontinue]";

// A program to start: the path handed to the system and its argument list.
struct ProgramToStart {
    std::string path;
    std::vector<std::string> args;
};

// Splits a command line at runs of blanks into its words (there is no quoting).
std::vector<std::string> splitCommandLine(const std::string& commandLine);

// The arguments of the player restart that `words` asks for: the player's file
// name (this build's), "-game", the game and "-nocontinue" when given; none
// unless the words are the player's handheld or desktop file name, "-game" with
// a plain game folder name and at most "-nocontinue" besides, in any order, or
// the file name alone (the player started on the selector).
std::optional<std::vector<std::string>> playerRestartArguments(const std::vector<std::string>& words);

// The program a game's command line `words` starts: the running player's own
// executable `playerPath` with the restart's arguments; when `anyProgram` is set
// and the words are no restart, the first word as the path (unchanged, not
// searched) with all the words. None when refused or empty.
std::optional<ProgramToStart> programForCommand(const std::vector<std::string>& words, const std::string& playerPath,
                                                bool anyProgram);
