#include "save_journal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

#include "folder_sync.h"
#include "game_files.h"
#include "log.h"
#include "save_names.h"
#include "file_system.h"
#include "write_temporaries.h"

namespace {

// The first line of every journal.
constexpr const char* kJournalMagic = "quon save journal 1\n";
// The line that ends a journal.
constexpr const char* kJournalEnd = "end";
// A journal holds the former content of a few files, each at most the text cap.
constexpr std::size_t kMaxJournalBytes = 4 * kMaxTextFileBytes;

// One file as the journal keeps it: its content before the commit, or that it did not exist.
struct JournalEntry {
    std::string name;
    bool existed = false;
    std::string bytes;
};

// What a look at the journal found.
enum class JournalState { None, Valid, Damaged };

// The path of the journal in `folder`.
std::string journalPath(const std::string& folder) {
    return folder + "/" + saveJournalFileName();
}

// Tells whether `name` may be a file of a commit: a plain file name that does
// not begin with "." and fits on one line of the journal.
bool isCommitName(const std::string& name) {
    return isPlainFileName(name) && name[0] != '.' && name.find('\n') == std::string::npos;
}

// Writes one standard-error line: the commit in `folder` could not take `step`.
void reportCommitFailure(const std::string& folder, const std::string& step, int error) {
    std::fprintf(stderr, "%s: cannot save in %s: %s failed: %s\n", fileErrorPrefix().c_str(), folder.c_str(),
                 step.c_str(), std::strerror(error != 0 ? error : EIO));
    std::fflush(stderr);
}

// The journal's text for `entries`: the first line, then for each file
// "file NAME SIZE", its bytes and a line feed, or "none NAME"; then "end".
std::string encodeJournal(const std::vector<JournalEntry>& entries) {
    std::string text = kJournalMagic;
    for (const JournalEntry& entry : entries) {
        if (!entry.existed) {
            text += "none " + entry.name + "\n";
            continue;
        }
        text += "file " + entry.name + " " + std::to_string(entry.bytes.size()) + "\n";
        text += entry.bytes + "\n";
    }
    return text + kJournalEnd + "\n";
}

// Reads one entry of journal `text` at `pos` (moved past it) into `entries`;
// false when what stands there is no entry.
bool parseEntry(const std::string& text, std::size_t& pos, std::vector<JournalEntry>& entries) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) return false;
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    JournalEntry entry;
    if (line.compare(0, 5, "none ") == 0) {
        entry.name = line.substr(5);
    } else if (line.compare(0, 5, "file ") == 0) {
        const std::size_t space = line.rfind(' ');
        std::size_t size = 0;
        const char* first = line.data() + space + 1;
        const auto [last, error] = std::from_chars(first, line.data() + line.size(), size);
        if (space <= 5 || error != std::errc() || last != line.data() + line.size()) return false;
        if (size > text.size() - pos || text.size() - pos - size < 1 || text[pos + size] != '\n') return false;
        entry.name = line.substr(5, space - 5);
        entry.existed = true;
        entry.bytes = text.substr(pos, size);
        pos += size + 1;
    } else {
        return false;
    }
    if (!isCommitName(entry.name)) return false;
    entries.push_back(std::move(entry));
    return true;
}

// Reads journal `text` into `entries`; false when it is not a whole journal.
bool parseJournal(const std::string& text, std::vector<JournalEntry>& entries) {
    const std::string magic = kJournalMagic;
    const std::string ending = std::string(kJournalEnd) + "\n";
    if (text.compare(0, magic.size(), magic) != 0) return false;
    std::size_t pos = magic.size();
    while (text.compare(pos, std::string::npos, ending) != 0) {
        if (!parseEntry(text, pos, entries)) return false;
    }
    return true;
}

// Looks for the journal of `folder` and reads it into `entries`.
JournalState readJournal(const std::string& folder, std::vector<JournalEntry>& entries) {
    entries.clear();
    std::string text;
    const ReadStatus status = readRegularFile(journalPath(folder), text, kMaxJournalBytes);
    if (status == ReadStatus::Missing) return JournalState::None;
    if (status == ReadStatus::Ok && parseJournal(text, entries)) return JournalState::Valid;
    entries.clear();
    return JournalState::Damaged;
}

// Removes file `path` through the writer's calls; true when it is gone.
bool removeFile(const std::string& folder, const std::string& path) {
    if (writerCalls().unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    reportCommitFailure(folder, "removal of " + path, errno);
    return false;
}

// Syncs the entries of `folder`; false, with a line, when it cannot.
bool syncFolder(const std::string& folder) {
    const int error = syncFolderEntries(folder);
    if (error == 0) return true;
    reportCommitFailure(folder, "sync of the folder", error);
    return false;
}

// Puts back every file the journal `entries` keeps; true when all are back and synced.
bool putBack(const std::string& folder, const std::vector<JournalEntry>& entries) {
    bool done = true;
    for (const JournalEntry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        done = (entry.existed ? writeFileAtomic(path, entry.bytes) : removeFile(folder, path)) && done;
    }
    return done && syncFolder(folder);
}

// Removes the journal of `folder` and syncs the folder; true when both are done.
bool removeJournal(const std::string& folder) {
    return removeFile(folder, journalPath(folder)) && syncFolder(folder);
}

// Rolls the files of `folder` back to the journal `entries`, then removes the
// journal; true when no journal remains.
bool rollBack(const std::string& folder, const std::vector<JournalEntry>& entries) {
    return putBack(folder, entries) && removeJournal(folder);
}

// The journal entries of `changes`: the content each file of `folder` has now.
std::vector<JournalEntry> formerFiles(const std::string& folder, const std::vector<SaveFileChange>& changes) {
    std::vector<JournalEntry> entries;
    for (const SaveFileChange& change : changes) {
        JournalEntry entry{change.name, false, std::string()};
        // A file no reader could take (not regular, too large) counts as none.
        entry.existed = readRegularFile(folder + "/" + change.name, entry.bytes) == ReadStatus::Ok;
        if (!entry.existed) entry.bytes.clear();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes the new content of each file of `changes` beside it, not yet in
// place; false, with nothing left behind, when one cannot be written.
bool prepareChanges(const std::string& folder, const std::vector<SaveFileChange>& changes,
                    std::vector<PreparedFile>& prepared) {
    prepared.clear();
    prepared.resize(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!changes[i].bytes || prepareFile(folder + "/" + changes[i].name, *changes[i].bytes, prepared[i])) continue;
        for (PreparedFile& file : prepared) discardPreparedFile(file);
        return false;
    }
    return true;
}

// Puts each prepared file in place and removes each file `changes` removes;
// true when all are done and the folder synced. What is not put in place is discarded.
bool applyChanges(const std::string& folder, const std::vector<SaveFileChange>& changes,
                  std::vector<PreparedFile>& prepared) {
    bool done = true;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!done) {
            discardPreparedFile(prepared[i]);
        } else if (changes[i].bytes) {
            done = installPreparedFile(prepared[i]);
        } else {
            done = removeFile(folder, folder + "/" + changes[i].name);
        }
    }
    return done && syncFolder(folder);
}

// Tells whether `changes` name plain, distinct file names; reports the first that is not.
bool validChanges(const std::string& folder, const std::vector<SaveFileChange>& changes) {
    std::set<std::string> names;
    for (const SaveFileChange& change : changes) {
        if (isCommitName(change.name) && names.insert(change.name).second) continue;
        std::fprintf(stderr, "%s: cannot save \"%s\" in %s: not a file name a saved game may hold\n",
                     fileErrorPrefix().c_str(), change.name.c_str(), folder.c_str());
        std::fflush(stderr);
        return false;
    }
    return true;
}

}  // namespace

bool commitSaveFiles(const std::string& folder, const std::vector<SaveFileChange>& changes) {
    if (changes.empty()) return true;
    if (!validChanges(folder, changes)) return false;
    if (!recoverSaveFolder(folder)) {
        reportCommitFailure(folder, "rollback of an interrupted save", errno);
        return false;
    }
    const std::vector<JournalEntry> former = formerFiles(folder, changes);
    // The new files are written in full first; until the journal is in place nothing has changed.
    std::vector<PreparedFile> prepared;
    if (!prepareChanges(folder, changes, prepared)) return false;
    if (!writeFileAtomic(journalPath(folder), encodeJournal(former))) {
        for (PreparedFile& file : prepared) discardPreparedFile(file);
        // A journal renamed into place before its folder failed to sync names the files as they still are.
        removeJournal(folder);
        return false;
    }
    if (!applyChanges(folder, changes, prepared)) {
        rollBack(folder, former);
        return false;
    }
    // The commit: once the journal is gone the new files are the saved game.
    if (!removeFile(folder, journalPath(folder))) {
        rollBack(folder, former);
        return false;
    }
    return syncFolder(folder);
}

bool recoverSaveFolder(const std::string& folder) {
    std::vector<JournalEntry> entries;
    bool clean = true;
    switch (readJournal(folder, entries)) {
        case JournalState::None: break;
        case JournalState::Valid:
            debugLog("%s: an interrupted save is rolled back", journalPath(folder).c_str());
            clean = rollBack(folder, entries);
            break;
        case JournalState::Damaged:
            debugLog("%s is damaged: removed, the saved files are taken as they are", journalPath(folder).c_str());
            clean = removeJournal(folder);
            break;
    }
    removeLeftoverTemporaries(folder);
    return clean;
}

JournalledFile journalledFile(const std::string& folder, const std::string& name) {
    std::vector<JournalEntry> entries;
    JournalledFile found;
    if (readJournal(folder, entries) != JournalState::Valid) return found;
    for (JournalEntry& entry : entries) {
        if (entry.name != name) continue;
        found.named = true;
        found.existed = entry.existed;
        found.bytes = std::move(entry.bytes);
    }
    return found;
}

ReadStatus readCommittedFile(const std::string& folder, const std::string& name, std::string& bytes) {
    bytes.clear();
    JournalledFile journalled = journalledFile(folder, name);
    if (!journalled.named) return readRegularFile(folder + "/" + name, bytes);
    if (!journalled.existed) return ReadStatus::Missing;
    if (journalled.bytes.size() > kMaxTextFileBytes) return ReadStatus::TooLarge;
    bytes = std::move(journalled.bytes);
    return ReadStatus::Ok;
}

std::vector<std::string> committedFileNames(const std::string& folder) {
    std::set<std::string> names;
    if (const std::optional<std::vector<std::string>> entries = folderEntryNames(folder)) {
        for (const std::string& name : *entries) {
            if (name[0] != '.') names.insert(name);
        }
    }
    std::vector<JournalEntry> entries;
    if (readJournal(folder, entries) == JournalState::Valid) {
        for (const JournalEntry& entry : entries) {
            if (entry.existed) {
                names.insert(entry.name);
            } else {
                names.erase(entry.name);
            }
        }
    }
    return std::vector<std::string>(names.begin(), names.end());
}
