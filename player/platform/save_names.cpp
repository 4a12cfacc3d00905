/*
 * Gives the fixed names of the saved game's files, and turns a zone into its map file name and
 * back with one shared ending, so both directions agree.
 */
#include "save_names.h"

#include "folder_lock.h"
#include "game_files.h"

namespace {

// The ending of a zone's map file name.
const char* const kMapExtension = ".map";

}  // namespace

std::string saveFolderName() {
    return "save";
}

std::string savedGameFileName() {
    return "save.ini";
}

std::string saveLockFileName() {
    return kFolderLockName;
}

std::string saveJournalFileName() {
    return ".journal";
}

std::string zoneMapExtension() {
    return kMapExtension;
}

std::string zoneMapFileName(const std::string& zone) {
    return zone + kMapExtension;
}

std::optional<std::string> zoneOfMapFileName(const std::string& file) {
    const std::string extension = kMapExtension;
    // A bare ".map" gives none, so no zone comes out empty, and the subtractions below cannot
    // wrap.
    if (!isPlainFileName(file) || file.size() <= extension.size()) return std::nullopt;
    // The match is exact in case: "forest.map" compares its 4 characters from position 6, while
    // "forest.MAP" gives none.
    if (file.compare(file.size() - extension.size(), extension.size(), extension) != 0) return std::nullopt;
    return file.substr(0, file.size() - extension.size());
}

std::string saveFileShownPath(const std::string& game, const std::string& name) {
    return game + "/" + saveFolderName() + "/" + name;
}
