/*
 * Changes the working folder, and replaces the running process through execv with an argument list
 * that borrows the caller's strings.
 */
#include "process_calls.h"

#include <unistd.h>

#include "file_system.h"

bool systemChangeDirectory(const std::string& directory) { return changeWorkingFolder(directory); }

void systemReplaceProcess(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end by this null.
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
}
