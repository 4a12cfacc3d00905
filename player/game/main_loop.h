// The player's entry point and frame loop.
#pragma once

// Runs the player from its command line; it ends only through exitGame.
[[noreturn]] void runPlayer(int argc, char** argv);

// Plays from the player's own folder, the current one, with the command line
// and the sitting options already read: the user folder, the command line's
// checks, the selector builder, start-up and the frame loop; it ends only
// through exitGame.
[[noreturn]] void playFromProgramDirectory();
