// An owner for a POSIX file descriptor.
#pragma once

#include <unistd.h>

// Owns a file descriptor and closes it (unchecked) on scope exit unless released.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    // Takes over the descriptor of `other`, which then holds none.
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    // Closes the descriptor held and takes over the one of `other`.
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    // The descriptor, or a negative value when none is held.
    int get() const { return fd_; }
    // Closes the descriptor held (unchecked) and holds `fd` instead.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor to a caller that closes it itself.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};
