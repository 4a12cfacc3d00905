// The player's entry point and frame loop.
#pragma once

// Runs the player from its command line; it ends only through exitGame.
[[noreturn]] void runPlayer(int argc, char** argv);
