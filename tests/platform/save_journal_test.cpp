// One commit of the saved game: cut short at any step of the writer (a kill),
// failing at any write, sync, close, rename or removal, once or from then on (a
// full disk), the folder reads back as the whole former saved game or the whole
// new one, and what a cut-short commit leaves is rolled back and cleaned at the
// next start. A folder without a journal, as earlier versions wrote it, is read as it is.
#include "save_journal.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "file_io.h"
#include "posix_only.h"
#include "test_files.h"

namespace {

using Files = std::map<std::string, std::string>;

// The saved game before the commit, and the commit: one file replaced, one
// added, one removed, one left alone.
const Files kFormer = {{"save.ini", "[inventory]\nitem0=5\n"}, {"hall.map", "1,2,\n"}, {"gone.map", "7,\n"},
                       {"other.map", "9,\n"}};
const Files kNew = {{"save.ini", "[inventory]\nitem0=5\nitem1=6\n"}, {"hall.map", "1,3,\n"},
                    {"tally.map", "4,\n"}, {"other.map", "9,\n"}};

std::vector<SaveFileChange> theCommit() {
    return {{"hall.map", std::string("1,3,\n")},
            {"tally.map", std::string("4,\n")},
            {"gone.map", std::nullopt},
            {"save.ini", std::string("[inventory]\nitem0=5\nitem1=6\n")}};
}

// The writer's calls, counted: the call numbered `failAt` (and, when
// `failOnward`, every later one of the same kind) fails, or with `killAt` the
// process ends before making it.
struct Seam {
    int calls = 0;
    int failAt = 0;
    bool failOnward = false;
    int killAt = 0;
    std::string kind;  // the kind of call that fails: "write", "fsync", ...
};
Seam seam;

// Counts a call of `kind`; true when it must fail.
bool failsNow(const char* kind) {
    if (seam.kind != kind && seam.killAt == 0) return false;
    const int number = ++seam.calls;
    if (seam.killAt != 0 && number == seam.killAt) std::_Exit(0);
    if (seam.killAt != 0) return false;
    return number == seam.failAt || (seam.failOnward && number > seam.failAt);
}

// The system's own calls, which the counted ones make when they do not fail.
const WriterCalls kSystem = systemWriterCalls();

ssize_t seamWrite(int fd, const void* data, std::size_t size) {
    if (failsNow("write")) return errno = ENOSPC, -1;
    return kSystem.write(fd, data, size);
}
int seamFsync(int fd) {
    if (failsNow("fsync")) return errno = EIO, -1;
    return kSystem.fsync(fd);
}
int seamClose(int fd) {
    if (failsNow("close")) {
        kSystem.close(fd);
        return errno = EIO, -1;
    }
    return kSystem.close(fd);
}
int seamRename(const char* from, const char* to) {
    if (failsNow("rename")) return errno = EIO, -1;
    return kSystem.rename(from, to);
}
int seamFsyncFolder(int fd) {
    if (failsNow("fsyncFolder")) return errno = EIO, -1;
    return kSystem.fsyncFolder(fd);
}
int seamUnlink(const char* path) {
    if (failsNow("unlink")) return errno = EIO, -1;
    return kSystem.unlink(path);
}

// Puts the counted calls in place.
void installSeam(const Seam& wanted) {
    seam = wanted;
    WriterCalls& calls = writerCalls();
    calls.write = seamWrite;
    calls.fsync = seamFsync;
    calls.close = seamClose;
    calls.rename = seamRename;
    calls.fsyncFolder = seamFsyncFolder;
    calls.unlink = seamUnlink;
}

class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFileErrorPrefix("quon-player");
        for (const auto& [name, bytes] : kFormer) dir.write("save/" + name, bytes);
    }
    void TearDown() override { resetWriterCalls(); }

    std::string folder() const { return dir.at("save"); }

    // The saved game as a reader sees it: the last commit, through a journal left behind.
    Files committed() const {
        Files files;
        for (const std::string& name : committedFileNames(folder())) {
            std::string bytes;
            if (readCommittedFile(folder(), name, bytes) == ReadStatus::Ok) files[name] = bytes;
        }
        return files;
    }

    // Every entry of the folder as it is on disk, with the content of each file.
    Files onDisk() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            files[entry.path().filename().string()] = readWholeFile(entry.path().string());
        }
        return files;
    }

    // Tells whether `files` is the former or the new saved game, whole.
    static bool isFormerOrNew(const Files& files) { return files == kFormer || files == kNew; }

    ScratchDir dir;
};

TEST_F(SaveJournalTest, ACommitReplacesAddsAndRemovesFilesAndLeavesNothingElse) {
    ASSERT_TRUE(commitSaveFiles(folder(), theCommit()));
    EXPECT_EQ(onDisk(), kNew);
    EXPECT_EQ(committed(), kNew);
}

TEST_F(SaveJournalTest, ACommitCutShortAtAnyStepLeavesTheFormerOrTheNewSavedGameAndTheNextStartCleansUp) {
    SKIP_ON_WINDOWS("fork, to cut a commit short in a copy of the test");
#ifndef _WIN32
    int steps = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed before call " + std::to_string(killAt));
        std::filesystem::remove_all(folder());
        for (const auto& [name, bytes] : kFormer) dir.write("save/" + name, bytes);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installSeam(Seam{0, 0, false, killAt, ""});
            commitSaveFiles(folder(), theCommit());
            _exit(3);  // the commit ended before the kill
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const Files seen = committed();
        EXPECT_TRUE(isFormerOrNew(seen));
        // The next start rolls back what is left and removes the leftovers; the reader's view stays.
        EXPECT_TRUE(recoverSaveFolder(folder()));
        EXPECT_EQ(onDisk(), seen) << "no journal or temporary file stays, the committed files stay";
        if (WEXITSTATUS(status) == 3) break;
        ++steps;
    }
    EXPECT_GT(steps, 10) << "every step of the commit was cut short once";
#endif
}

// A call of the writer that fails in a commit, once or from then on.
struct FailureCase {
    const char* kind;
    bool onward;
};

class SaveJournalFailure : public SaveJournalTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveJournalFailure, EachFailedCallLeavesTheFormerOrTheNewSavedGame) {
    const FailureCase& c = GetParam();
    int failures = 0;
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(std::string(c.kind) + " number " + std::to_string(failAt) + " fails");
        std::filesystem::remove_all(folder());
        for (const auto& [name, bytes] : kFormer) dir.write("save/" + name, bytes);
        installSeam(Seam{0, failAt, c.onward, 0, c.kind});
        testing::internal::CaptureStderr();
        const bool committedNow = commitSaveFiles(folder(), theCommit());
        const std::string errors = testing::internal::GetCapturedStderr();
        const bool reached = seam.calls >= failAt;
        resetWriterCalls();
        const Files seen = committed();
        if (!reached) {
            EXPECT_TRUE(committedNow);
            EXPECT_EQ(seen, kNew);
            break;
        }
        ++failures;
        EXPECT_FALSE(committedNow);
        EXPECT_NE(errors.find("quon-player: cannot "), std::string::npos) << errors;
        EXPECT_TRUE(isFormerOrNew(seen));
        EXPECT_TRUE(recoverSaveFolder(folder()));
        EXPECT_EQ(onDisk(), seen);
    }
    EXPECT_GT(failures, 0) << "the commit makes " << c.kind << " calls";
}

INSTANTIATE_TEST_SUITE_P(Table, SaveJournalFailure,
                         ::testing::Values(FailureCase{"write", false}, FailureCase{"write", true},
                                           FailureCase{"fsync", false}, FailureCase{"fsync", true},
                                           FailureCase{"close", false}, FailureCase{"close", true},
                                           FailureCase{"rename", false}, FailureCase{"rename", true},
                                           FailureCase{"fsyncFolder", false}, FailureCase{"fsyncFolder", true},
                                           FailureCase{"unlink", false}, FailureCase{"unlink", true}),
                         [](const auto& info) {
                             return std::string(info.param.kind) + (info.param.onward ? "Onward" : "Once");
                         });

TEST_F(SaveJournalTest, AFolderWithoutAJournalIsReadAndLeftAsItIs) {
    EXPECT_EQ(committed(), kFormer);
    EXPECT_TRUE(recoverSaveFolder(folder()));
    EXPECT_EQ(onDisk(), kFormer);
}

TEST_F(SaveJournalTest, AJournalLeftBehindIsReadThroughByOthersAndRolledBackByTheNextStart) {
    // Cut short at the removal of gone.map, after the journal and two of the
    // files: the folder holds a mix.
    SKIP_ON_WINDOWS("fork, to cut a commit short in a copy of the test");
#ifndef _WIN32
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writerCalls().unlink = [](const char*) -> int { _exit(0); };
        commitSaveFiles(folder(), theCommit());
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    resetWriterCalls();
    ASSERT_TRUE(std::filesystem::exists(dir.at("save/.journal")));
    dir.write("save/.hall.map.partial-abcdef", "1,");
    EXPECT_EQ(readWholeFile(dir.at("save/hall.map")), "1,3,\n") << "the new map is in place";
    // Another reader sees the former saved game and changes nothing.
    EXPECT_EQ(committed(), kFormer);
    EXPECT_TRUE(std::filesystem::exists(dir.at("save/.journal")));
    // The next start puts the former files back and cleans up.
    EXPECT_TRUE(recoverSaveFolder(folder()));
    EXPECT_EQ(onDisk(), kFormer);
#endif
}

TEST_F(SaveJournalTest, LeftoversOfACommitCutShortBeforeItsJournalAreRemovedAndTheFilesStay) {
    dir.write("save/.hall.map.partial-abcdef", "1,3,");
    dir.write("save/..journal.partial-ghijkl", "quon save");
    EXPECT_EQ(committed(), kFormer);
    EXPECT_TRUE(recoverSaveFolder(folder()));
    EXPECT_EQ(onDisk(), kFormer);
}

TEST_F(SaveJournalTest, ADamagedJournalIsRemovedAndTheFilesAreTakenAsTheyAre) {
    const char* const damaged[] = {
        "",
        "not a journal\n",
        "quon save journal 1\nfile hall.map 5\n1,2,\n",             // no end
        "quon save journal 1\nfile hall.map 99\n1,2,\nend\n",       // a size beyond the end
        "quon save journal 1\nfile ../x.map 1\n1\nend\n",           // a name that leaves the folder
        "quon save journal 1\nnone .lock\nend\n",                   // a name no saved game holds
        "quon save journal 1\nfile hall.map x\n1\nend\n",           // no size
        "quon save journal 1\nmove hall.map\nend\n",                // an unknown line
        "quon save journal 1\nend\nmore\n",                         // more after the end
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        dir.write("save/.journal", text);
        EXPECT_EQ(committed(), kFormer);
        EXPECT_TRUE(recoverSaveFolder(folder()));
        EXPECT_EQ(onDisk(), kFormer);
    }
}

TEST_F(SaveJournalTest, ANameNoSavedGameHoldsIsRefusedAndNothingChanges) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(commitSaveFiles(folder(), {{"hall.map", std::string("x")}, {"../x.map", std::string("x")}}));
    EXPECT_FALSE(commitSaveFiles(folder(), {{"hall.map", std::string("x")}, {"hall.map", std::string("y")}}));
    EXPECT_FALSE(commitSaveFiles(folder(), {{".journal", std::string("x")}}));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("not a file name a saved game may hold"), std::string::npos) << errors;
    EXPECT_EQ(onDisk(), kFormer);
}

}  // namespace
