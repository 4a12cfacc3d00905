/*
 * Keeps the first reason the game cannot start and turns it into text for the error screen and for
 * standard error. Both text functions insert `folder` into the command as it is, so it must
 * already be a finished word, as checkHintFolder returns it.
 */
#include "start_problem.h"

#include <unistd.h>

#include "folders.h"
#include "path_rules.h"
#include "game_files.h"
#include "config_state.h"
#include "platform_state.h"

namespace {

// "FILE, line N", or just "FILE" when the line is unknown.
std::string place(const StartProblem& problem) {
    if (problem.line <= 0) return problem.file;
    return problem.file + ", line " + std::to_string(problem.line);
}

}  // namespace

void noteStartProblem(const StartProblem& problem) {
    if (!configState().startProblem) configState().startProblem = problem;
}

std::string hintCommandWord(const std::string& path, bool windows) {
    const char* plainCharacters = windows ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-\\:"
                                          : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-";
    if (windows) {
        // cmd.exe: a path in double quotes (which no Windows name holds), with Windows' separators.
        std::string word = path;
        for (char& c : word) {
            if (c == '/') c = '\\';
        }
        // Example: games/my game becomes "games\my game", while games/demo needs no quotes and
        // becomes games\demo.
        return word.find_first_not_of(plainCharacters) == std::string::npos ? word : "\"" + word + "\"";
    }
    if (path.find_first_not_of(plainCharacters) == std::string::npos) return path;
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string checkHintFolder() {
    if (currentFolders().mode == FolderMode::System) return hintCommandWord(currentGameFolder());
    // The player works in its own folder, so the working directory is that folder.
    std::string here(4096, '\0');
    // When the working directory cannot be had, for example because its path does not fit the
    // buffer, the hint names GameDir alone.
    if (!getcwd(here.data(), here.size())) return hintCommandWord(platformState().GameDir);
    // Cuts the buffer at getcwd's closing null; otherwise the unused rest would stay part of the
    // string.
    here.resize(here.find('\0'));
    // A root already ends in a separator: without this step "/" and the game demo would give
    // "//demo".
    if (pathRootLength(here) == here.size() && !here.empty() && isPathSeparator(here.back())) here.pop_back();
    return hintCommandWord(here + "/" + platformState().GameDir);
}

std::vector<std::string> startProblemLines(const StartProblem& problem, const std::string& folder) {
    return {"This game cannot start:",
            problem.what,
            "in " + place(problem),
            "",
            "Check the game with:",
            "quon-player -check " + folder,
            "",
            "Press a key to leave."};
}

std::string startProblemReport(const StartProblem& problem, const std::string& folder) {
    return "quon-player: the game cannot start: " + problem.what + " (" + place(problem) +
           "); check it with: quon-player -check " + folder;
}
