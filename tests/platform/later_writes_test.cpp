// The saved game's files written after they were asked for: a pending file
// asked for again is made once, with its newest bytes; a failed commit is told
// by the labels of its files and leaves the old files; the save folder's
// functions see every write asked for before them.
#include "later_writes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_io.h"
#include "game_files.h"
#include "posix_only.h"
#include "world_fixture.h"

namespace {

using LaterWritesTest = WorldTest;

TEST_F(LaterWritesTest, AFileAskedForAgainBeforeTheCommitIsMadeOnceWithItsNewestBytes) {
    int made = 0;
    ASSERT_TRUE(writeSaveFileLater("first.map", [&] { return ++made, std::string("first, 1\n"); }));
    ASSERT_TRUE(writeSaveFileLater("second.map", [&] { return ++made, std::string("second, 1\n"); }));
    ASSERT_TRUE(writeSaveFileLater("first.map", [&] { return ++made, std::string("first, 2\n"); }));
    finishLaterWrites();
    EXPECT_EQ(readWholeFile(dir.at("game/save/first.map")), "first, 2\n");
    EXPECT_EQ(readWholeFile(dir.at("game/save/second.map")), "second, 1\n");
    EXPECT_EQ(made, 2) << "a replaced file is never made";
    EXPECT_TRUE(takeFailedLaterWrites().empty());
}

// A failed commit is told by the labels of its files, once, so the caller knows
// which zones to load again; the old files stay.
TEST_F(LaterWritesTest, AFailedCommitIsToldOnceByItsLabelsAndTheOldFilesStay) {
    const std::string first = dir.write("game/save/first.map", "old\n");
    writerCalls().rename = [](const char*, const char*) { return -1; };
    ASSERT_TRUE(writeSaveFileLater("first.map", [] { return std::string("new\n"); }, "first"));
    ASSERT_TRUE(writeSaveFileLater("second.map", [] { return std::string("new\n"); }));
    ASSERT_TRUE(writeSaveFileLater("third.map", [] { return std::string("new\n"); }, "third"));
    finishLaterWrites();
    resetWriterCalls();
    EXPECT_EQ(takeFailedLaterWrites(), (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(takeFailedLaterWrites().empty());
    EXPECT_EQ(readWholeFile(first), "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/second.map")));
}

TEST_F(LaterWritesTest, TheSaveFolderIsSeenWithEveryWriteAskedForBefore) {
    std::string bytes;
    ASSERT_TRUE(writeSaveFileLater("z.map", [] { return std::string("1,2,\n"); }));
    ASSERT_TRUE(readGameFile("save", "z.map", bytes));
    EXPECT_EQ(bytes, "1,2,\n");
    // A write made now replaces the pending one, never lies under it.
    ASSERT_TRUE(writeSaveFileLater("z.map", [] { return std::string("3,4,\n"); }));
    ASSERT_TRUE(writeSaveFile("z.map", "5,6,\n"));
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "5,6,\n");
    // Clearing the folder is not undone by a write asked for before it.
    ASSERT_TRUE(writeSaveFileLater("z.map", [] { return std::string("7,8,\n"); }));
    clearSaveFolder();
    finishLaterWrites();
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/z.map")));
}

TEST_F(LaterWritesTest, ARefusedNameOrNoSaveFolderQueuesNothing) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    EXPECT_FALSE(writeSaveFileLater("../z.map", [] { return std::string("x"); }));
    std::filesystem::remove_all(dir.at("game/save"));
    std::filesystem::create_symlink(dir.path(), dir.at("game/save"));
    EXPECT_FALSE(writeSaveFileLater("z.map", [] { return std::string("x"); }));
    finishLaterWrites();
    EXPECT_TRUE(takeFailedLaterWrites().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.at("z.map")));
}

}  // namespace
