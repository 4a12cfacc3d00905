#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "file_system.h"
#include "folder_sync.h"
#include "unique_fd.h"
#include "write_temporaries.h"

namespace {

std::string& errorPrefix() {
    static std::string prefix = "quon";
    return prefix;
}

// Reads one more byte from `fd` onto `bytes`: 1 when there was one, 0 at the
// end of the file, -1 on an error.
int readOneMore(int fd, std::string& bytes) {
    char next = 0;
    for (;;) {
        const long long part = readSome(fd, &next, 1);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return -1;
        if (part == 0) return 0;
        bytes.push_back(next);
        return 1;
    }
}

// Writes all of `size` bytes through the writer's calls, retrying short writes; false on an error.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = writerCalls().write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies everything readable from `in` to `out`; false on an error.
bool copyAll(int in, int out) {
    std::vector<char> block(64 * 1024);
    for (;;) {
        const long long got = readSome(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(out, block.data(), static_cast<std::size_t>(got))) return false;
    }
}

// Writes one line on standard error naming the file and the reason.
void reportWriteFailure(const std::string& path, const char* step, int error) {
    std::fprintf(stderr, "%s: cannot write %s: %s failed: %s\n", errorPrefix().c_str(), path.c_str(), step,
                 std::strerror(error != 0 ? error : EIO));
    std::fflush(stderr);
}

// Creates the temporary file beside `path`, fills it with `fill`, syncs and
// closes it, keeping its lock; on any failure removes it and reports.
template <typename Fill>
bool prepareThroughTemporary(const std::string& path, Fill fill, PreparedFile& prepared) {
    removeLeftoverTemporaries(parentFolder(path));
    prepared.path = path;
    prepared.temporary = createLockedTemporary(path);
    LockedTemporary& temporary = prepared.temporary;
    if (temporary.file.get() < 0) {
        reportWriteFailure(path, "create", errno);
        return false;
    }
    applyNewFileMode(temporary.file.get());
    const char* failedStep = nullptr;
    if (!fill(temporary.file.get())) failedStep = "write";
    if (!failedStep && writerCalls().fsync(temporary.file.get()) != 0) failedStep = "sync";
    int savedError = errno;
    // The lock stays on through `temporary.lock` until the rename is done.
    if (writerCalls().close(temporary.file.release()) != 0 && !failedStep) {
        failedStep = "close";
        savedError = errno;
    }
    if (!failedStep) return true;
    discardPreparedFile(prepared);
    reportWriteFailure(path, failedStep, savedError);
    return false;
}

// Prepares the file with `fill`, renames it over `path`, then syncs the folder.
template <typename Fill>
bool writeThroughTemporary(const std::string& path, Fill fill) {
    PreparedFile prepared;
    if (!prepareThroughTemporary(path, fill, prepared) || !installPreparedFile(prepared)) return false;
    const std::string folder = parentFolder(path);
    const int syncError = syncFolderEntries(folder);
    if (syncError == 0) return true;
    reportWriteFailure(path, ("sync of folder " + folder).c_str(), syncError);
    return false;
}

// Tells whether the entry at `path` may be replaced by a file that begins with
// `replaceable`: there is none, or it is a regular file that is empty (it holds
// nothing to lose) or begins so; else sets `error`.
bool mayReplace(const std::string& path, const std::string& replaceable, std::string& error) {
    const EntryStatus status = pathStatus(path, false);
    if (status.kind == EntryKind::Missing) return status.error == ENOENT;
    if (status.kind != EntryKind::Regular) {
        error = status.kind == EntryKind::Link ? "it is a link, which is never followed" : "it is not a regular file";
        return false;
    }
    if (status.size == 0) return true;
    UniqueFd file(openForReading(path, false));
    std::string first(replaceable.size(), '\0');
    const long long got = file.get() < 0 ? -1 : readSome(file.get(), &first[0], first.size());
    if (got == static_cast<long long>(replaceable.size()) && first == replaceable) return true;
    error = "it is a file of another kind, which is not replaced";
    return false;
}

}  // namespace

int startFileInPlace(const std::string& path, const std::string& replaceable, std::string& error) {
    if (!mayReplace(path, replaceable, error)) {
        if (error.empty()) error = std::strerror(errno);
        return -1;
    }
    const std::string folder = parentFolder(path);
    LockedTemporary temporary = createLockedTemporary(path);
    if (temporary.file.get() < 0) {
        error = std::strerror(errno);
        return -1;
    }
    applyNewFileMode(temporary.file.get());
    if (writerCalls().rename(temporary.path.c_str(), path.c_str()) != 0) {
        error = std::string("rename failed: ") + std::strerror(errno);
        removeEntry(temporary.path);
        return -1;
    }
    syncFolderEntries(folder);
    return temporary.file.release();
}

ReadStatus readRegularFile(const std::string& path, std::string& bytes, std::size_t cap) {
    bytes.clear();
    // Non-blocking, so that opening a pipe someone placed here cannot wait forever.
    UniqueFd file(openForReading(path, true));
    if (file.get() < 0 && errno == EISDIR) return ReadStatus::NotRegular;
    if (file.get() < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    return readOpenFile(file.get(), bytes, cap);
}

ReadStatus readOpenFile(int fd, std::string& bytes, std::size_t cap) {
    bytes.clear();
    const EntryStatus status = openFileStatus(fd);
    if (status.kind == EntryKind::Missing) return ReadStatus::Failed;
    if (status.kind != EntryKind::Regular) return ReadStatus::NotRegular;
    if (status.size < 0 || static_cast<unsigned long long>(status.size) > cap) return ReadStatus::TooLarge;
    bytes.resize(static_cast<std::size_t>(status.size));
    std::size_t got = 0;
    // The file may grow while it is read: never take more than the cap.
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= cap + 1) break;
            // Usually the file ends here: a one-byte read says so without first
            // growing (and zero-filling) the buffer for more.
            const int more = readOneMore(fd, bytes);
            if (more < 0) {
                bytes.clear();
                return ReadStatus::Failed;
            }
            if (more == 0) break;
            got = bytes.size();
            bytes.resize(std::min(cap + 1, bytes.size() + 4096));
            continue;
        }
        const long long part = readSome(fd, &bytes[got], bytes.size() - got);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) {
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (part == 0) break;
        got += static_cast<std::size_t>(part);
    }
    bytes.resize(got);
    if (got > cap) {
        bytes.clear();
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Ok;
}

const char* readStatusText(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "read";
        case ReadStatus::Missing: return "missing";
        case ReadStatus::NotRegular: return "not a regular file";
        case ReadStatus::TooLarge: return "too large";
        case ReadStatus::Failed: return "cannot be read";
    }
    return "cannot be read";
}

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    return writeThroughTemporary(path, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

bool copyFileAtomic(int source, const std::string& path) {
    return writeThroughTemporary(path, [&](int fd) { return copyAll(source, fd); });
}

bool prepareFile(const std::string& path, const std::string& bytes, PreparedFile& prepared) {
    return prepareThroughTemporary(path, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); }, prepared);
}

bool installPreparedFile(PreparedFile& prepared) {
    if (writerCalls().rename(prepared.temporary.path.c_str(), prepared.path.c_str()) != 0) {
        const int error = errno;
        discardPreparedFile(prepared);
        reportWriteFailure(prepared.path, "rename", error);
        return false;
    }
    prepared.temporary.lock.reset();
    prepared.temporary.path.clear();
    return true;
}

void discardPreparedFile(PreparedFile& prepared) {
    const int error = errno;
    if (!prepared.temporary.path.empty()) removeEntry(prepared.temporary.path);
    prepared.temporary.file.reset();
    prepared.temporary.lock.reset();
    prepared.temporary.path.clear();
    errno = error;
}

WriterCalls& writerCalls() {
    static WriterCalls calls = systemWriterCalls();
    return calls;
}

void resetWriterCalls() {
    writerCalls() = systemWriterCalls();
}

void setFileErrorPrefix(const std::string& program) {
    errorPrefix() = program;
}

const std::string& fileErrorPrefix() {
    return errorPrefix();
}
