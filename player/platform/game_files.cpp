#include "game_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "file_io.h"
#include "log.h"
#include "platform_state.h"

namespace {

// Owns an open directory stream.
using DirHandle = std::unique_ptr<DIR, int (*)(DIR*)>;

// The canonical absolute form of `path` (links resolved), or "" when it does not exist.
std::string canonicalPath(const std::string& path) {
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Tells whether canonical `path` lies inside canonical folder `root`.
bool liesInside(const std::string& path, const std::string& root) {
    if (root == "/") return !path.empty();
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// Checks `name` and joins it to `base`/`folder`; none, with a debug line, when the
// file is refused. The file must be regular, inside `base` and at most `cap` bytes.
std::optional<std::string> checkedPath(const std::string& base, const std::string& folder,
                                       const std::string& name, long long cap) {
    if (name.empty()) return std::nullopt;  // no file named: the caller's "none" applies
    if (!isSafeGameName(name)) {
        debugLog("refused file name \"%s\" in %s: it would leave the folder", name.c_str(), folder.c_str());
        return std::nullopt;
    }
    const std::string path = folder.empty() ? base + "/" + name : base + "/" + folder + "/" + name;
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;  // missing: the caller's own fallback applies
    if (!S_ISREG(status.st_mode)) {
        debugLog("refused %s: not a regular file", path.c_str());
        return std::nullopt;
    }
    if (status.st_size > cap) {
        debugLog("refused %s: larger than %lld bytes", path.c_str(), cap);
        return std::nullopt;
    }
    const std::string root = canonicalPath(base);
    if (root.empty() || !liesInside(canonicalPath(path), root)) {
        debugLog("refused %s: it leads outside %s", path.c_str(), base.c_str());
        return std::nullopt;
    }
    return path;
}

// Tells whether `path` is a real folder (a link to one does not count).
bool isRealFolder(const std::string& path) {
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool isSafeGameName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isPlainFileName(const std::string& name) {
    return isSafeGameName(name) && name != "." && name.find('/') == std::string::npos;
}

bool isGameFolderName(const std::string& dir) {
    return isPlainFileName(dir);
}

std::optional<std::string> gameFilePath(const std::string& folder, const std::string& name, long long cap) {
    if (folder == "save" && !saveFolderPath(false)) return std::nullopt;
    return checkedPath(platformState().GameDir, folder, name, cap);
}

std::optional<std::string> fontFilePath(const std::string& name, const std::string& playerDir) {
    return checkedPath(playerDir, "fonts", name, kMaxMediaFileBytes);
}

bool readGameFile(const std::string& folder, const std::string& name, std::string& bytes) {
    bytes.clear();
    const std::optional<std::string> path = gameFilePath(folder, name, static_cast<long long>(kMaxTextFileBytes));
    if (!path) return false;
    const ReadStatus status = readRegularFile(*path, bytes);
    if (status == ReadStatus::Ok) return true;
    debugLog("cannot read %s: %s", path->c_str(), readStatusText(status));
    return false;
}

std::optional<std::string> saveFolderPath(bool create) {
    const std::string folder = platformState().GameDir + "/save";
    if (isRealFolder(folder)) return folder;
    struct stat status{};
    if (lstat(folder.c_str(), &status) != 0 && errno == ENOENT) {
        if (!create) return std::nullopt;
        if (mkdir(folder.c_str(), 0755) == 0 || (errno == EEXIST && isRealFolder(folder))) return folder;
        std::fprintf(stderr, "quon-player: cannot create %s: %s\n", folder.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::fprintf(stderr, "quon-player: %s is not a folder of the game: nothing is saved there\n", folder.c_str());
    return std::nullopt;
}

bool writeSaveFile(const std::string& name, const std::string& bytes) {
    if (!isPlainFileName(name)) return false;
    const std::optional<std::string> folder = saveFolderPath(true);
    return folder && writeFileAtomic(*folder + "/" + name, bytes);
}

void clearSaveFolder() {
    const std::optional<std::string> folder = saveFolderPath(false);
    if (!folder) return;
    DirHandle dir(opendir(folder->c_str()), &closedir);
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) {
        const std::string path = *folder + "/" + name;
        // unlink removes a link itself, never what it points to, and refuses folders.
        if (unlink(path.c_str()) != 0 && errno != EISDIR && errno != EPERM) {
            debugLog("cannot remove %s: %s", path.c_str(), std::strerror(errno));
        }
    }
}
