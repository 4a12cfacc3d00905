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

    // The descriptor, or a negative value when none is held.
    int get() const { return fd_; }
    // Hands the descriptor to a caller that closes it itself.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};
