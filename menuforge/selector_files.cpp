#include "selector_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"
#include "file_system.h"
#include "text.h"
#include "unique_fd.h"

namespace {

// Tells whether `path` is a regular file (not a link) that holds exactly `text`;
// reads at most text's length, so a large file there costs nothing.
bool holdsExactly(const std::string& path, const std::string& text) {
    const EntryStatus status = pathStatus(path, false);
    if (status.kind != EntryKind::Regular) return false;
    if (static_cast<unsigned long long>(status.size) != text.size()) return false;
    std::string bytes;
    return readRegularFile(path, bytes, text.size()) == ReadStatus::Ok && bytes == text;
}

// Reports a file that could not be copied.
void reportCopyFailure(const std::string& from, const char* reason) {
    std::fprintf(stderr, "menuforge: cannot copy %s: %s\n", from.c_str(), reason);
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& text) {
    // The selector of the last start is usually still right: nothing is written then.
    if (holdsExactly(path, text)) return true;
    return writeFileAtomic(path, text);
}

bool copyFileWhole(const std::string& from, const std::string& to, long long cap) {
    // A link is never followed: an icon must be the game's own file. Non-blocking,
    // so that a pipe placed there cannot hold the start of the player.
    UniqueFd in(openForReading(from, false));
    if (in.get() < 0) {
        reportCopyFailure(from, errno == ELOOP ? "it is a link" : std::strerror(errno));
        return false;
    }
    // Read whole and capped first: a sparse file of a gigabyte must not become one.
    std::string bytes;
    const ReadStatus status = readOpenFile(in.get(), bytes, static_cast<std::size_t>(cap));
    if (status == ReadStatus::TooLarge) {
        reportCopyFailure(from, formatText("larger than %lld bytes", cap).c_str());
        return false;
    }
    if (status != ReadStatus::Ok) {
        reportCopyFailure(from, readStatusText(status));
        return false;
    }
    return writeFileAtomic(to, bytes);
}
