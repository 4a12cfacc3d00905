// Whole-file reads and writes that neither hang, grow without bound nor lose a
// file. Reads take regular files only, up to a cap. Every write of the player
// and of menuforge goes through writeFileAtomic: a new file created exclusively
// beside the target and locked (flock) by its writer until it is renamed, every
// write, sync and close checked, renamed over the old file only when all of
// them succeeded, then the folder synced. Two programs may write in one folder
// at once: a temporary file is removed as a leftover only when no live writer
// holds its lock.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

#include "write_temporaries.h"

// The largest settings, map or catalogue file read whole (64 MiB).
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} << 20;

// How a read ended.
enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads the regular file at `path` whole into `bytes`, at most `cap` bytes; links
// are followed, but devices, pipes and folders are refused without blocking.
ReadStatus readRegularFile(const std::string& path, std::string& bytes, std::size_t cap = kMaxTextFileBytes);

// Reads the open file `fd` whole into `bytes` as readRegularFile does: a regular
// file of at most `cap` bytes, never more even when it grows meanwhile.
ReadStatus readOpenFile(int fd, std::string& bytes, std::size_t cap);

// A short reason for a read that did not end with Ok ("too large", ...).
const char* readStatusText(ReadStatus status);

// Replaces the file at `path` with `bytes` atomically; on failure the old file
// stays, the temporary file is removed, one standard-error line names the file
// and the reason, and the result is false; a folder that cannot be synced after
// the rename is reported the same way (the new file is in place, but may not
// survive a power cut). Leftover temporaries of an earlier killed write in the
// same folder are removed first; those another writer still holds are left.
bool writeFileAtomic(const std::string& path, const std::string& bytes);

// Like writeFileAtomic, with the bytes read from the open descriptor `source`.
bool copyFileAtomic(int source, const std::string& path);

// A file written in full beside the file it will replace, synced and closed,
// whose temporary stays locked until it is renamed into place or discarded.
struct PreparedFile {
    std::string path;           // the file it replaces
    LockedTemporary temporary;  // the written temporary ("" path once renamed or discarded)
};

// Writes `bytes` into a new temporary beside `path` as writeFileAtomic does, up
// to but not including the rename; false, with the same standard-error line,
// when it cannot (nothing is left behind).
bool prepareFile(const std::string& path, const std::string& bytes, PreparedFile& prepared);

// Renames a prepared file over the file it replaces, without syncing the
// folder; false, with a standard-error line, when it cannot (it is then discarded).
bool installPreparedFile(PreparedFile& prepared);

// Removes a prepared file that is not to be renamed into place; keeps errno.
void discardPreparedFile(PreparedFile& prepared);

// Starts a file that is written as the program goes (a recording): a new empty
// file made beside `path`, synced and renamed into place, whose open descriptor
// is returned for the writes that follow. What is at `path` already is replaced
// only when it is a regular file (never a link) that is empty or begins with
// `replaceable`; otherwise nothing changes. -1, with `error` set to the reason, on failure.
int startFileInPlace(const std::string& path, const std::string& replaceable, std::string& error);

// Tells whether a file name is one of writeFileAtomic's temporary files.
bool isWriteTemporaryName(const std::string& name);

// The system calls the writer makes; tests replace them to inject failures.
struct WriterCalls {
    int (*mkstemp)(char* pattern);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*mkdir)(const char* path, mode_t mode);
    int (*fsyncFolder)(int fd);              // the sync of a folder after a change of its entries
    int (*flock)(int fd, int operation);     // the locks of temporaries and of folders
    int (*unlink)(const char* path);         // the removal of a file by a commit of several files
};

// The system's own calls (writer_calls_posix.cpp, writer_calls_windows.cpp).
WriterCalls systemWriterCalls();

// The calls in use; the real system calls unless a test replaced them.
WriterCalls& writerCalls();

// Puts the real system calls back.
void resetWriterCalls();

// Sets the program name that starts the writer's error lines ("quon-player").
void setFileErrorPrefix(const std::string& program);

// The program name that starts the writer's error lines.
const std::string& fileErrorPrefix();
