// The atomic writer's temporary files ".NAME.partial-XXXXXX" beside the file they
// replace. Each is locked (flock) by its writer from its creation until after
// its rename, so that another program writing in the same folder tells a live
// write from the leftover of a killed one.
#pragma once

#include <string>

#include "unique_fd.h"

// A temporary file made for one write.
struct LockedTemporary {
    UniqueFd file{-1};  // written, synced and closed by the writer
    UniqueFd lock{-1};  // the same open file: keeps the lock until the writer is done
    std::string path;
};

// Creates a new temporary file beside `target` and locks it; the descriptors
// are negative, with errno set, when it cannot be made.
LockedTemporary createLockedTemporary(const std::string& target);

// Removes the temporary files in `folder` that no live writer holds: those whose
// lock can be taken at once.
void removeLeftoverTemporaries(const std::string& folder);
