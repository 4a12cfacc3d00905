/*
 * Gathers the files of one save in a process-wide list and hands them to commitSaveFiles in a
 * single call. Adding a file stores only a maker function; reading or committing it runs that
 * function and keeps the bytes for later calls. The list belongs to one folder at a time.
 */
#include "pending_save.h"

#include <utility>
#include <vector>

#include "later_writes.h"
#include "save_journal.h"

namespace {

// One pending file: the function that makes its bytes until they are made.
struct PendingFile {
    std::string name;
    std::function<std::string()> make;
    std::optional<std::string> bytes;
    std::string label;
};

// The pending commit: its folder and its files in the order first asked for.
struct PendingSave {
    std::string folder;
    std::vector<PendingFile> files;
};

PendingSave& pending() {
    // Allocated once and never deleted, so the list stays usable while static objects are
    // destroyed at exit.
    static PendingSave* const instance = new PendingSave;
    return *instance;
}

// The bytes of `file`, made now when they are not yet.
const std::string& bytesOf(PendingFile& file) {
    if (!file.bytes) {
        file.bytes = file.make ? file.make() : std::string();
        // Releases whatever the function captured, as the bytes now stand in for it.
        file.make = nullptr;
    }
    return *file.bytes;
}

}  // namespace

void addPendingSaveFile(const std::string& folder, const std::string& name, std::function<std::string()> make,
                        const std::string& label) {
    PendingSave& save = pending();
    // Has to run before the folder is overwritten, because the commit writes to save.folder.
    if (!save.files.empty() && save.folder != folder) commitPendingSave();
    save.folder = folder;
    for (PendingFile& file : save.files) {
        if (file.name != name) continue;
        // A replaced file keeps its place in the order, and its bytes are reset so that the new
        // function runs even if the old bytes were already made.
        file = PendingFile{name, std::move(make), std::nullopt, label};
        return;
    }
    save.files.push_back(PendingFile{name, std::move(make), std::nullopt, label});
}

std::optional<std::string> pendingSaveFile(const std::string& folder, const std::string& name) {
    PendingSave& save = pending();
    if (save.folder != folder) return std::nullopt;
    for (PendingFile& file : save.files) {
        if (file.name == name) return bytesOf(file);
    }
    return std::nullopt;
}

bool commitPendingSave() {
    PendingSave& save = pending();
    if (save.files.empty()) return true;
    std::vector<SaveFileChange> changes;
    for (PendingFile& file : save.files) changes.push_back(SaveFileChange{file.name, bytesOf(file)});
    // The list is emptied before the write, so a failed commit is not retried; the moved-out
    // entries keep the labels for the report.
    std::vector<PendingFile> files = std::exchange(save.files, {});
    if (commitSaveFiles(save.folder, changes)) return true;
    for (const PendingFile& file : files) {
        if (!file.label.empty()) tellFailedLaterWrite(file.label);
    }
    return false;
}

void dropPendingSave() {
    pending().files.clear();
}
