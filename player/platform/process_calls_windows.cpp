#include "process_calls.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "child_process.h"
#include "file_system.h"

bool systemChangeDirectory(const std::string& directory) { return changeWorkingFolder(directory); }

void systemReplaceProcess(const std::string& path, const std::vector<std::string>& args) {
    // Windows has no exec: the next program is started first, then this one ends.
    const pid_t next = startProgram(path, args);
    if (next < 0) return;
    // The next program runs on by itself: its handle is let go, not waited for.
    CloseHandle(reinterpret_cast<HANDLE>(static_cast<intptr_t>(next)));
    std::fflush(nullptr);
    std::exit(0);
}
