#include "selector_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"
#include "unique_fd.h"

namespace {

// Reports a file that could not be copied.
void reportCopyFailure(const std::string& from, const char* reason) {
    std::fprintf(stderr, "menuforge: cannot copy %s: %s\n", from.c_str(), reason);
}

}  // namespace

bool ensureFolder(const std::string& path, std::string& error) {
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
    if (mkdir(path.c_str(), 0755) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool replaceFile(const std::string& path, const std::string& text) {
    return writeFileAtomic(path, text);
}

bool copyFileWhole(const std::string& from, const std::string& to) {
    // A link is never followed: an icon must be the game's own file. Non-blocking,
    // so that a pipe placed there cannot hold the start of the player.
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        reportCopyFailure(from, errno == ELOOP ? "it is a link" : std::strerror(errno));
        return false;
    }
    struct stat status{};
    if (fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        reportCopyFailure(from, "not a regular file");
        return false;
    }
    return copyFileAtomic(in.get(), to);
}
