#include "exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "build_config.h"
#include "command_line.h"
#include "log.h"
#include "platform.h"
#include "saved_game.h"
#include "selector_builder.h"
#include "session_state.h"
#include "sitting.h"
#include "startup.h"

namespace {

// Starts the handheld's launcher in its own folder; returns only when it could not.
void startLauncher() {
    platform().changeDirectory(kLauncherDirectory);
    debugLog("chdir");
    platform().replaceProcess(kLauncherPath, {"gp2xmenu"});
    debugLog("execl");
}

// Replaces the player by the program of a command line; ends with status 1 when it can't.
[[noreturn]] void startProgram(const std::string& commandLine) {
    const std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) {
        std::fprintf(stderr, "quon-player: cannot start an empty command line\n");
        std::exit(1);
    }
    // The player started next belongs to the same sitting: no second logo.
    if (!kHandheld) markLogoShown();
    errno = 0;
    platform().replaceProcess(words[0], words);
    const int error = errno;
    std::fprintf(stderr, "quon-player: cannot start %s: %s\n", words[0].c_str(),
                 error ? std::strerror(error) : "unknown error");
    std::exit(1);
}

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

void exitGame(const std::optional<std::string>& commandLine) {
    // The selector builder ends before the player does: the program started
    // next may be the selector, and a player started again runs it anew.
    awaitSelectorBuilder();
    // Before the first zone is loaded there is no game to save, and writing one
    // would overwrite the saved game of the last session.
    if (session.worldLoaded) writeSavedGame();
    // A recording ends with the save folder as it is now; a replay compares it.
    endSitting(session.gameSurface.get(), commandLine);
    debugLog("music shutdown");
    shutdownPlayer();
    debugLog("sdl quit");
    // A replay carries out no other program: its end is the check's result.
    if (sittingMode() == SittingMode::Replay) std::exit(replayStatus());
    if (commandLine) startProgram(*commandLine);
    if (kHandheld) startLauncher();
    std::exit(1);
}
