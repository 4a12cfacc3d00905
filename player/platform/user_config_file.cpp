/*
 * Picks the path for a configuration file and writes it atomically once the folders above it
 * exist.
 */
#include "user_config_file.h"

#include <cstdlib>
#include <vector>

#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"
#include "user_settings.h"

namespace {

// Makes every missing folder above `path` (relative paths start at the current
// folder; a drive's root, "C:/", is never made).
bool makeFoldersAbove(const std::string& path) {
    const bool drive = path.size() > 2 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    // The search starts past the root. For "/home/u/x.ini" the loop visits "/home", then
    // "/home/u"; the part after the last slash is the file and is left alone.
    std::size_t slash = path.find('/', drive ? 3 : 1);
    while (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        if (pathStatus(folder, true).kind != EntryKind::Folder && !makeFolder(folder, 0755)) return false;
        slash = path.find('/', slash + 1);
    }
    return true;
}

}  // namespace

std::string userConfigWritePath(const std::string& file) {
    const std::vector<std::string> places =
        userConfigFileCandidates(file, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    for (const std::string& place : places) {
        if (pathStatus(place, true).kind != EntryKind::Missing) return place;
    }
    // The candidate list always ends with the bare file name, so front() has an element.
    return places.front();
}

bool writeUserConfigFile(const std::string& path, const std::string& text) {
    return makeFoldersAbove(path) && writeFileAtomic(path, text);
}
