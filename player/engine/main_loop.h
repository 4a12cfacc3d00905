// The player's entry point and frame loop.
#pragma once

// Runs the player from its command line until it ends; returns the exit status.
int runPlayer(int argc, char** argv);
