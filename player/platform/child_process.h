// Running another program and waiting for it, without a command interpreter:
// vfork and execv on POSIX systems (child_process_posix.cpp), CreateProcessW on
// Windows (child_process_windows.cpp), where a child's id is its process handle
// and its status is its exit code.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the program at `path` with `args` (the first is its name) without
// waiting for it; returns its process id, or -1 when it could not be started
// at all. A program that cannot be executed ends its child with status 127.
pid_t startProgram(const std::string& path, const std::vector<std::string>& args);

// Waits for the child `child` started by startProgram and returns its wait
// status; -1 when it is no child of this process.
int waitForProgram(pid_t child);

// Starts the program at `path` with `args` (the first is its name), waits for it
// and returns its wait status; -1 when it could not be started at all. A program
// that cannot be executed ends its child with status 127.
int runProgramAndWait(const std::string& path, const std::vector<std::string>& args);
