// Running another program and waiting for it, without a command interpreter.
#pragma once

#include <string>
#include <vector>

// Starts the program at `path` with `args` (the first is its name), waits for it
// and returns its wait status; -1 when it could not be started at all. A program
// that cannot be executed ends its child with status 127.
int runProgramAndWait(const std::string& path, const std::vector<std::string>& args);
