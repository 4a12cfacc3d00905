// Folders whose entries survive a power cut: a new entry (a file renamed into
// place, a folder just made) is durable only once the folder that holds it is
// synced. Every folder the player and menuforge make is made here.
#pragma once

#include <string>
#include <sys/types.h>

// The folder part of `path`, "." when it has none, "/" for an entry of the root.
std::string parentFolder(const std::string& path);

// Syncs the entries of `folder` through the writer's calls (file_io.h); 0 when
// they are on the disk, else the error number of the open or the sync that
// failed. A file system that cannot sync folders at all (EINVAL) counts as done.
int syncFolderEntries(const std::string& folder);

// Makes the folder `path` with `mode` (less the umask) when nothing is there and
// syncs the folder that holds it. True when `path` is a folder afterwards (one
// already there, links followed, is taken as it is). False when it cannot be
// made, something else is there or the sync fails: with one standard-error line
// naming the folder and the reason, or, when `problem` is given, that reason
// put there for a caller that words the line itself.
bool makeFolder(const std::string& path, mode_t mode, std::string* problem = nullptr);
