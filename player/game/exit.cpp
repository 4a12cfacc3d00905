#include "exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "build_config.h"
#include "command_line.h"
#include "execl_rule.h"
#include "log.h"
#include "platform.h"
#include "program_dir.h"
#include "saved_game.h"
#include "selector_builder.h"
#include "session_state.h"
#include "sitting.h"
#include "startup.h"
#include "user_settings.h"

namespace {

// Starts the handheld's launcher in its own folder; returns only when it could not.
void startLauncher() {
    platform().changeDirectory(kLauncherDirectory);
    debugLog("chdir");
    platform().replaceProcess(kLauncherPath, {"gp2xmenu"});
    debugLog("execl");
}

// The program a game's command line starts; none, with one standard-error line
// and a debug line naming the game and the command, when it is refused.
std::optional<ProgramToStart> programOf(const std::string& commandLine) {
    std::string player = runningProgramPath();
    if (player.empty()) player = std::string("./") + kPlayerFileName;
    std::optional<ProgramToStart> program =
        programForCommand(splitCommandLine(commandLine), player, loadUserSettings().anyProgram);
    if (!program) {
        std::fprintf(stderr,
                     "quon-player: the game %s asked to start \"%s\": refused, a game may start only the player "
                     "(\"%s\"); the game ends as through its exit dialog\n",
                     session.GameDir.c_str(), commandLine.c_str(), kExeclForm);
        debugLog("execl refused: %s", commandLine.c_str());
    }
    return program;
}

// Replaces the player by `program`; ends with status 1 when it can't.
[[noreturn]] void startProgram(const ProgramToStart& program) {
    // The player started next belongs to the same sitting: no second logo.
    if (!kHandheld) markLogoShown();
    errno = 0;
    platform().replaceProcess(program.path, program.args);
    const int error = errno;
    std::fprintf(stderr, "quon-player: cannot start %s: %s\n", program.path.c_str(),
                 error ? std::strerror(error) : "unknown error");
    std::exit(1);
}

}  // namespace

void exitGame(const std::optional<std::string>& commandLine) {
    // A refused command line ends the player as the exit dialog does, and its
    // recording says so.
    const std::optional<ProgramToStart> program = commandLine ? programOf(*commandLine) : std::nullopt;
    // The selector builder ends before the player does: the program started
    // next may be the selector, and a player started again runs it anew.
    awaitSelectorBuilder();
    // Before the first zone is loaded there is no game to save, and writing one
    // would overwrite the saved game of the last session.
    if (session.worldLoaded) writeSavedGame();
    // A recording ends with the save folder as it is now; a replay compares it.
    endSitting(session.gameSurface.get(), program ? commandLine : std::nullopt);
    debugLog("music shutdown");
    shutdownPlayer();
    debugLog("sdl quit");
    // A replay carries out no other program: its end is the check's result.
    if (sittingMode() == SittingMode::Replay) std::exit(replayStatus());
    if (program) startProgram(*program);
    if (kHandheld) startLauncher();
    std::exit(1);
}
