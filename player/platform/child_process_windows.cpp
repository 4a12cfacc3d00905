// Starting and waiting for programs on Windows: CreateProcessW with the
// arguments quoted by Windows' rules, no command interpreter. A child's id is
// its process handle, which waitForProgram closes; its status is its exit code.
#include "child_process.h"

#include <windows.h>

#include "command_line_quoting.h"
#include "windows_text.h"

namespace {

HANDLE handleOf(pid_t child) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(child)); }

}  // namespace

pid_t startProgram(const std::string& path, const std::vector<std::string>& args) {
    std::wstring commandLine = wideFromUtf8(windowsCommandLine(args));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The child writes its lines where this process writes its own; no other
    // handle of ours is inheritable.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(widePath(path).c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started)) {
        failWithLastError();
        return -1;
    }
    CloseHandle(started.hThread);
    return static_cast<pid_t>(reinterpret_cast<intptr_t>(started.hProcess));
}

int waitForProgram(pid_t child) {
    const HANDLE process = handleOf(child);
    if (child <= 0 || WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    const bool known = GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return known ? static_cast<int>(code) : -1;
}

int runProgramAndWait(const std::string& path, const std::vector<std::string>& args) {
    const pid_t child = startProgram(path, args);
    return child < 0 ? -1 : waitForProgram(child);
}
