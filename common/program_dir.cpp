#include "program_dir.h"

#include <cstdio>

#include "file_system.h"
#include "path_rules.h"

namespace {

// Cuts a path after its last "/", or returns "" when it has none; a root ("/", "C:/") stays whole.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash < pathRootLength(path) ? path.substr(0, slash + 1) : path.substr(0, slash);
}

}  // namespace

std::string runningProgramPath() {
    return executablePath();
}

std::string programDirectory(const char* argv0) {
    const std::string path = runningProgramPath();
    if (!path.empty()) return folderOf(path);
    return argv0 ? folderOf(argv0) : std::string();
}

void enterProgramDirectory(const char* argv0) {
    const std::string folder = programDirectory(argv0);
    if (folder.empty()) return;
    if (!changeWorkingFolder(folder)) {
        std::fprintf(stderr, "cannot enter %s\n", folder.c_str());
    }
}
