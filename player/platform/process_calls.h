// Process and directory calls shared by both builds' platform layers, in one
// form per system (process_calls_posix.cpp, process_calls_windows.cpp).
#pragma once

#include <string>
#include <vector>

// Makes `directory` the working folder; false on failure.
bool systemChangeDirectory(const std::string& directory);

// Hands over to the program at `path` with `args` as the argument list: POSIX
// replaces this process (execv); Windows starts the program as a new process
// (CreateProcessW) and then ends this one with status 0. Returns only on
// failure, with errno set.
void systemReplaceProcess(const std::string& path, const std::vector<std::string>& args);
