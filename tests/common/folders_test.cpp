// Deciding the layout from where the program lies: a system installation only
// when the program is in PREFIX/games beside PREFIX/share/games/quon-player,
// the user folder from the environment, and bad data or user folders named.
#include "folders.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "file_io.h"
#include "posix_only.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// A scratch root laid out like an unpacked package: ROOT/usr/games and, unless
// the case says otherwise, ROOT/usr/share/games/quon-player.
class FolderDecisionTest : public ::testing::Test {
public:
    // Only usr/games exists at first. Each test adds the data path itself, because whether an
    // entry lies there decides between the system and the portable layout.
    void SetUp() override { fs::create_directories(root.at("usr/games")); }

    std::string programDir() const { return root.at("usr/games"); }
    std::string dataDir() const { return root.at("usr/share/games/quon-player"); }
    void makeDataFolder() const { fs::create_directories(dataDir()); }

    // Public, like the helpers above: the lambdas in the problem table get the fixture as a plain
    // FolderDecisionTest reference, and a test body, being in a derived class, could not reach
    // protected members through that.
    ScratchDir root;
};

// Both conditions must hold at once: the program's folder is named exactly "games", and the data
// folder lies beside it under the same prefix. A trailing slash changes nothing, while "mygames"
// does not pass for "games".
TEST_F(FolderDecisionTest, SystemLayoutNeedsGamesBesideTheSharedDataFolder) {
    makeDataFolder();
    fs::create_directories(root.at("opt/quon"));
    // With a data folder present under opt too, the opt/quon case can turn portable only because
    // of the program folder's own name.
    fs::create_directories(root.at("opt/share/games/quon-player"));
    const struct {
        std::string programDir;
        FolderMode mode;
    } cases[] = {
        {programDir(), FolderMode::System},
        {programDir() + "/", FolderMode::System},
        {root.at("opt/quon"), FolderMode::Portable},  // not in PREFIX/games
        {root.at("usr/mygames"), FolderMode::Portable},
        {"games", FolderMode::Portable},  // not absolute
        {"", FolderMode::Portable},
        {"/", FolderMode::Portable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programDir);
        // Both environment values are usable here, so a portable result shows that they are
        // ignored in that layout: data, user and tools all stay at ".".
        const Folders folders = decideFolders(c.programDir, "/xdg", "/home/ann");
        EXPECT_EQ(folders.mode, c.mode);
        if (c.mode == FolderMode::Portable) {
            EXPECT_EQ(folders.data, ".");
            EXPECT_EQ(folders.user, ".");
            EXPECT_EQ(folders.tools, ".");
        }
    }
    // With the prefix ROOT/usr, data is ROOT/usr/share/games/quon-player and tools is
    // ROOT/usr/lib/games/quon-player. The tools folder is never created here, so its absence must
    // raise no data problem.
    const Folders system = decideFolders(programDir(), "/xdg", "/home/ann");
    EXPECT_EQ(system.data, dataDir());
    EXPECT_EQ(system.tools, root.at("usr/lib/games/quon-player"));
    EXPECT_EQ(system.user, "/xdg/quon-player");
    EXPECT_EQ(system.dataProblem, "");
}

// The program is in usr/games, but nothing lies at the data path, so the first condition alone
// does not make a system layout.
TEST_F(FolderDecisionTest, WithoutTheDataFolderTheLayoutIsPortable) {
    EXPECT_EQ(decideFolders(programDir(), nullptr, "/home/ann").mode, FolderMode::Portable);
}

// Any entry at the data path selects the system layout, even one that cannot serve as data. The
// fault is reported in dataProblem and the mode does not fall back to portable.
TEST_F(FolderDecisionTest, ADataFolderThatIsNoRealFolderIsNamedAsAProblem) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    // Only the parent is made, so that each case can put its own kind of entry at the data path.
    fs::create_directories(root.at("usr/share/games"));
    fs::create_directories(root.at("elsewhere"));
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*make)(const FolderDecisionTest&);
        const char* problem;
    } cases[] = {
        {"a file", [](const FolderDecisionTest& t) { t.root.write("usr/share/games/quon-player", "x"); },
         "it is not a folder"},
        {"a link", [](const FolderDecisionTest& t) { fs::create_symlink(t.root.at("elsewhere"), t.dataDir()); },
         "it is a link, not a folder"},
        {"a dangling link", [](const FolderDecisionTest& t) { fs::create_symlink("/nonexistent", t.dataDir()); },
         "it is a link, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(*this);
        // The dangling link must give the same answer as the link to a real folder, so the entry
        // itself is judged and not what it leads to.
        const Folders folders = decideFolders(programDir(), "/xdg", nullptr);
        EXPECT_EQ(folders.mode, FolderMode::System);
        EXPECT_EQ(folders.dataProblem, c.problem);
        // Frees the path for the next case, since create_symlink throws where an entry exists. For
        // a link this removes the link and leaves its target.
        fs::remove(dataDir());
    }
}

TEST_F(FolderDecisionTest, AnUnreadableDataFolderIsNamedAsAProblem) {
    SKIP_ON_WINDOWS("file modes");
#ifndef _WIN32
    // Permission bits do not keep the superuser out, so the folder would count as readable and the
    // expectation would fail.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
    makeDataFolder();
    // The parent folders keep their modes, so the entry is still found, but its contents cannot be
    // listed.
    chmod(dataDir().c_str(), 0);
    EXPECT_NE(decideFolders(programDir(), "/xdg", nullptr).dataProblem, "");
#endif
    // Gives the owner access again, so that the scratch tree can be cleared.
    chmod(dataDir().c_str(), 0755);
}

// XDG wins when it is an absolute path; a relative or empty value counts as unset and HOME is
// tried next under the same rule. Slashes are not doubled: "/xdg/" gives "/xdg/quon-player", and a
// HOME of "/" gives "/.local/share/quon-player".
TEST_F(FolderDecisionTest, TheUserFolderComesFromTheEnvironment) {
    makeDataFolder();
    const struct {
        // A null pointer means the variable is not set, which is a different input from a variable
        // set to "".
        const char* xdg;
        const char* home;
        const char* user;  // "" when there is none
    } cases[] = {
        {"/xdg", "/home/ann", "/xdg/quon-player"},
        {"/xdg/", "/home/ann", "/xdg/quon-player"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/quon-player"},
        {"", "/home/ann", "/home/ann/.local/share/quon-player"},
        {nullptr, "/home/ann/", "/home/ann/.local/share/quon-player"},
        {nullptr, "/", "/.local/share/quon-player"},
        {nullptr, "", ""},
        {nullptr, "home", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        const Folders folders = decideFolders(programDir(), c.xdg, c.home);
        EXPECT_EQ(folders.user, c.user);
        // Readable and problem-free go together with having a path at all: "/xdg/quon-player"
        // counts as readable although this test never makes it, while HOME "home" gives no path,
        // no reading and a problem text.
        EXPECT_EQ(folders.userReadable, folders.user != "");
        EXPECT_EQ(folders.userProblem.empty(), folders.user != "");
    }
}

// The user folder made ready at start-up.
class UserFolderTest : public FolderDecisionTest {
protected:
    // Filled by hand, without decideFolders, so that these tests depend on prepareUserFolder alone
    // and can name any user path.
    Folders systemFolders(const std::string& user) const {
        Folders folders;
        folders.mode = FolderMode::System;
        folders.data = dataDir();
        folders.user = user;
        return folders;
    }
};

TEST_F(UserFolderTest, AMissingUserFolderIsCreatedWithItsParents) {
    Folders folders = systemFolders(root.at("home/.local/share/quon-player"));
    prepareUserFolder(folders);
    EXPECT_EQ(folders.userProblem, "");
    EXPECT_TRUE(folders.userReadable);
    // symlink_status does not follow links, so this accepts only a real folder at the path.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folders.user)));
#ifndef _WIN32
    struct stat status{};
    ASSERT_EQ(lstat(folders.user.c_str(), &status), 0);
    // The mask drops the file type bits; what remains must give access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
#endif
    prepareUserFolder(folders);  // the second start finds it
    EXPECT_EQ(folders.userProblem, "");
}

// A new folder's name is recorded in its parent, so it is the parent that gets synced and named in
// the message. If that fails, the folder counts as neither writable nor readable, although it was
// made.
TEST_F(UserFolderTest, AUserFolderMadeThatCannotBeSyncedCannotBeWritten) {
    fs::create_directories(root.at("home"));
    writerCalls().fsyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    Folders folders = systemFolders(root.at("home/quon-player"));
    prepareUserFolder(folders);
    // The failing call stays in place until it is reset, and would otherwise reach later writes in
    // the same program.
    resetWriterCalls();
    EXPECT_EQ(folders.userProblem, "sync of " + root.at("home") + " failed: Input/output error");
    EXPECT_FALSE(folders.userReadable);
}

TEST_F(UserFolderTest, AUserFolderThatIsNoRealFolderCannotBeWritten) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    fs::create_directories(root.at("elsewhere"));
    root.write("a-file", "x");
    fs::create_symlink(root.at("elsewhere"), root.at("a-link"));
    const struct {
        std::string user;
        const char* problem;
    } cases[] = {
        {root.at("a-file"), "it is not a folder"},
        {root.at("a-link"), "it is a link, not a folder"},
        {root.at("a-file/below"), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        Folders folders = systemFolders(c.user);
        prepareUserFolder(folders);
        EXPECT_EQ(folders.userProblem, c.problem);
        EXPECT_FALSE(folders.userReadable);
    }
    // Neither the file nor the folder behind the link may be touched by the refused preparation.
    EXPECT_EQ(readWholeFile(root.at("a-file")), "x");
    EXPECT_TRUE(fs::is_empty(root.at("elsewhere")));
}

TEST_F(UserFolderTest, AReadOnlyUserFolderIsReadButNotWritten) {
    SKIP_ON_WINDOWS("file modes");
#ifndef _WIN32
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes every folder";
    fs::create_directories(root.at("user"));
    // Reading and entering stay allowed and only writing is taken away, so userReadable is true
    // while userProblem is filled in.
    chmod(root.at("user").c_str(), 0555);
    Folders folders = systemFolders(root.at("user"));
    prepareUserFolder(folders);
    EXPECT_TRUE(folders.userReadable);
    EXPECT_NE(folders.userProblem, "");
    chmod(root.at("user").c_str(), 0755);
#endif
}

// A portable layout needs no user folder made, so preparing it reports nothing. underFolder leaves
// out a "." folder and adds no second slash after "/".
TEST(PortableFolders, NothingIsPreparedAndPathsStayRelative) {
    Folders folders = portableFolders();
    prepareUserFolder(folders);
    EXPECT_EQ(folders.userProblem, "");
    EXPECT_EQ(underFolder(".", "screenshots"), "screenshots");
    EXPECT_EQ(underFolder("/home/ann/q", "screenshots"), "/home/ann/q/screenshots");
    EXPECT_EQ(underFolder("/", "x"), "/x");
}

}  // namespace
