// The writer's system calls on POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "file_io.h"

WriterCalls systemWriterCalls() {
    return WriterCalls{&::mkstemp, &::write, &::fsync, &::close, &::rename, &::mkdir, &::fsync, &::flock, &::unlink};
}
