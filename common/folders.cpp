#include "folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_system.h"
#include "folder_sync.h"
#include "path_rules.h"

namespace {

// The data folder below the prefix of a system installation.
constexpr const char* kDataUnderPrefix = "/share/games/quon-player";

// menuforge's folder below the prefix of a system installation.
constexpr const char* kToolsUnderPrefix = "/lib/games/quon-player";

// The user folder's name under the user's data folder.
constexpr const char* kUserFolderName = "/quon-player";

// The path without trailing slashes (a root, "/" or "C:/", stays as it is).
std::string withoutTrailingSlashes(std::string path) {
    const std::size_t keep = std::max<std::size_t>(1, pathRootLength(path));
    while (path.size() > keep && path.back() == '/') path.pop_back();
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
    const EntryStatus status = pathStatus(path, false);
    if (status.kind == EntryKind::Missing) return std::strerror(status.error);
    if (status.kind == EntryKind::Link) return "it is a link, not a folder";
    if (status.kind != EntryKind::Folder) return "it is not a folder";
    if (!mayUseFolder(path, false)) return std::strerror(errno);
    if (write && !mayUseFolder(path, true)) return std::strerror(errno);
    return std::string();
}

// Makes `path` and its missing parents with mode 0700, each synced into the
// folder that holds it; false with `problem` set when it cannot.
bool makeFolders(const std::string& path, std::string& problem) {
    // Below the root: "/" or, on Windows, "C:/" or "//server/share/".
    std::size_t slash = std::max<std::size_t>(1, pathRootLength(path)) - 1;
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
    return decideFoldersWithUser(programDir, userFolderFromEnvironment(xdgDataHome, home),
                                 "neither XDG_DATA_HOME nor HOME names an absolute folder");
}

Folders decideFoldersWithUser(const std::string& programDir, const std::string& userFolder,
                              const std::string& noUserFolder) {
    const std::string dir = withoutTrailingSlashes(programDir);
    const std::size_t slash = dir.rfind('/');
    if (dir.empty() || !isAbsolutePath(dir) || slash == std::string::npos ||
        dir.compare(slash, std::string::npos, "/games") != 0) {
        return portableFolders();
    }
    const std::string prefix = dir.substr(0, slash);
    const std::string data = prefix + kDataUnderPrefix;
    if (pathStatus(data, false).kind == EntryKind::Missing) return portableFolders();
    Folders folders;
    folders.mode = FolderMode::System;
    folders.data = data;
    folders.tools = prefix + kToolsUnderPrefix;
    folders.dataProblem = folderProblem(data, false);
    folders.user = userFolder;
    if (folders.user.empty()) {
        folders.userReadable = false;
        folders.userProblem = noUserFolder;
    }
    return folders;
}

void prepareUserFolder(Folders& folders) {
    if (folders.mode != FolderMode::System || folders.user.empty()) return;
    std::string problem;
    const EntryStatus status = pathStatus(folders.user, false);
    if (status.kind == EntryKind::Missing && status.error == ENOENT && !makeFolders(folders.user, problem)) {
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
