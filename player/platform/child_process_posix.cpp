#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

pid_t startProgram(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // vfork: the child only replaces itself, and copying the parent's memory map
    // for it (a fork) would cost the start a few milliseconds.
    const pid_t child = vfork();
    if (child < 0) return -1;
    if (child == 0) {
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

int waitForProgram(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

int runProgramAndWait(const std::string& path, const std::vector<std::string>& args) {
    const pid_t child = startProgram(path, args);
    return child < 0 ? -1 : waitForProgram(child);
}
