// Windows only: the writer replaces an existing file (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING), writes bytes as they are (binary mode), and
// reparse points (symbolic links, junctions) count as links.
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

TEST(WindowsWriter, AFileOpenForReadingIsStillReplaced) {
    const ScratchDir dir;
    const std::string path = dir.write("zone.ini", "old");
    const UniqueFd reader(openForReading(path, true));
    ASSERT_GE(reader.get(), 0);
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(readWholeFile(path), "new");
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
    if (!CreateSymbolicLinkW(widePath(link).c_str(), widePath(target).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system makes no symbolic links for this user (error " << GetLastError() << ")";
    }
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
    if (!CreateSymbolicLinkW(widePath(link).c_str(), widePath(dir.at("real")).c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system makes no symbolic links for this user (error " << GetLastError() << ")";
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
