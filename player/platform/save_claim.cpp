#include "save_claim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "file_system.h"
#include "folder_lock.h"
#include "game_files.h"
#include "log.h"
#include "platform_state.h"
#include "save_journal.h"
#include "sitting_saves.h"

namespace {

// The claim of the running player.
struct SaveClaim {
    FolderLock lock;
    bool elsewhere = false;
    std::string scratch;  // the scratch folder holding this player's copy, "" when none
};

// Never destroyed, so that the exit handler can still use it.
SaveClaim& saveClaim() {
    static SaveClaim* const claim = new SaveClaim;
    return *claim;
}

// Tells whether the current game has a game.ini to start from.
bool gameIsInstalled() {
    return pathStatus(currentGameFolder() + "/game.ini", true).kind == EntryKind::Regular;
}

// Exit handler: a scratch copy goes with the process, however it ends normally.
void releaseAtExit() { releaseSaveFolder(); }

// Places the save folder in a scratch copy of `folder`, made now, or nowhere.
void playInScratchCopy(const std::string& folder) {
    const std::string& game = platformState().GameDir;
    std::fprintf(stderr,
                 "quon-player: %s is being played by another player (%s is locked): this one plays on but saves "
                 "nothing\n",
                 game.c_str(), folder.c_str());
    std::fflush(stderr);
    debugLog("save folder %s in use by another player: nothing will be saved", folder.c_str());
    SaveClaim& claim = saveClaim();
    claim.elsewhere = true;
    // Inside the scratch folder the game's folder has a plain name.
    const std::string inside = isPlainFileName(game) ? game : std::string("game");
    const std::optional<std::string> scratch = makeScratchUserFolder(inside, saveFolderFiles(), "unsaved");
    if (!scratch) {
        placeSaveFolder(SavePlace::Nowhere);
        return;
    }
    static const bool registered = std::atexit(releaseAtExit) == 0;
    (void)registered;
    claim.scratch = *scratch;
    placeSaveFolder(SavePlace::Scratch, claim.scratch + "/" + inside);
}

}  // namespace

void claimSaveFolder() {
    releaseSaveFolder();
    if (!gameIsInstalled()) return;
    // A save folder that cannot be made or is no real folder is reported at each write, as before.
    const std::optional<std::string> folder = saveFolderPath(true);
    if (!folder) return;
    SaveClaim& claim = saveClaim();
    claim.lock = FolderLock::take(*folder, false);
    switch (claim.lock.state()) {
        case LockState::Held: break;
        case LockState::Busy: playInScratchCopy(*folder); return;
        case LockState::None:
        case LockState::Failed:
            // Saving goes on as without locks; a write that fails says so itself.
            debugLog("cannot lock the save folder %s: %s", folder->c_str(), std::strerror(claim.lock.error()));
            break;
    }
    // Only the folder's own player rolls back a save a kill cut short: another
    // one's commit may be under way.
    recoverSaveFolder(*folder);
}

void releaseSaveFolder() {
    SaveClaim& claim = saveClaim();
    if (!claim.elsewhere && claim.lock.state() == LockState::None) return;
    if (claim.elsewhere) placeSaveFolder(SavePlace::UserFolder);
    if (!claim.scratch.empty()) removeScratchUserFolder(claim.scratch);
    claim.lock.release();
    claim.elsewhere = false;
    claim.scratch.clear();
}

bool savesElsewhere() { return saveClaim().elsewhere; }
