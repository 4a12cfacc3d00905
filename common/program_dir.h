// Finding the folder a program of ours runs in.
#pragma once

#include <string>

// Returns the path of the running executable, or "" when unknown.
std::string runningProgramPath();

// Returns the folder that holds the running executable, or "" when unknown.
std::string programDirectory(const char* argv0);

// Makes the executable's folder the working directory, so every game path is
// relative to it whatever the directory the program was started from.
void enterProgramDirectory(const char* argv0);
