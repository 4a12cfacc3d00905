// Deciding, once at start-up, where the player reads shipped files and where it
// writes (see folders.h), and making the user folder ready.
#pragma once

#include <string>
#include <vector>

// Decides the layout from the executable's folder and the environment and keeps
// it in currentFolders(); nothing is created. The handheld is always portable.
void settleFolders(const char* argv0);

// The lines "--version" adds after the version: none in the portable layout,
// else the layout and both folders.
std::string foldersVersionText();

// Makes the system layout's user folder ready. A data folder that cannot be used
// ends the player with status 1 and one standard-error line; a user folder that
// cannot be written gets one standard-error line naming it and the reason, and
// the player plays on without saving.
void openUserFolder();

// The selector builder's program and its arguments (the first is its name):
// "./menuforge" alone in the portable layout; in the system layout the
// menuforge beside the libraries, told both folders.
std::string selectorBuilderPath();
std::vector<std::string> selectorBuilderArguments();
