// The saved game commits as one unit. A commit replaces or removes several
// files of the save folder; before it changes any of them it writes a rollback
// journal, one file that holds the former content of each (or that it did not
// exist), made atomically by the writer and synced with its folder. Then the
// files are replaced, each through the atomic writer, and the journal is
// removed: that removal, synced with the folder, is the commit. A commit that
// fails is rolled back at once; one cut short by a kill or a power cut leaves
// its journal behind, and the next player of the folder rolls it back before
// anything is read. Readers that may not write (another player, the checker)
// read through the journal instead, so every reader sees the last commit whole.
// The only steps a power cut must not split are the journal's rename into place
// and its removal, both single changes of one folder entry, which holds on a
// FAT card too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "file_io.h"

// One file of a commit: its new bytes, or none to remove it.
struct SaveFileChange {
    std::string name;
    std::optional<std::string> bytes;
};

// Commits `changes` (plain file names, each at most once) to `folder` as one
// unit, first rolling back a journal an interrupted commit left. True when
// every file is replaced and the commit synced; false, with a standard-error
// line naming the failed step, when not: the files are then as the last commit
// left them (or its journal stays, and every reader still sees them so).
bool commitSaveFiles(const std::string& folder, const std::vector<SaveFileChange>& changes);

// Rolls back the commit that left its journal in `folder`, then removes leftover
// temporary files no live writer holds. True when no journal remains.
bool recoverSaveFolder(const std::string& folder);

// What the journal of an interrupted commit in `folder` says about file `name`:
// `named` is false when it does not name it (or there is no journal), else the
// committed content is `bytes`, or no file at all when `existed` is false.
struct JournalledFile {
    bool named = false;
    bool existed = false;
    std::string bytes;
};

// Looks file `name` up in the journal of `folder` (see JournalledFile).
JournalledFile journalledFile(const std::string& folder, const std::string& name);

// Reads file `name` of `folder` as the last commit left it: from the journal
// when one names it, else the file itself (a regular file, up to the text cap).
ReadStatus readCommittedFile(const std::string& folder, const std::string& name, std::string& bytes);

// The names of the files of `folder` as the last commit left them (names that
// begin with "." aside), in name order.
std::vector<std::string> committedFileNames(const std::string& folder);
