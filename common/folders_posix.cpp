// The system layout's user folder on POSIX systems: from the environment.
#include <cstdlib>

#include "folders.h"

Folders systemFolders(const std::string& programDir) {
    return decideFolders(programDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
