// Windows only: the writer replaces an existing file (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING) or, where a file held open cannot be replaced,
// keeps it whole; it writes bytes as they are (binary mode); reparse points
// (symbolic links, junctions) count as links.
#ifdef _WIN32

#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_io.h"
#include "file_system.h"
#include "test_files.h"
#include "unique_fd.h"
#include "windows_text.h"

namespace {

// Makes a symbolic link at `link` to `target`; false where this system or user
// makes none, or says it made one but left no reparse point (Wine 8).
bool makeLink(const std::string& link, const std::string& target, DWORD flags) {
    if (!CreateSymbolicLinkW(widePath(link).c_str(), widePath(target).c_str(),
                             flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(widePath(link).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

TEST(WindowsWriter, ASecondWriteReplacesTheFirst) {
    const ScratchDir dir;
    const std::string path = dir.at("save.ini");
    for (const std::string bytes : {"first\n", "second, longer\n", "third\n"}) {
        ASSERT_TRUE(writeFileAtomic(path, bytes));
        EXPECT_EQ(readWholeFile(path), bytes);
    }
    // No temporary is left beside it.
    EXPECT_EQ(folderEntryNames(dir.path()), (std::vector<std::string>{"save.ini"}));
}

TEST(WindowsWriter, BytesAreWrittenAndReadAsTheyAre) {
    const ScratchDir dir;
    const std::string bytes("\x89PNG\r\n\x1a\n\0line\nend\r\n\x1a", 20);
    const std::string path = dir.at("copy.png");
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    std::string read;
    ASSERT_EQ(readRegularFile(path, read), ReadStatus::Ok);
    EXPECT_EQ(read, bytes);
}

TEST(WindowsWriter, AFileHeldOpenIsReplacedOrKeptWhole) {
    const ScratchDir dir;
    const std::string path = dir.write("zone.ini", "old");
    UniqueFd reader(openForReading(path, true));
    ASSERT_GE(reader.get(), 0);
    // Windows may refuse to replace a file another handle holds open (Wine
    // does): then the write fails as a whole, says so and leaves nothing behind.
    testing::internal::CaptureStderr();
    const bool written = writeFileAtomic(path, "new");
    const std::string errors = testing::internal::GetCapturedStderr();
    if (written) {
        EXPECT_EQ(readWholeFile(path), "new");
    } else {
        EXPECT_EQ(readWholeFile(path), "old");
        EXPECT_NE(errors.find("zone.ini: rename failed: Permission denied"), std::string::npos) << errors;
    }
    EXPECT_EQ(folderEntryNames(dir.path()), (std::vector<std::string>{"zone.ini"}));
    // Once the reader lets go, the write goes through.
    reader.reset();
    ASSERT_TRUE(writeFileAtomic(path, "newer"));
    EXPECT_EQ(readWholeFile(path), "newer");
}

TEST(WindowsWriter, UnicodeNamesReachTheWideCharacterCalls) {
    const ScratchDir dir;
    const std::string path = dir.at("caf\xC3\xA9-\xE6\x97\xA5.ini");
    ASSERT_TRUE(writeFileAtomic(path, "x"));
    EXPECT_NE(GetFileAttributesW(widePath(path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(pathStatus(path, false).kind, EntryKind::Regular);
}

TEST(WindowsReparsePoints, ASymbolicLinkCountsAsALink) {
    const ScratchDir dir;
    const std::string target = dir.write("target.ini", "x");
    const std::string link = dir.at("link.ini");
    if (!makeLink(link, target, 0)) GTEST_SKIP() << "this system makes no symbolic links for this user";
    EXPECT_EQ(pathStatus(link, false).kind, EntryKind::Link);
    EXPECT_EQ(pathStatus(link, true).kind, EntryKind::Regular);
    errno = 0;
    EXPECT_LT(openForReading(link, false), 0);
    EXPECT_EQ(errno, ELOOP);
    // Removing the link leaves its target.
    EXPECT_EQ(removeEntry(link), 0);
    EXPECT_EQ(pathStatus(target, false).kind, EntryKind::Regular);
}

TEST(WindowsReparsePoints, AFolderLinkIsRemovedItselfAndAFolderIsRefused) {
    const ScratchDir dir;
    dir.write("real/inside.ini", "x");
    const std::string link = dir.at("linked");
    if (!makeLink(link, dir.at("real"), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "this system makes no symbolic links for this user";
    }
    EXPECT_EQ(pathStatus(link, false).kind, EntryKind::Link);
    EXPECT_EQ(pathStatus(link, true).kind, EntryKind::Folder);
    errno = 0;
    EXPECT_NE(removeEntry(dir.at("real")), 0);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(removeEntry(link), 0);
    EXPECT_EQ(readWholeFile(dir.at("real/inside.ini")), "x");
}

}  // namespace

#endif
