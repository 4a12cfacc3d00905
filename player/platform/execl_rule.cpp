/*
 * Splits a game's command line into words and decides which program, if any, they start.
 * programForCommand tries them as a restart of the player first; only when they are none does
 * anyProgram let the first word run as it stands.
 */
#include "execl_rule.h"

#include "build_config.h"
#include "game_files.h"

namespace {

// The player's file names as the selector writes them, on either build.
bool isPlayerFileName(const std::string& word) { return word == "quon-player" || word == "quon-player.gpe"; }

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < commandLine.size()) {
        const size_t start = commandLine.find_first_not_of(" \t", pos);
        if (start == std::string::npos) break;
        const size_t end = commandLine.find_first_of(" \t", start);
        words.push_back(commandLine.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? commandLine.size() : end;
    }
    return words;
}

std::optional<std::vector<std::string>> playerRestartArguments(const std::vector<std::string>& words) {
    if (words.empty() || !isPlayerFileName(words[0])) return std::nullopt;
    std::optional<std::string> game;
    bool noContinue = false;
    for (size_t i = 1; i < words.size(); ++i) {
        // A repeated "-game", a missing name or one that isGameFolderName rejects ends in the
        // refusal below. The ++i steps over the name, so it is not read as an option.
        if (words[i] == "-game" && !game && i + 1 < words.size() && isGameFolderName(words[i + 1])) {
            game = words[++i];
        } else if (words[i] == "-nocontinue" && !noContinue) {
            noContinue = true;
        } else {
            return std::nullopt;
        }
    }
    // The player alone goes back to the selector, as the guide has always said.
    if (words.size() == 1) return std::vector<std::string>{kPlayerFileName};
    // Reached without a game only by "quon-player -nocontinue", which is refused.
    if (!game) return std::nullopt;
    std::vector<std::string> args = {kPlayerFileName, "-game", *game};
    if (noContinue) args.push_back("-nocontinue");
    return args;
}

std::optional<ProgramToStart> programForCommand(const std::vector<std::string>& words, const std::string& playerPath,
                                                bool anyProgram) {
    if (std::optional<std::vector<std::string>> args = playerRestartArguments(words)) {
        // The path is the caller's playerPath, not the typed word, and the arguments are rebuilt
        // in a fixed order whatever order the game used.
        return ProgramToStart{playerPath, std::move(*args)};
    }
    if (anyProgram && !words.empty()) return ProgramToStart{words[0], words};
    return std::nullopt;
}
