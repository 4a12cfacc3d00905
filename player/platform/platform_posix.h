// Process and directory calls shared by both builds' platform layers.
#pragma once

#include <string>
#include <vector>

// chdir; false on failure.
bool posixChangeDirectory(const std::string& directory);
// execv with `args` as the argument list; returns only on failure.
void posixReplaceProcess(const std::string& path, const std::vector<std::string>& args);
