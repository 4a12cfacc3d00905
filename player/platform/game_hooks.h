// The calls the layers under the game make into it: ending the player, writing
// and clearing the saved game, and the handheld's volume buttons. The game
// installs them at start-up, before anything runs (installGameHooks in the
// game's layer_hooks.h); until then each is a safe default: the player ends
// plainly, nothing is saved or cleared, the volume stays.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The game's calls, each set by the game or left at its default.
struct GameHooks {
    // Saves, shuts down and starts the program of `commandLine` (exit.h); does not return.
    std::function<void(const std::optional<std::string>& commandLine)> exitGame;
    // Saves, shuts down and starts the selector (exit.h); does not return.
    std::function<void()> returnToSelector;
    // Saves, shuts down and ends the player whatever started the game (exit.h); does not return.
    std::function<void()> quitPlayer;
    // Ends the game that is over: the selector or the game's title screen next (exit.h); does not return.
    std::function<void()> endGame;
    // Writes the saved game; false when it could not be written (saved_game.h).
    std::function<bool()> writeSavedGame;
    // Deletes the files of the saved game (saved_game.h).
    std::function<void()> clearSavedGame;
    // Replaces the world with the saved game of the slot in use (session_start.h).
    std::function<void()> loadSavedGame;
    // Moves the handheld's hardware volume by `step` percent and shows the bar (hardware_volume.h).
    std::function<void(int step)> stepHardwareVolume;
};

// The calls in use.
GameHooks& gameHooks();

// The defaults: ending the process with status 0, no save, no volume change.
GameHooks defaultGameHooks();
