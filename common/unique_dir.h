// An owner for an open folder listing.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>

// Closes a listing (unchecked: a listing has nothing left to flush).
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// An open listing, closed on scope exit.
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// Opens the folder at `path` for listing; empty when it cannot be opened.
inline UniqueDir openListing(const std::string& path) { return UniqueDir(opendir(path.c_str())); }
