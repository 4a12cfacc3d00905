// The capped reader and the atomic writer, with every step of a write made to
// fail, with a real full disk and with two writers in one folder.
#include "file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#ifndef _WIN32
#include <sys/mount.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "posix_only.h"
#include "test_files.h"
#include "write_temporaries.h"

namespace {

// Lists the names in `folder`, dot files included.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Puts the real system calls back after each test.
class WriterTest : public ::testing::Test {
protected:
    void TearDown() override { resetWriterCalls(); }
    ScratchDir dir;
};

int failWithNoSpace() {
    errno = ENOSPC;
    return -1;
}
int failingMkstemp(char*) { return failWithNoSpace(); }
ssize_t failingWrite(int, const void*, std::size_t) { return failWithNoSpace(); }
// Writes one byte at a time, then fails: a disk that fills up half way.
ssize_t writeOneByteThenFail(int fd, const void* data, std::size_t size) {
    static int calls = 0;
    if (++calls % 4 == 0) return failWithNoSpace();
    return ::write(fd, data, size > 0 ? 1 : 0);
}
int failingFsync(int) {
    errno = EIO;
    return -1;
}
// Closes the descriptor, then reports the late error a network or full disk gives.
int failingClose(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}
int failingRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}
// Writes in pieces of at most three bytes, as a pipe or a busy disk may.
ssize_t writeThreeBytes(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size < 3 ? size : 3);
}

// One way a write can fail, and the step the error line names.
struct FailingStep {
    const char* step;
    void (*inject)();
};

TEST_F(WriterTest, EveryFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
    const FailingStep steps[] = {
        {"create", [] { writerCalls().mkstemp = failingMkstemp; }},
        {"write", [] { writerCalls().write = failingWrite; }},
        {"write", [] { writerCalls().write = writeOneByteThenFail; }},
        {"sync", [] { writerCalls().fsync = failingFsync; }},
        {"close", [] { writerCalls().close = failingClose; }},
        {"rename", [] { writerCalls().rename = failingRename; }},
    };
    const std::string path = dir.write("save/save.ini", "[general]\nzone=\"old\"\n");
    for (const FailingStep& failing : steps) {
        SCOPED_TRACE(failing.step);
        resetWriterCalls();
        failing.inject();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeFileAtomic(path, std::string(5000, 'x')));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(readWholeFile(path), "[general]\nzone=\"old\"\n");
        EXPECT_EQ(namesIn(dir.at("save")), (std::vector<std::string>{"save.ini"}));
        EXPECT_NE(errors.find("cannot write " + path + ": " + failing.step + " failed"), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST_F(WriterTest, ShortWritesStillWriteEverything) {
    writerCalls().write = writeThreeBytes;
    const std::string path = dir.at("map");
    const std::string text = "1,2,3,\n4,5,6,\n7,8,9,\n";
    EXPECT_TRUE(writeFileAtomic(path, text));
    EXPECT_EQ(readWholeFile(path), text);
}

TEST_F(WriterTest, ReplacesALinkInsteadOfWritingThroughIt) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    const std::string outside = dir.write("outside", "keep me");
    std::filesystem::create_directories(dir.at("save"));
    std::filesystem::create_symlink(outside, dir.at("save/village.map"));
    EXPECT_TRUE(writeFileAtomic(dir.at("save/village.map"), "new"));
    EXPECT_EQ(readWholeFile(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.at("save/village.map")));
    EXPECT_EQ(readWholeFile(dir.at("save/village.map")), "new");
}

TEST_F(WriterTest, LeftoversOfAKilledWriteAreRemovedAtTheNextWrite) {
    dir.write("save/.village.map.partial-Ab12Cd", "half a ma");
    dir.write("save/.save.ini.partial-xyzXYZ", "[gen");
    dir.write("save/.hidden", "the game's own");
    EXPECT_TRUE(writeFileAtomic(dir.at("save/save.ini"), "[general]\n"));
    EXPECT_EQ(namesIn(dir.at("save")), (std::vector<std::string>{".hidden", "save.ini"}));
}

// The folder of the writer's temporary files in this test.
std::string gSaveFolder;

// A write call that, at the first write of a file, lets a second player write
// its own file into the same folder: two writers at work in one folder at once.
ssize_t writeWhileAnotherPlayerWrites(int fd, const void* data, std::size_t size) {
    static bool inside = false;
    if (!inside) {
        inside = true;
        EXPECT_TRUE(writeFileAtomic(gSaveFolder + "/forest.map", "the other player's map"));
    }
    return ::write(fd, data, size);
}

TEST_F(WriterTest, TwoWritersInOneFolderLeaveEachOtherTheirTemporaries) {
    gSaveFolder = dir.at("save");
    dir.write("save/.hall.map.partial-Ab12Cd", "left by a killed write");
    writerCalls().write = writeWhileAnotherPlayerWrites;
    EXPECT_TRUE(writeFileAtomic(dir.at("save/village.map"), "this player's map"));
    EXPECT_EQ(readWholeFile(dir.at("save/village.map")), "this player's map");
    EXPECT_EQ(readWholeFile(dir.at("save/forest.map")), "the other player's map");
    EXPECT_EQ(namesIn(dir.at("save")), (std::vector<std::string>{"forest.map", "village.map"}));
}

TEST_F(WriterTest, ATemporaryLockedByALiveWriterStaysAndAnUnlockedLeftoverGoes) {
    const std::string held = dir.write("save/.village.map.partial-Ab12Cd", "half a ma");
    dir.write("save/.save.ini.partial-xyzXYZ", "[gen");
    SKIP_ON_WINDOWS("flock on a second descriptor");
#ifndef _WIN32
    // Another writer's open file holding the lock, as the writer holds it while it writes.
    const int other = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_TRUE(writeFileAtomic(dir.at("save/save.ini"), "[general]\n"));
    EXPECT_EQ(namesIn(dir.at("save")), (std::vector<std::string>{".village.map.partial-Ab12Cd", "save.ini"}));
    // The other writer ends its write as usual.
    EXPECT_EQ(::rename(held.c_str(), dir.at("save/village.map").c_str()), 0);
    ::close(other);
    EXPECT_EQ(readWholeFile(dir.at("save/village.map")), "half a ma");
#endif
}

// Creates the temporary file; the first time, a cleaner looks before the writer locks it.
int mkstempThenClean(char* pattern) {
    static int calls = 0;
    const int fd = systemWriterCalls().mkstemp(pattern);
    if (++calls == 1) removeLeftoverTemporaries(gSaveFolder);
    return fd;
}

TEST_F(WriterTest, ATemporaryTakenForALeftoverBeforeItWasLockedIsMadeAgain) {
    gSaveFolder = dir.at("save");
    std::filesystem::create_directories(gSaveFolder);
    writerCalls().mkstemp = mkstempThenClean;
    EXPECT_TRUE(writeFileAtomic(dir.at("save/save.ini"), "[general]\n"));
    EXPECT_EQ(readWholeFile(dir.at("save/save.ini")), "[general]\n");
    EXPECT_EQ(namesIn(gSaveFolder), (std::vector<std::string>{"save.ini"}));
}

TEST_F(WriterTest, AFolderThatCannotBeSyncedAfterTheRenameIsReported) {
    const std::string path = dir.write("save/save.ini", "old");
    writerCalls().fsyncFolder = failingFsync;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileAtomic(path, "new"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot write " + path + ": sync of folder " + dir.at("save") + " failed: Input/output error"),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(readWholeFile(path), "new") << "the file is in place; only its folder may not be on the disk";
}

TEST_F(WriterTest, AFileSystemThatSyncsNoFoldersIsNoFailure) {
    writerCalls().fsyncFolder = [](int) {
        errno = EINVAL;
        return -1;
    };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(writeFileAtomic(dir.at("save.ini"), "new"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(WriterTest, TemporaryNamesAreRecognisedExactly) {
    EXPECT_TRUE(isWriteTemporaryName(".save.ini.partial-a1B2c3"));
    EXPECT_FALSE(isWriteTemporaryName("save.ini.partial-a1B2c3"));
    EXPECT_FALSE(isWriteTemporaryName(".save.ini.partial-a1B2c"));
    EXPECT_FALSE(isWriteTemporaryName(".partial-a1B2c3"));
    EXPECT_FALSE(isWriteTemporaryName(".hidden"));
}

TEST_F(WriterTest, AMissingFolderFailsWithALine) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileAtomic(dir.at("nowhere/save.ini"), "x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere/save.ini: create failed"), std::string::npos);
}

// A small tmpfs filled to the last byte: a real full disk.
class FullDiskTest : public WriterTest {
protected:
    void SetUp() override {
        SKIP_ON_WINDOWS("a tmpfs mounted");
#ifndef _WIN32
        mounted_ = mount("quon-full", dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
        if (!mounted_) GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        if (mounted_) umount2(dir.path().c_str(), MNT_DETACH);
#endif
        WriterTest::TearDown();
    }
    // Fills the file system with one big file until no byte is left.
    void fillDisk() const {
        const int fd = ::open(dir.at("filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    bool mounted_ = false;
};

TEST_F(FullDiskTest, TheOldSaveSurvivesByteForByte) {
    const std::string old = "[general]\nherox=4\nzone=\"forest\"\n";
    const std::string path = dir.write("save.ini", old);
    fillDisk();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileAtomic(path, "[general]\nherox=5\nzone=\"meadow\"\n" + std::string(8192, ' ')));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("No space left on device"), std::string::npos) << errors;
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"filler", "save.ini"}));
}

TEST(ReadRegularFile, TakesRegularFilesUpToTheCapOnly) {
    ScratchDir dir;
    const std::string small = dir.write("small", "12345");
    std::string bytes;
    EXPECT_EQ(readRegularFile(small, bytes, 5), ReadStatus::Ok);
    EXPECT_EQ(bytes, "12345");
    EXPECT_EQ(readRegularFile(small, bytes, 4), ReadStatus::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(readRegularFile(dir.at("none"), bytes), ReadStatus::Missing);
    EXPECT_EQ(readRegularFile(dir.path(), bytes), ReadStatus::NotRegular);
    SKIP_ON_WINDOWS("/dev/zero and named pipes");
#ifndef _WIN32
    EXPECT_EQ(readRegularFile("/dev/zero", bytes), ReadStatus::NotRegular);
    std::filesystem::create_symlink("/dev/zero", dir.at("endless"));
    EXPECT_EQ(readRegularFile(dir.at("endless"), bytes), ReadStatus::NotRegular);
    // A pipe with no writer would block a plain open forever.
    ASSERT_EQ(mkfifo(dir.at("pipe").c_str(), 0644), 0);
    EXPECT_EQ(readRegularFile(dir.at("pipe"), bytes), ReadStatus::NotRegular);
#endif
}

TEST(ReadRegularFile, ReadsPastTheSizeTheFileGaveWithinTheCap) {
    ScratchDir dir;
    std::string bytes = "old";
    EXPECT_EQ(readRegularFile(dir.write("empty", ""), bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, "");
    SKIP_ON_WINDOWS("/proc");
    // The kernel's files give a size of 0 and hold more: read to their end, capped.
    EXPECT_EQ(readRegularFile("/proc/self/status", bytes), ReadStatus::Ok);
    EXPECT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << "no zero bytes from the buffer's growth";
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(readRegularFile("/proc/self/status", bytes, 10), ReadStatus::TooLarge);
    EXPECT_EQ(bytes, "");
}

// Where a file written as the program goes may be started: what may be replaced
// (nothing there, an empty file, a former file of the same kind) and what never.
struct InPlaceCase {
    const char* name;
    void (*lay)(const ScratchDir& dir);  // puts something at "out.txt", or nothing
    bool started;
};

const InPlaceCase kInPlaceCases[] = {
    {"Nothing", [](const ScratchDir&) {}, true},
    {"EmptyFile", [](const ScratchDir& dir) { dir.write("out.txt", ""); }, true},
    {"FormerRecording", [](const ScratchDir& dir) { dir.write("out.txt", "mark 1\nold lines\n"); }, true},
    {"UsersFile", [](const ScratchDir& dir) { dir.write("out.txt", "my notes\n"); }, false},
    {"ShorterThanTheMark", [](const ScratchDir& dir) { dir.write("out.txt", "ma"); }, false},
#ifndef _WIN32
    {"LinkToARecording",
     [](const ScratchDir& dir) {
         dir.write("other.txt", "mark 1\n");
         std::filesystem::create_symlink(dir.at("other.txt"), dir.at("out.txt"));
     },
     false},
#endif
    {"Folder", [](const ScratchDir& dir) { std::filesystem::create_directory(dir.at("out.txt")); }, false},
#ifndef _WIN32
    {"Pipe", [](const ScratchDir& dir) { ASSERT_EQ(mkfifo(dir.at("out.txt").c_str(), 0644), 0); }, false},
#endif
};

// The content of a regular file (through a link), "" for anything else: a pipe is never opened.
std::string regularContent(const std::string& path) {
    return std::filesystem::is_regular_file(path) ? readWholeFile(path) : std::string();
}

TEST(StartFileInPlace, ReplacesOnlyWhatHoldsNothingToLose) {
    for (const InPlaceCase& test : kInPlaceCases) {
        SCOPED_TRACE(test.name);
        ScratchDir dir;
        test.lay(dir);
        const std::string before = regularContent(dir.at("out.txt"));
        const std::string other = readWholeFile(dir.at("other.txt"));
        std::string error;
        const int fd = startFileInPlace(dir.at("out.txt"), "mark ", error);
        EXPECT_EQ(fd >= 0, test.started) << error;
        if (fd >= 0) {
            ASSERT_EQ(::write(fd, "mark 2\n", 7), 7);
            ::close(fd);
            EXPECT_EQ(readWholeFile(dir.at("out.txt")), "mark 2\n");
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(regularContent(dir.at("out.txt")), before) << "left as it was";
        }
        EXPECT_EQ(readWholeFile(dir.at("other.txt")), other) << "a link is never written through";
        for (const std::string& name : namesIn(dir.path())) EXPECT_FALSE(isWriteTemporaryName(name)) << name;
    }
}

TEST_F(WriterTest, AFileInPlaceThatCannotBeRenamedLeavesNothing) {
    writerCalls().rename = failingRename;
    std::string error;
    EXPECT_EQ(startFileInPlace(dir.at("out.txt"), "mark ", error), -1);
    EXPECT_NE(error.find("rename failed"), std::string::npos) << error;
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
}

}  // namespace
