#include "game_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data_place.h"
#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"
#include "later_writes.h"
#include "pending_save.h"
#include "save_journal.h"
#include "log.h"
#include "path_rules.h"
#include "platform_state.h"
#include "save_names.h"
#include "save_slots.h"
#include "text.h"

namespace {

// The canonical absolute form of `path` (links resolved), or "" when it does not exist.
std::string canonicalPath(const std::string& path) {
    return resolvedPath(path);
}

// Tells whether canonical `path` lies inside canonical folder `root`; on
// Windows, whose folder names ignore case, case is ignored.
bool liesInside(const std::string& path, const std::string& root) {
    if (root == "/") return !path.empty();
    if (path.size() <= root.size()) return false;
    const std::string head = path.substr(0, root.size());
    if (!sameEntryName(head, root)) return false;
    // A drive's root ("C:/") ends in its separator already.
    return root.back() == '/' || path[root.size()] == '/';
}

// Tells whether `folder` holds the game's own files (not the save folder, not the player's fonts).
bool ofTheGame(const std::string& folder, bool contained) {
    return contained && folder != saveFolderName() && !isSlotFolderName(folder);
}

// Writes the debug line that file `name` of `folder`, at `path`, is refused and
// why: a line about the game's data for the game's own files.
void refuseFile(const std::string& folder, const std::string& name, const std::string& path, bool ofGame,
                const std::string& why) {
    if (ofGame) {
        dataError(DataPlace{gameFileName(folder, name)}, "refused: " + why);
    } else {
        debugLog("refused %s: %s", path.c_str(), why.c_str());
    }
}

// Tells whether `name` may be looked up at all; a refused name gets a debug line.
bool acceptedName(const std::string& folder, const std::string& name, bool ofGame) {
    if (name.empty()) return false;  // no file named: the caller's "none" applies
    if (isSafeGameName(name)) return true;
    if (ofGame) {
        dataError(DataPlace{gameFileName(folder, name)}, "refused: it would leave the folder");
    } else {
        debugLog("refused file name \"%s\" in %s: it would leave the folder", name.c_str(), folder.c_str());
    }
    return false;
}

// Joins an accepted `name` to `base`/`folder` and checks the file there: it must
// be regular, at most `cap` bytes and, with `contained`, inside `base` once links
// are resolved. None, with a debug line unless the file is simply missing.
std::optional<std::string> checkedFile(const std::string& base, const std::string& folder,
                                       const std::string& name, long long cap, bool contained) {
    const std::string path = folder.empty() ? base + "/" + name : base + "/" + folder + "/" + name;
    const EntryStatus status = pathStatus(path, true);
    if (status.kind == EntryKind::Missing) return std::nullopt;  // missing: the caller's own fallback applies
    const bool ofGame = ofTheGame(folder, contained);
    if (status.kind != EntryKind::Regular) {
        refuseFile(folder, name, path, ofGame, "not a regular file");
        return std::nullopt;
    }
    if (status.size > cap) {
        refuseFile(folder, name, path, ofGame, formatText("larger than %lld bytes", cap));
        return std::nullopt;
    }
    if (!contained) return path;
    const std::string root = canonicalPath(base);
    if (root.empty() || !liesInside(canonicalPath(path), root)) {
        refuseFile(folder, name, path, ofGame, ofGame ? "it leads outside the game's folder" : "it leads outside " + base);
        return std::nullopt;
    }
    return path;
}

// Checks `name` and looks it up in `base`/`folder` (see checkedFile).
std::optional<std::string> checkedPath(const std::string& base, const std::string& folder,
                                       const std::string& name, long long cap) {
    if (!acceptedName(folder, name, ofTheGame(folder, true))) return std::nullopt;
    return checkedFile(base, folder, name, cap, true);
}

// Tells whether `path` is a real folder (a link to one does not count).
bool isRealFolder(const std::string& path) {
    return pathStatus(path, false).kind == EntryKind::Folder;
}

// Returns `folder` when it is a real folder; with `create`, a missing one is made
// first. None, with one standard-error line, when it is something else or cannot be made.
std::optional<std::string> realFolder(const std::string& folder, bool create) {
    if (isRealFolder(folder)) return folder;
    const EntryStatus status = pathStatus(folder, false);
    if (status.kind == EntryKind::Missing && status.error == ENOENT) {
        if (!create) return std::nullopt;
        // makeFolder says why a folder that cannot be made (or synced) is refused.
        if (!makeFolder(folder, 0755)) return std::nullopt;
        if (isRealFolder(folder)) return folder;
    }
    std::fprintf(stderr, "quon-player: %s is not a folder of the game: nothing is saved there\n", folder.c_str());
    return std::nullopt;
}

// The current game's folder in the user folder, or "" when the user folder cannot be read.
std::string userGameFolder() {
    const Folders& folders = currentFolders();
    return folders.userReadable ? underFolder(folders.user, platformState().GameDir) : std::string();
}

// Where the save folder is, and the scratch folder that holds it instead of the user folder.
struct SaveFolderPlace {
    SavePlace place = SavePlace::UserFolder;
    std::string scratch;
};

SaveFolderPlace& saveFolderPlace() {
    static SaveFolderPlace place;
    return place;
}

// The folder that holds the current game's save folder, or "" when there is none.
std::string saveParentFolder() {
    const SaveFolderPlace& where = saveFolderPlace();
    switch (where.place) {
        case SavePlace::UserFolder: return userGameFolder();
        case SavePlace::Scratch: return where.scratch;
        case SavePlace::Nowhere: return std::string();
    }
    return std::string();
}

// The folder that holds the slot folders other than the one in use: the user
// folder's copy of the game, also for a player whose slot in use is a scratch copy.
std::string slotsParentFolder() {
    return saveFolderPlace().place == SavePlace::Scratch ? userGameFolder() : saveParentFolder();
}

// The folder of slot `slot` in the folder that holds it, made first with
// `create`; none when it is missing or no real folder.
std::optional<std::string> slotFolderNow(int slot, bool create) {
    const Folders& folders = currentFolders();
    const bool inUse = slot == currentSaveSlot();
    const std::string game = inUse ? saveParentFolder() : slotsParentFolder();
    if (game.empty()) return std::nullopt;
    if (!inUse || saveFolderPlace().place == SavePlace::UserFolder) {
        if (create && !folders.userProblem.empty()) return std::nullopt;
        if (folders.mode == FolderMode::System && !realFolder(game, create)) return std::nullopt;
    }
    return realFolder(game + "/" + slotFolderName(slot), create);
}

// saveFolderPath without committing the pending files or waiting for the queued writes.
std::optional<std::string> saveFolderNow(bool create) {
    return slotFolderNow(currentSaveSlot(), create);
}

// Looks file `name` of save folder `folder` up where the player holds it apart
// from its own entry: pending, or kept by the journal of an interrupted commit.
// None when neither holds it (the entry is the saved file); else whether the
// saved game has the file, its bytes in `bytes`.
std::optional<bool> heldSaveFile(const std::string& folder, const std::string& name, std::string& bytes) {
    if (std::optional<std::string> made = pendingSaveFile(folder, name)) {
        bytes = std::move(*made);
        return true;
    }
    JournalledFile journalled = journalledFile(folder, name);
    if (!journalled.named) return std::nullopt;
    bytes = std::move(journalled.bytes);
    return journalled.existed;
}

// Reads file `name` of the save folder as the player last saved it: pending,
// else as the last commit left it; false, with a debug line unless it is missing, when it cannot.
bool readSaveFile(const std::string& name, std::string& bytes) {
    const std::string save = saveFolderName();
    if (!acceptedName(save, name, false)) return false;
    const std::optional<std::string> folder = saveFolderNow(false);
    if (!folder) return false;
    if (const std::optional<bool> held = heldSaveFile(*folder, name, bytes)) {
        if (*held && bytes.size() <= kMaxTextFileBytes) return true;
        if (*held) {
            refuseFile(save, name, *folder + "/" + name, false,
                       formatText("larger than %lld bytes", static_cast<long long>(kMaxTextFileBytes)));
        }
        bytes.clear();
        return false;
    }
    const std::optional<std::string> path =
        checkedPath(saveParentFolder(), slotFolderName(currentSaveSlot()), name, static_cast<long long>(kMaxTextFileBytes));
    if (!path) return false;
    const ReadStatus status = readRegularFile(*path, bytes);
    if (status == ReadStatus::Ok) return true;
    debugLog("cannot read %s: %s", path->c_str(), readStatusText(status));
    return false;
}

}  // namespace

bool isSafeGameNameFor(const std::string& name, bool windows) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    // "C:name" and "C:/name" leave the folder on Windows (a ":" anywhere is refused there too).
    if (windows && pathRootLength(name, true) > 0) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") return false;
        if (windows && !windowsNameProblem(part).empty()) return false;
        start = end + 1;
    }
    return true;
}

bool isSafeGameName(const std::string& name) {
    return isSafeGameNameFor(name, kWindowsPaths);
}

bool isPlainFileNameFor(const std::string& name, bool windows) {
    return isSafeGameNameFor(name, windows) && name != "." && name.find('/') == std::string::npos;
}

bool isPlainFileName(const std::string& name) {
    return isPlainFileNameFor(name, kWindowsPaths);
}

bool isGameFolderName(const std::string& dir) {
    return isPlainFileName(dir);
}

std::optional<std::string> gameFilePath(const std::string& folder, const std::string& name, long long cap) {
    if (folder == saveFolderName()) {
        if (!saveFolderNow(false)) return std::nullopt;
        return checkedPath(saveParentFolder(), slotFolderName(currentSaveSlot()), name, cap);
    }
    if (!acceptedName(folder, name, true)) return std::nullopt;
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        if (auto path = checkedFile(base, folder, name, cap, true)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> fontFilePath(const std::string& name, const std::string& playerFolder) {
    if (!acceptedName("fonts", name, false)) return std::nullopt;
    return checkedFile(playerFolder, "fonts", name, kMaxMediaFileBytes, false);
}

std::optional<std::string> gameFontFilePath(const std::string& name) {
    return gameFilePath("fonts", name, kMaxFontFileBytes);
}

bool gameHasFontEntry(const std::string& name) {
    if (!isSafeGameName(name)) return false;
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        if (pathStatus(base + "/fonts/" + name, false).kind != EntryKind::Missing) return true;
    }
    return false;
}

std::vector<std::string> gameFolderCandidates(const std::string& game) {
    const Folders& folders = currentFolders();
    std::vector<std::string> bases;
    if (folders.userReadable) bases.push_back(underFolder(folders.user, game));
    if (!folders.userGames.empty() && folders.userGames != folders.data) {
        bases.push_back(underFolder(folders.userGames, game));
    }
    if (!folders.userReadable || folders.data != folders.user) bases.push_back(underFolder(folders.data, game));
    return bases;
}

std::string currentGameFolder() {
    const std::vector<std::string> bases = gameFolderCandidates(platformState().GameDir);
    for (const std::string& base : bases) {
        if (pathStatus(base + "/game.ini", true).kind == EntryKind::Regular) return base;
    }
    return bases.back();
}

ReadStatus readMediaFile(const std::string& path, std::string& bytes) {
    return readRegularFile(path, bytes, static_cast<std::size_t>(kMaxMediaFileBytes));
}

bool readGameFile(const std::string& folder, const std::string& name, std::string& bytes) {
    bytes.clear();
    if (folder == saveFolderName()) return readSaveFile(name, bytes);
    const std::optional<std::string> path = gameFilePath(folder, name, static_cast<long long>(kMaxTextFileBytes));
    if (!path) return false;
    const ReadStatus status = readRegularFile(*path, bytes);
    if (status == ReadStatus::Ok) return true;
    dataError(DataPlace{gameFileName(folder, name)}, std::string("cannot read: ") + readStatusText(status));
    return false;
}

std::optional<std::string> saveFolderPath(bool create) {
    // Whoever looks at the save folder sees every write asked for before.
    finishLaterWrites();
    return saveFolderNow(create);
}

std::optional<std::string> slotFolderPath(int slot) {
    finishLaterWrites();
    return slotFolderNow(slot, false);
}

std::optional<std::string> slotFolderCreated(int slot) {
    finishLaterWrites();
    return slotFolderNow(slot, true);
}

std::string saveSlotsFolder() {
    return slotsParentFolder();
}

void placeSaveFolder(SavePlace place, const std::string& scratch) {
    // The writes asked for so far land where they were asked for.
    finishLaterWrites();
    saveFolderPlace() = SaveFolderPlace{place, place == SavePlace::Scratch ? scratch : std::string()};
}

bool writeSaveFileLater(const std::string& name, std::function<std::string()> make, const std::string& label) {
    if (!isPlainFileName(name)) return false;
    const std::optional<std::string> folder = saveFolderNow(true);
    if (!folder) return false;
    addPendingSaveFile(*folder, name, std::move(make), label);
    return true;
}

bool writeSaveFile(const std::string& name, const std::string& bytes) {
    if (!isPlainFileName(name)) return false;
    const std::optional<std::string> folder = saveFolderNow(true);
    if (!folder) return false;
    addPendingSaveFile(*folder, name, [bytes] { return bytes; });
    return commitPendingSave();
}

bool saveFileExists(const std::string& name) {
    const std::optional<std::string> folder = saveFolderNow(false);
    if (!folder || !isPlainFileName(name)) return false;
    std::string bytes;
    if (const std::optional<bool> held = heldSaveFile(*folder, name, bytes)) {
        return *held && bytes.size() <= kMaxTextFileBytes;
    }
    return gameFilePath(saveFolderName(), name, static_cast<long long>(kMaxTextFileBytes)).has_value();
}

std::vector<std::string> saveFileNames() {
    const std::optional<std::string> folder = saveFolderPath(false);
    return folder ? committedFileNames(*folder) : std::vector<std::string>();
}

bool recoverSave() {
    const std::optional<std::string> folder = saveFolderPath(false);
    return !folder || recoverSaveFolder(*folder);
}

void clearSaveFolder() {
    // A new game: what was asked for and not yet saved is forgotten with the rest.
    dropPendingSave();
    const std::optional<std::string> folder = saveFolderPath(false);
    if (!folder) return;
    // An interrupted commit is rolled back first, so that no journal brings files back later.
    recoverSaveFolder(*folder);
    const std::optional<std::vector<std::string>> entries = folderEntryNames(*folder);
    if (!entries) return;
    std::vector<std::string> names;
    for (const std::string& name : *entries) {
        if (name[0] != '.') names.push_back(name);
    }
    // The saved game goes first: a folder whose clearing is cut short holds no game to continue.
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& name) { return name == savedGameFileName(); });
    for (const std::string& name : names) {
        const std::string path = *folder + "/" + name;
        // A link goes itself, never what it points to; folders are refused.
        if (removeEntry(path) != 0 && errno != EISDIR && errno != EPERM) {
            debugLog("cannot remove %s: %s", path.c_str(), std::strerror(errno));
        }
    }
}
