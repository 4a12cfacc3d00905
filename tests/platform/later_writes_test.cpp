// Files written behind the game: each queued write lands whole, a write not yet
// begun is replaced by a newer one of the same file, failures are told, the
// save folder's functions see every write asked for before them, and a process
// that exits normally leaves every queued write on disk.
#include "later_writes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "file_io.h"
#include "game_files.h"
#include "world_fixture.h"

namespace {

// Holds the writer thread inside a write until the test lets it go on.
class Gate {
public:
    // Called on the writer thread: waits until opened.
    void pass() {
        std::unique_lock<std::mutex> held(lock_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(held, [this] { return open_; });
    }
    // Waits until the writer thread stands at the gate.
    void awaitWriter() {
        std::unique_lock<std::mutex> held(lock_);
        changed_.wait(held, [this] { return reached_; });
    }
    void open() {
        const std::lock_guard<std::mutex> held(lock_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

using LaterWritesTest = WorldTest;

TEST_F(LaterWritesTest, AWriteNotYetBegunIsReplacedByANewerOneOfTheSameFile) {
    Gate gate;
    std::atomic<int> made{0};
    const std::string first = dir.at("first.txt");
    const std::string second = dir.at("second.txt");
    writeFileLater(first, [&] {
        gate.pass();
        return std::string("first, 1\n");
    });
    gate.awaitWriter();
    // The first file is being written; these wait in the queue.
    writeFileLater(second, [&] { return ++made, std::string("second, 1\n"); });
    writeFileLater(first, [&] { return ++made, std::string("first, 2\n"); });
    writeFileLater(first, [&] { return ++made, std::string("first, 3\n"); });
    writeFileLater(second, [&] { return ++made, std::string("second, 2\n"); });
    gate.open();
    finishLaterWrites();
    EXPECT_EQ(readWholeFile(first), "first, 3\n");
    EXPECT_EQ(readWholeFile(second), "second, 2\n");
    EXPECT_EQ(made, 2) << "a replaced write is never made";
    EXPECT_TRUE(takeFailedLaterWrites().empty());
}

TEST_F(LaterWritesTest, AFailedWriteIsToldOnceAndTheOldFileStays) {
    const std::string kept = dir.write("kept.txt", "old\n");
    const std::string nowhere = dir.at("no-such-folder/file.txt");
    writerCalls().rename = [](const char*, const char*) { return -1; };
    writeFileLater(kept, [] { return std::string("new\n"); });
    writeFileLater(nowhere, [] { return std::string("new\n"); });
    finishLaterWrites();
    resetWriterCalls();
    EXPECT_EQ(takeFailedLaterWrites(), (std::vector<std::string>{kept, nowhere}));
    EXPECT_TRUE(takeFailedLaterWrites().empty());
    EXPECT_EQ(readWholeFile(kept), "old\n");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A write queued with a label is told by it when it fails, so its caller needs
// no path to know which of its writes failed; one without a label is told by its path.
TEST_F(LaterWritesTest, AFailedWriteIsToldByItsLabel) {
    const std::string first = dir.write("first.map", "old\n");
    const std::string second = dir.write("second.map", "old\n");
    writerCalls().rename = [](const char*, const char*) { return -1; };
    writeFileLater(first, [] { return std::string("new\n"); }, "first");
    writeFileLater(second, [] { return std::string("new\n"); });
    finishLaterWrites();
    resetWriterCalls();
    EXPECT_EQ(takeFailedLaterWrites(), (std::vector<std::string>{"first", second}));
}

TEST_F(LaterWritesTest, TheSaveFolderIsSeenWithEveryWriteAskedForBefore) {
    // Each write is slow to make, so that a reader that did not wait would see the old file.
    const auto slow = [](std::string text) {
        return [text] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return text;
        };
    };
    std::string bytes;
    ASSERT_TRUE(writeSaveFileLater("z.map", slow("1,2,\n")));
    ASSERT_TRUE(readGameFile("save", "z.map", bytes));
    EXPECT_EQ(bytes, "1,2,\n");
    // A write made now lands after the queued one, never under it.
    ASSERT_TRUE(writeSaveFileLater("z.map", slow("3,4,\n")));
    ASSERT_TRUE(writeSaveFile("z.map", "5,6,\n"));
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "5,6,\n");
    // Clearing the folder is not undone by a write queued before it.
    ASSERT_TRUE(writeSaveFileLater("z.map", slow("7,8,\n")));
    clearSaveFolder();
    finishLaterWrites();
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/z.map")));
}

TEST_F(LaterWritesTest, ARefusedNameOrNoSaveFolderQueuesNothing) {
    EXPECT_FALSE(writeSaveFileLater("../z.map", [] { return std::string("x"); }));
    std::filesystem::remove_all(dir.at("game/save"));
    std::filesystem::create_symlink(dir.path(), dir.at("game/save"));
    EXPECT_FALSE(writeSaveFileLater("z.map", [] { return std::string("x"); }));
    finishLaterWrites();
    EXPECT_TRUE(takeFailedLaterWrites().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.at("z.map")));
}

TEST(LaterWritesExit, AProcessThatExitsLeavesEveryQueuedWriteOnDisk) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs this body again in a new process: the file's path
    // reaches it through the environment.
    ScratchDir dir;
    const char* given = std::getenv("QUON_TEST_LATE_FILE");
    const std::string path = given ? given : dir.at("late.txt");
    setenv("QUON_TEST_LATE_FILE", path.c_str(), 1);
    EXPECT_EXIT(
        {
            writeFileLater(path, [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return std::string("written before the exit\n");
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("QUON_TEST_LATE_FILE");
    EXPECT_EQ(readWholeFile(path), "written before the exit\n");
}

}  // namespace
