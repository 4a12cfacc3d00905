// The gateway with a data folder and a user folder: a game's files are looked up
// in the user folder's copy first, then in the shipped one; saved files are read
// and written in the user folder only; hostile names are refused in both.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "file_io.h"
#include "folders.h"
#include "game_files.h"
#include "player_folders.h"
#include "posix_only.h"
#include "saved_game.h"
#include "session_fixture.h"
#include "session_state.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its content, links named by their target.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // A sorted map makes two snapshots comparable whatever order the folder is walked in. Folders
    // get an entry too, so even an empty one that appears or vanishes shows as a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        // Links have to be tested first: is_regular_file follows a link, so a link to a file would
        // otherwise be recorded with its target's content.
        if (entry.is_symlink()) {
            files[relative] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            files[relative] = readWholeFile(entry.path().string());
        } else {
            files[relative] = "(folder)";
        }
    }
    return files;
}

// A system layout in a scratch folder: DATA = root/data, USER = root/user, the game "game".
class TwoFoldersTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        fs::create_directories(root.at("data/game/images"));
        // Only the bare user folder is made. The game's folder inside it is left out, so each test
        // starts with a shipped game and no copy of the user's.
        fs::create_directories(root.at("user"));
        Folders folders;
        folders.mode = FolderMode::System;
        folders.data = root.at("data");
        folders.user = root.at("user");
        folders.tools = root.at("lib");
        // currentFolders() is shared by the code under test, so what is assigned here stays in
        // force until TearDown puts the portable folders back.
        currentFolders() = folders;
        session.GameDir = "game";
    }
    void TearDown() override {
        currentFolders() = portableFolders();
        resetWriterCalls();
        SessionTest::TearDown();
    }

    ScratchDir root;
};

TEST_F(TwoFoldersTest, NamesAreLookedUpInTheUserFolderThenInTheDataFolder) {
    root.write("data/game/images/shipped.png", "data");
    root.write("data/game/images/both.png", "data");
    root.write("user/game/images/both.png", "user");
    root.write("user/game/images/added.png", "user");
    root.write("outside.png", "outside");
    const std::string longName(10000, 'a');
    // The names with ".." are chosen to hit something real: from images, three steps up reach the
    // scratch root, where outside.png exists, so its refusal is not just a missing file. The last
    // name is given its length, 10, to keep the zero byte and the x after it; cut at the zero it
    // would read "both.png" and be found.
    const struct {
        std::string name;
        const char* from;  // "data", "user" or "" when refused or missing
    } cases[] = {
        {"shipped.png", "data"},
        {"both.png", "user"},
        {"added.png", "user"},
        {"missing.png", ""},
        {"", ""},
        {"../../etc/passwd", ""},
        {"/etc/passwd", ""},
        {"a/../../b", ""},
        {"..\\x", ""},
        {"../../../outside.png", ""},
        {"../../../../outside.png", ""},
        {root.at("outside.png"), ""},
        {longName, ""},
        {std::string("\xff\xfe.png"), ""},
        {std::string("both.png\0x", 10), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        const std::optional<std::string> path = gameFilePath("images", c.name);
        // An empty `from` marks a refused or missing name. The path in the message is read only
        // when the check fails, which is just when there is one.
        if (*c.from == '\0') {
            EXPECT_FALSE(path.has_value()) << *path;
            continue;
        }
        ASSERT_TRUE(path.has_value());
        // `from` serves twice: as the folder the path must lie in and as the content written
        // there. For both.png, "user" proves both that the user's copy was picked and that its
        // bytes were read.
        EXPECT_EQ(*path, root.at(std::string(c.from) + "/game/images/" + c.name));
        std::string bytes;
        EXPECT_TRUE(readGameFile("images", c.name, bytes));
        EXPECT_EQ(bytes, c.from);
    }
}

TEST_F(TwoFoldersTest, AUserGameShadowsTheShippedOneFileByFile) {
    root.write("data/game/game.ini", "[general]\ngame_name=shipped\n");
    root.write("data/game/zones/start.map", "shipped map");
    // With no user copy yet, the game's folder is the shipped one; the same call gives the user's
    // folder at the end, once game.ini has been written there.
    EXPECT_EQ(currentGameFolder(), root.at("data/game"));
    root.write("user/game/game.ini", "[general]\ngame_name=mine\n");
    std::string bytes;
    ASSERT_TRUE(readGameFile("", "game.ini", bytes));
    EXPECT_EQ(bytes, "[general]\ngame_name=mine\n");
    // The user's folder has no zones, so this file still comes from the shipped game: one user
    // file does not hide the rest.
    ASSERT_TRUE(readGameFile("zones", "start.map", bytes));
    EXPECT_EQ(bytes, "shipped map");
    EXPECT_EQ(currentGameFolder(), root.at("user/game"));
    // Neither folder holds a game "other", so the candidates are listed without regard to what
    // exists, the user's first.
    EXPECT_EQ(gameFolderCandidates("other"),
              (std::vector<std::string>{root.at("user/other"), root.at("data/other")}));
}

TEST_F(TwoFoldersTest, LinksLeadingOutOfEitherGameFolderAreRefused) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    // The links' target exists and can be read, so a refusal comes from where the link leads and
    // not from a broken link.
    root.write("secret.png", "secret");
    fs::create_directories(root.at("user/game/images"));
    fs::create_symlink(root.at("secret.png"), root.at("user/game/images/a.png"));
    fs::create_symlink(root.at("secret.png"), root.at("data/game/images/b.png"));
    EXPECT_FALSE(gameFilePath("images", "a.png").has_value());
    EXPECT_FALSE(gameFilePath("images", "b.png").has_value());
}

TEST_F(TwoFoldersTest, SavedFilesAreReadAndWrittenInTheUserFolderOnly) {
    root.write("data/game/save/save.ini", "[general]\nherox=3\n");
    root.write("data/game/save/start.map", "shipped save");
    root.write("data/game/zones/start.map", "shipped map");
    // Taken before the first write and compared at the very end, so a change to the shipped files
    // by writing, saving or clearing would show.
    const auto shipped = snapshot(root.at("data"));
    EXPECT_FALSE(savedGameExists()) << "a save shipped in the data folder is not the user's";
    // The shipped game does hold save/start.map, yet the lookup must not fall back to it as it
    // does for images and zones.
    EXPECT_FALSE(gameFilePath("save", "start.map").has_value());
    // The user folder has no game folder at this point, so this write has to create game/save on
    // its way.
    ASSERT_TRUE(writeSaveFile("start.map", "my map"));
    EXPECT_EQ(readWholeFile(root.at("user/game/save/start.map")), "my map");
    std::string bytes;
    ASSERT_TRUE(readGameFile("save", "start.map", bytes));
    EXPECT_EQ(bytes, "my map");
    for (const char* name : {"", ".", "..", "../x", "a/b", "/tmp/x"}) EXPECT_FALSE(writeSaveFile(name, "x")) << name;
    ASSERT_TRUE(writeSavedGame());
    EXPECT_TRUE(fs::exists(root.at("user/game/save/save.ini")));
    // Clearing must take the user's start.map only; the shipped file of the same name is covered
    // by the last snapshot.
    clearSaveFolder();
    EXPECT_FALSE(fs::exists(root.at("user/game/save/start.map")));
    EXPECT_EQ(snapshot(root.at("data")), shipped);
}

TEST_F(TwoFoldersTest, AGameFolderInTheUserFolderThatIsALinkIsNotWrittenThrough) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    // The target is an empty folder that can be written, so a write that followed the link would
    // succeed and leave a file behind for the last check to find.
    fs::create_directories(root.at("elsewhere"));
    fs::create_symlink(root.at("elsewhere"), root.at("user/game"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSaveFile("start.map", "x"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(root.at("user/game")), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_empty(root.at("elsewhere")));
}

TEST_F(TwoFoldersTest, AUserFolderThatCannotBeWrittenIsNamedOnceAndPlayGoesOn) {
    // A plain file where the folder should be makes every write fail whatever rights the tests run
    // with; removed write permission would not stop an administrator.
    root.write("user-file", "not a folder");
    currentFolders().user = root.at("user-file");
    testing::internal::CaptureStderr();
    openUserFolder();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "quon-player: cannot write in the user folder " + root.at("user-file") +
                          ": it is not a folder: playing on without saving\n");
    root.write("data/game/zones/start.map", "shipped map");
    std::string bytes;
    EXPECT_TRUE(readGameFile("zones", "start.map", bytes)) << "the shipped game is still played";
    // A fresh capture, begun after openUserFolder() has given its line, shows that the later
    // failures are reported by their return value alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSaveFile("start.map", "x"));
    EXPECT_FALSE(writeSavedGame());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once at start";
    EXPECT_EQ(readWholeFile(root.at("user-file")), "not a folder");
}

TEST_F(TwoFoldersTest, AFullDiskKeepsTheSaveWrittenBefore) {
    // The first save goes through the real calls, so there is something to lose when the second
    // one fails.
    ASSERT_TRUE(writeSaveFile("start.map", "before"));
    // From here each write reports a full disk before a byte is stored. The old save survives only
    // if the new text is not put straight into the existing file.
    writerCalls().write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeSaveFile("start.map", "after"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(root.at("user/game/save/start.map")), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::strerror(ENOSPC)), std::string::npos) << errors;
    resetWriterCalls();
    EXPECT_EQ(readWholeFile(root.at("user/game/save/start.map")), "before");
}

TEST_F(TwoFoldersTest, TheFontsFolderOfTheDataFolderMayLinkTheSystemFont) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    // The font lies outside the data folder, so the link leads out of it. That is accepted here,
    // although the same kind of link in a game's folder is refused.
    root.write("system-font.ttf", "font");
    fs::create_directories(root.at("data/fonts"));
    fs::create_symlink(root.at("system-font.ttf"), root.at("data/fonts/dejavusans.ttf"));
    const std::optional<std::string> path = fontFilePath("dejavusans.ttf");
    ASSERT_TRUE(path.has_value());
    // The path returned is the link's own, not that of the font it leads to.
    EXPECT_EQ(*path, root.at("data/fonts/dejavusans.ttf"));
    for (const char* name : {"", "../system-font.ttf", "../../etc/passwd", "/etc/passwd", "missing.ttf"}) {
        EXPECT_FALSE(fontFilePath(name).has_value()) << name;
    }
}

TEST_F(TwoFoldersTest, VersionNamesBothFolders) {
    EXPECT_EQ(foldersVersionText(),
              "installed system-wide\ndata folder: " + root.at("data") + "\nuser folder: " + root.at("user") + "\n");
    // The system mode's text names both folders, while portable folders add nothing at all.
    currentFolders() = portableFolders();
    EXPECT_EQ(foldersVersionText(), "");
}

// The selector builder's file name, as each system starts it.
#ifdef _WIN32
const std::string kBuilderFile = "menuforge.exe";
#else
const std::string kBuilderFile = "menuforge";
#endif

TEST_F(TwoFoldersTest, TheSelectorBuilderIsToldBothFolders) {
    EXPECT_EQ(selectorBuilderPath(), root.at("lib") + "/" + kBuilderFile);
    // The first argument is the program's own name, the same on each system, even where the file
    // started ends in ".exe".
    EXPECT_EQ(selectorBuilderArguments(), (std::vector<std::string>{"menuforge", "--data-folder", root.at("data"),
                                                                   "--user-folder", root.at("user")}));
    // Portable folders look for the builder in the working folder instead of the tools folder.
    currentFolders() = portableFolders();
    EXPECT_EQ(selectorBuilderPath(), "./" + kBuilderFile);
}

}  // namespace
