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

// The running player's own executable, as a program the player starts.
std::string playerPath() {
    const std::string player = runningProgramPath();
    return player.empty() ? std::string("./") + kPlayerFileName : player;
}

// The program a game's command line starts; none, with one standard-error line
// and a debug line naming the game and the command, when it is refused.
std::optional<ProgramToStart> programOf(const std::string& commandLine) {
    std::optional<ProgramToStart> program =
        programForCommand(splitCommandLine(commandLine), playerPath(), loadUserSettings().anyProgram);
    if (!program) {
        std::fprintf(stderr,
                     "quon-player: the game %s asked to start \"%s\": refused, a game may start only the player "
                     "(\"%s\"); the game ends as through its exit dialog\n",
                     session.GameDir.c_str(), commandLine.c_str(), kExeclForm);
        debugLog("execl refused: %s", commandLine.c_str());
    }
    return program;
}

// The player started anew on the selector.
ProgramToStart selectorProgram() { return ProgramToStart{playerPath(), {kPlayerFileName}}; }

// The player started anew on the running game, which opens on its title screen.
ProgramToStart titleProgram() { return ProgramToStart{playerPath(), {kPlayerFileName, "-game", session.GameDir}}; }

// Whether the running game is the selector itself.
bool playingSelector() { return session.GameDir == "selector"; }

// Replaces the player by `program`; ends with status 1 when it can't.
[[noreturn]] void startProgram(const ProgramToStart& program) {
    // The player started next belongs to the same sitting: no second logo.
    if (!kHandheld) markLogoShown();
    // A game the selector starts, and every game started on from it, goes back
    // to the selector when it is left; the selector itself is never marked.
    const bool onGame = program.path == playerPath() && program.args.size() > 1;
    markStartedFromSelector(onGame && (playingSelector() || session.startedFromSelector));
    errno = 0;
    platform().replaceProcess(program.path, program.args);
    const int error = errno;
    std::fprintf(stderr, "quon-player: cannot start %s: %s\n", program.path.c_str(),
                 error ? std::strerror(error) : "unknown error");
    std::exit(1);
}

// Saves, shuts down and starts `program`; without one the handheld starts its
// launcher and the desktop player ends, with status 1 when the game could not
// start and 0 otherwise. A recording ends with `recordedCommand`, the command
// line of the game's own "execl" that is carried out.
[[noreturn]] void leave(const std::optional<ProgramToStart>& program,
                        const std::optional<std::string>& recordedCommand) {
    // The selector builder ends before the player does: the program started
    // next may be the selector, and a player started again runs it anew.
    awaitSelectorBuilder();
    // Before the first zone is loaded there is no game to save, and writing one
    // would overwrite the saved game of the last session.
    if (session.worldLoaded) writeSavedGame();
    // A recording ends with the save folder as it is now; a replay compares it.
    endSitting(session.gameSurface.get(), recordedCommand);
    debugLog("music shutdown");
    shutdownPlayer();
    debugLog("sdl quit");
    // A replay carries out no other program: its end is the check's result.
    if (sittingMode() == SittingMode::Replay) std::exit(replayStatus());
    if (program) startProgram(*program);
    if (kHandheld) {
        startLauncher();
        std::exit(1);
    }
    std::exit(session.startProblem ? 1 : 0);
}

// Leaves the game as the user does: back to the selector when the game was
// started from it, else the player ends. A game that could not start ends the
// player, its failure in the status.
[[noreturn]] void leaveGame() {
    const bool backToSelector = session.startedFromSelector && !playingSelector() && !session.startProblem;
    leave(backToSelector ? std::optional<ProgramToStart>(selectorProgram()) : std::nullopt, std::nullopt);
}

}  // namespace

void exitGame(const std::optional<std::string>& commandLine) {
    // A refused command line ends the game as the exit dialog does, and its
    // recording says so.
    const std::optional<ProgramToStart> program = commandLine ? programOf(*commandLine) : std::nullopt;
    if (program) leave(program, commandLine);
    // A closed window ends the player, whatever started it.
    if (!commandLine && sittingQuitTaken()) quitPlayer();
    leaveGame();
}

void returnToSelector() { leave(selectorProgram(), std::nullopt); }

void quitPlayer() { leave(std::nullopt, std::nullopt); }

void endGame() {
    if (playingSelector()) leave(std::nullopt, std::nullopt);
    leave(session.startedFromSelector ? selectorProgram() : titleProgram(), std::nullopt);
}
