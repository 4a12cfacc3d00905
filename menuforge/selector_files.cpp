#include "selector_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Owns a file descriptor and closes it on scope exit.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes the descriptor now; false when the close reports an error (a write that failed late).
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// The folder part of `path`, "." when it has none.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Writes all of `size` bytes to `fd`, retrying short writes; false on an error.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies everything readable from `in` to `out` in blocks; false on an error.
bool copyStream(int in, int out) {
    std::vector<char> block(1024);
    for (;;) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(out, block.data(), static_cast<size_t>(got))) return false;
    }
}

// Creates a temporary file beside `path`; its descriptor, and its name in `temporary`.
int createTemporary(const std::string& path, std::string& temporary) {
    std::string pattern = folderOf(path) + "/.menuforge-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd >= 0) {
        fchmod(fd, 0644);
        temporary = pattern;
    }
    return fd;
}

// Fills a new temporary file beside `path` with `fill`, then renames it to `path`;
// on any failure the temporary file is removed and `error` says why.
template <typename Fill>
bool writeThroughTemporary(const std::string& path, std::string& error, Fill fill) {
    std::string temporary;
    FileDescriptor out(createTemporary(path, temporary));
    bool ok = out.get() >= 0 && fill(out.get());
    ok = out.close() && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = std::strerror(errno ? errno : EIO);
        if (!temporary.empty()) std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace

bool ensureFolder(const std::string& path, std::string& error) {
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
    if (mkdir(path.c_str(), 0755) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool replaceFile(const std::string& path, const std::string& text, std::string& error) {
    errno = 0;
    return writeThroughTemporary(path, error, [&](int fd) { return writeAll(fd, text.data(), text.size()); });
}

bool copyFileWhole(const std::string& from, const std::string& to, std::string& error) {
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    errno = 0;
    return writeThroughTemporary(to, error, [&](int fd) { return copyStream(in.get(), fd); });
}
