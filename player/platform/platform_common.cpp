/*
 * Holds the one set of system calls, filled from systemPlatform() at first use, and the POSIX
 * calls behind two of them.
 */
#include "platform.h"

#include <unistd.h>

#include <cstddef>

#include "platform_posix.h"

Platform& platform() {
    static Platform active = systemPlatform();
    return active;
}

bool posixChangeDirectory(const std::string& directory) { return chdir(directory.c_str()) == 0; }

void posixReplaceProcess(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
}
