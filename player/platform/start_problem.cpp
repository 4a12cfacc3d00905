#include "start_problem.h"

#include <unistd.h>

#include "folders.h"
#include "game_files.h"
#include "config_state.h"
#include "platform_state.h"

namespace {

// "FILE, line N", or just "FILE" when the line is unknown.
std::string place(const StartProblem& problem) {
    if (problem.line <= 0) return problem.file;
    return problem.file + ", line " + std::to_string(problem.line);
}

// Quotes a path for a shell command line when it holds anything but plain path characters.
std::string shellWord(const std::string& path) {
    const bool plain = path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-") ==
                       std::string::npos;
    if (plain) return path;
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

void noteStartProblem(const StartProblem& problem) {
    if (!configState().startProblem) configState().startProblem = problem;
}

std::string checkHintFolder() {
    if (currentFolders().mode == FolderMode::System) return shellWord(currentGameFolder());
    // The player works in its own folder, so the working directory is that folder.
    std::string here(4096, '\0');
    if (!getcwd(here.data(), here.size())) return shellWord(platformState().GameDir);
    here.resize(here.find('\0'));
    return shellWord((here == "/" ? "" : here) + "/" + platformState().GameDir);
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
