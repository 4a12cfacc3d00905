// The lock of a folder: one holder at a time, let go by a release, by the end
// of its holder and by a kill; its lock file is never a link followed.
#include "folder_lock.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "file_io.h"
#include "posix_only.h"
#include "test_files.h"

namespace {

TEST(FolderLock, OneHolderAtATime) {
    ScratchDir dir;
    FolderLock first = FolderLock::take(dir.path(), false);
    EXPECT_EQ(first.state(), LockState::Held);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.at(kFolderLockName)));
    // Another program's open file: busy, at once.
    EXPECT_EQ(FolderLock::take(dir.path(), false).state(), LockState::Busy);
    first.release();
    EXPECT_EQ(first.state(), LockState::None);
    EXPECT_EQ(FolderLock::take(dir.path(), false).state(), LockState::Held);
}

TEST(FolderLock, TheLockFileIsNoPartOfAGameAndNoTemporary) {
    const std::string name = kFolderLockName;
    EXPECT_EQ(name[0], '.') << "clearing a save folder passes by names beginning with \".\"";
    EXPECT_FALSE(isWriteTemporaryName(name));
}

TEST(FolderLock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    ScratchDir dir;
    std::filesystem::create_symlink(dir.at("elsewhere"), dir.at(kFolderLockName));
    const FolderLock lock = FolderLock::take(dir.path(), false);
    EXPECT_EQ(lock.state(), LockState::Failed);
    EXPECT_NE(lock.error(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.at("elsewhere")));
}

TEST(FolderLock, AKilledHolderLeavesNothingStale) {
    // A process that ends is let go of its locks on Windows as well; the
    // holder killed here is a forked copy of the test.
    SKIP_ON_WINDOWS("fork");
#ifndef _WIN32
    ScratchDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FolderLock lock = FolderLock::take(dir.path(), true);
        const char held = lock.state() == LockState::Held ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(FolderLock::take(dir.path(), false).state(), LockState::Busy);
    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(FolderLock::take(dir.path(), false).state(), LockState::Held);
#endif
}

}  // namespace
