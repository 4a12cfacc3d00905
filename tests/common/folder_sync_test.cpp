// Making folders that survive a power cut: the folder that holds a new one is
// synced, and a failure of the mkdir or of the sync is said once.
#include "folder_sync.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_io.h"
#include "posix_only.h"
#include "test_files.h"

namespace {

// The folders synced through the writer's calls, by path.
std::vector<std::string> gSynced;

// Records the folder of `fd` (named by /proc, where there is one) and syncs it.
int recordingFsync(int fd) {
#ifdef _WIN32
    gSynced.push_back("");
    return systemWriterCalls().fsyncFolder(fd);
#else
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), &path[0], path.size());
    if (length > 0) gSynced.push_back(path.substr(0, static_cast<std::size_t>(length)));
    return ::fsync(fd);
#endif
}

class MakeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSynced.clear();
        writerCalls().fsyncFolder = recordingFsync;
    }
    void TearDown() override { resetWriterCalls(); }
    ScratchDir dir;
};

TEST_F(MakeFolderTest, ANewFolderIsSyncedIntoTheFolderThatHoldsIt) {
    EXPECT_TRUE(makeFolder(dir.at("save"), 0755));
    EXPECT_TRUE(std::filesystem::is_directory(dir.at("save")));
    // The folder synced is told by the path of its descriptor.
    SKIP_ON_WINDOWS("/proc/self/fd");
    EXPECT_EQ(gSynced, std::vector<std::string>{std::filesystem::canonical(dir.path()).string()});
}

TEST_F(MakeFolderTest, AFolderAlreadyThereIsTakenWithoutASync) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    std::filesystem::create_directories(dir.at("save"));
    std::filesystem::create_directory_symlink(dir.at("save"), dir.at("linked"));
    EXPECT_TRUE(makeFolder(dir.at("save"), 0755));
    EXPECT_TRUE(makeFolder(dir.at("linked"), 0755));
    EXPECT_TRUE(gSynced.empty());
}

int failingMkdir(const char*, mode_t) {
    errno = EACCES;
    return -1;
}
int failingFolderSync(int) {
    errno = EIO;
    return -1;
}

// One way making a folder fails, and the reason its line gives.
struct FolderFailure {
    const char* name;
    void (*inject)(const ScratchDir& dir);
    std::string reason;  // after "cannot create FOLDER: "; "PARENT" stands for the folder that holds it
};

TEST_F(MakeFolderTest, EveryFailureGivesOneLineNamingTheFolderAndTheReason) {
    const FolderFailure failures[] = {
        {"mkdir", [](const ScratchDir&) { writerCalls().mkdir = failingMkdir; }, "Permission denied"},
        {"sync", [](const ScratchDir&) { writerCalls().fsyncFolder = failingFolderSync; },
         "sync of PARENT failed: Input/output error"},
        {"file in the way", [](const ScratchDir& d) { d.write("shots", "a file"); }, "not a folder"},
    };
    for (const FolderFailure& failure : failures) {
        // Reported on standard error, or handed to a caller that words the line itself.
        for (const bool toCaller : {false, true}) {
            SCOPED_TRACE(std::string(failure.name) + (toCaller ? ", to the caller" : ""));
            ScratchDir scratch;
            resetWriterCalls();
            failure.inject(scratch);
            std::string reason = failure.reason;
            if (reason.find("PARENT") != std::string::npos) reason.replace(reason.find("PARENT"), 6, scratch.path());
            std::string problem;
            testing::internal::CaptureStderr();
            EXPECT_FALSE(makeFolder(scratch.at("shots"), 0755, toCaller ? &problem : nullptr));
            const std::string errors = testing::internal::GetCapturedStderr();
            if (toCaller) {
                EXPECT_EQ(errors, "");
                EXPECT_EQ(problem, reason);
            } else {
                EXPECT_EQ(errors, fileErrorPrefix() + ": cannot create " + scratch.at("shots") + ": " + reason + "\n");
            }
        }
    }
}

TEST(ParentFolder, IsTheFolderPartOfAPath) {
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"save/save.ini", "save"}, {"save", "."}, {"/save", "/"}, {"/home/u/q/save", "/home/u/q"}, {"shots/", "."},
        {"a/shots//", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(parentFolder(c.path), c.parent) << c.path;
}

}  // namespace
