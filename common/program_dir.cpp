#include "program_dir.h"

#include <unistd.h>

#include <cstdio>
#include <vector>


namespace {

// Cuts a path after its last "/", or returns "" when it has none.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string runningProgramPath() {
    std::vector<char> buffer(4096);
    while (true) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string programDirectory(const char* argv0) {
    const std::string path = runningProgramPath();
    if (!path.empty()) return folderOf(path);
    return argv0 ? folderOf(argv0) : std::string();
}

void enterProgramDirectory(const char* argv0) {
    const std::string folder = programDirectory(argv0);
    if (folder.empty()) return;
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", folder.c_str());
    }
}
