#include "folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "folder_sync.h"

namespace {

// The data folder below the prefix of a system installation.
constexpr const char* kDataUnderPrefix = "/share/games/quon-player";

// menuforge's folder below the prefix of a system installation.
constexpr const char* kToolsUnderPrefix = "/lib/games/quon-player";

// The user folder's name under the user's data folder.
constexpr const char* kUserFolderName = "/quon-player";

// The path without trailing slashes ("/" stays "/").
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The user folder named by the environment, or "" when neither variable names one.
std::string userFolderFromEnvironment(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return withoutTrailingSlashes(xdgDataHome) + kUserFolderName;
    }
    if (home != nullptr && home[0] == '/') {
        const std::string base = withoutTrailingSlashes(home);
        return (base == "/" ? "" : base) + "/.local/share" + kUserFolderName;
    }
    return std::string();
}

// Why `path` cannot serve as a folder of ours ("" when it can): it must be a real
// folder, not a link, that this process can open; `write` asks for writing too.
std::string folderProblem(const std::string& path, bool write) {
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISLNK(status.st_mode)) return "it is a link, not a folder";
    if (!S_ISDIR(status.st_mode)) return "it is not a folder";
    if (access(path.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
    if (write && access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return std::string();
}

// Makes `path` and its missing parents with mode 0700, each synced into the
// folder that holds it; false with `problem` set when it cannot.
bool makeFolders(const std::string& path, std::string& problem) {
    std::size_t slash = 0;
    while ((slash = path.find('/', slash + 1)) != std::string::npos) {
        if (!makeFolder(path.substr(0, slash), 0700, &problem)) return false;
    }
    return makeFolder(path, 0700, &problem);
}

}  // namespace

Folders portableFolders() {
    return Folders{};
}

Folders decideFolders(const std::string& programDir, const char* xdgDataHome, const char* home) {
    const std::string dir = withoutTrailingSlashes(programDir);
    const std::size_t slash = dir.rfind('/');
    if (dir.empty() || dir[0] != '/' || slash == std::string::npos || dir.compare(slash, std::string::npos, "/games") != 0) {
        return portableFolders();
    }
    const std::string prefix = dir.substr(0, slash);
    const std::string data = prefix + kDataUnderPrefix;
    struct stat status{};
    if (lstat(data.c_str(), &status) != 0) return portableFolders();
    Folders folders;
    folders.mode = FolderMode::System;
    folders.data = data;
    folders.tools = prefix + kToolsUnderPrefix;
    folders.dataProblem = folderProblem(data, false);
    folders.user = userFolderFromEnvironment(xdgDataHome, home);
    if (folders.user.empty()) {
        folders.userReadable = false;
        folders.userProblem = "neither XDG_DATA_HOME nor HOME names an absolute folder";
    }
    return folders;
}

void prepareUserFolder(Folders& folders) {
    if (folders.mode != FolderMode::System || folders.user.empty()) return;
    struct stat status{};
    std::string problem;
    if (lstat(folders.user.c_str(), &status) != 0 && errno == ENOENT && !makeFolders(folders.user, problem)) {
        folders.userProblem = problem;
        folders.userReadable = false;
        return;
    }
    folders.userReadable = folderProblem(folders.user, false).empty();
    folders.userProblem = folderProblem(folders.user, true);
}

Folders& currentFolders() {
    static Folders folders;
    return folders;
}

std::string underFolder(const std::string& root, const std::string& relative) {
    if (root == "." || root.empty()) return relative;
    return root == "/" ? "/" + relative : root + "/" + relative;
}
