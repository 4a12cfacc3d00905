/*
 * Collects the committed files of the save folder, lays such a set out in a temporary user folder,
 * and compares two sets. Lists of SavedFile pass between these steps, and both sides are sorted by
 * name before the comparison, so list order does not matter. A scratch folder that cannot be
 * filled completely is removed again: the caller gets a whole one or none.
 */
#include "sitting_saves.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"
#include "game_files.h"
#include "later_writes.h"
#include "line_diff.h"
#include "save_journal.h"
#include "save_names.h"
#include "save_slots.h"

namespace {

// Makes `path` as a folder of the scratch folder for `use`; false, with one
// standard-error line, when it cannot.
bool makeScratchFolder(const std::string& path, const std::string& use) {
    std::string problem;
    if (makeFolder(path, 0700, &problem)) return true;
    std::fprintf(stderr, "quon-player: cannot make the %s's folder %s: %s\n", use.c_str(), path.c_str(), problem.c_str());
    return false;
}

// The files as a map from name to content.
std::map<std::string, const std::string*> byName(const std::vector<SavedFile>& files) {
    std::map<std::string, const std::string*> map;
    // The map points into `files` instead of copying contents, so the vector must outlive it
    // unchanged. Of two files with the same name the later one wins.
    for (const SavedFile& file : files) map[file.name] = &file.content;
    return map;
}

}  // namespace

std::vector<SavedFile> saveFolderFiles() {
    std::vector<SavedFile> files;
    const std::optional<std::string> folder = saveFolderPath(false);
    if (!folder) return files;
    // The files as the last commit left them, even while another player's commit is under way.
    for (const std::string& name : committedFileNames(*folder)) {
        // The slot's time played and date depend on the session, not on the game played.
        if (name == slotInfoFileName()) continue;
        SavedFile file{name, std::string()};
        // A file that cannot be read is left out and the others are still returned.
        if (readCommittedFile(*folder, name, file.content) == ReadStatus::Ok) files.push_back(std::move(file));
    }
    return files;
}

std::optional<std::string> makeScratchUserFolder(const std::string& game, const std::vector<SavedFile>& files,
                                                 const std::string& use) {
    std::string pattern = temporaryFolder() + "/quon-" + use + "-XXXXXX";
    if (!makeUniqueFolder(pattern)) {
        std::fprintf(stderr, "quon-player: cannot make a folder for the %s in %s: %s\n", use.c_str(),
                     temporaryFolder().c_str(), std::strerror(errno));
        return std::nullopt;
    }
    const std::string& root = pattern;
    const std::string save = root + "/" + game + "/" + slotFolderName(currentSaveSlot());
    // The game's folder comes first because the slot's folder lies inside it; the first failure
    // stops the chain and removes what was made.
    if (!makeScratchFolder(root + "/" + game, use) || !makeScratchFolder(save, use)) {
        removeScratchUserFolder(root);
        return std::nullopt;
    }
    for (const SavedFile& file : files) {
        // The name is tested before it becomes part of a path. One refused or unwritten file gives
        // up the whole folder, so a replay never starts from half a save.
        if (!isPlainFileName(file.name) || !writeFileAtomic(save + "/" + file.name, file.content)) {
            removeScratchUserFolder(root);
            return std::nullopt;
        }
    }
    return root;
}

void removeScratchUserFolder(const std::string& path) {
    // Waiting writes are finished before the removal, so that none arrives in a folder being
    // deleted.
    finishLaterWrites();
    std::error_code ignored;
    // With the error code, a failed removal is ignored instead of thrown.
    std::filesystem::remove_all(std::filesystem::u8path(path), ignored);
}

std::string compareSaveFolders(const std::vector<SavedFile>& recorded, const std::vector<SavedFile>& replayed) {
    const auto before = byName(recorded);
    const auto after = byName(replayed);
    const std::string prefix = "replay: " + saveFolderName() + "/";
    std::string report;
    // With a and b recorded but b and c replayed, this loop reports a and compares b; the loop
    // after it adds only c.
    for (const auto& [name, content] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            report += prefix + name + " was saved in the recording but not in the replay\n";
        } else if (*found->second != *content) {
            report += prefix + name + " differs from the recording (- recorded, + replayed):\n" +
                      lineDiff(*content, *found->second);
        }
    }
    for (const auto& [name, content] : after) {
        if (before.count(name) == 0) report += prefix + name + " was saved in the replay but not in the recording\n";
    }
    return report;
}
