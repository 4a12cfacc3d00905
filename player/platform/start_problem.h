// Why the chosen game cannot be played at all: the first fault the start-up
// meets that leaves nothing to play (no game.ini, an unreadable catalogue, a
// first zone that is missing or has no cells), and the text that tells the user.
#pragma once

#include <string>
#include <vector>

#include "path_rules.h"

// What is wrong, in which file and, when known, on which line (0 when not).
struct StartProblem {
    std::string what;
    std::string file;
    int line = 0;
};

// Keeps `problem` as the reason the game cannot start, unless one is kept already.
void noteStartProblem(const StartProblem& problem);

// The folder to name in the hint "quon-player -check DIR": the game folder's
// full path, so that the command works from any directory.
std::string checkHintFolder();

// `path` as one word of a command line the user can type: on POSIX systems in
// single quotes when it holds anything but plain path characters; with
// `windows` (cmd.exe) with backslashes, in double quotes when it holds more.
std::string hintCommandWord(const std::string& path, bool windows = kWindowsPaths);

// The lines the error screen shows: a heading, what is wrong, the file (and
// line), the -check hint for `folder` and how to leave.
std::vector<std::string> startProblemLines(const StartProblem& problem, const std::string& folder);

// The one line written on standard error for `problem` and `folder`.
std::string startProblemReport(const StartProblem& problem, const std::string& folder);
