// The gateway between the player and a game's files: names that would leave
// the game, links, devices, pipes and oversized files are refused, and what a
// game ships can no longer make the player read outside its folder.
#include "game_files.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "object_catalogue.h"
#include "posix_only.h"
#include "test_pictures.h"
#include "world_fixture.h"

namespace {

// Names are first judged as plain text, then looked up in a real folder that holds links, a device
// and a pipe. The tests after the first build on GatewayTest, which adds a capture of the debug
// output to the world fixture, and they write what a game would ship into dir before calling the
// lookup or the loaders that depend on it. A refusal shows up as a missing result, and where the
// log is captured also as a line with its reason.
TEST(GameFileNames, OnlyNamesThatStayInsideTheFolderAreSafe) {
    const std::pair<const char*, bool> cases[] = {
        {"tiles.png", true},      {"sub/tiles.png", true},  {"a..b.png", true},     {"..hidden", true},
        {"", false},              {"/etc/passwd", false},   {"..", false},          {"../x.png", false},
        {"a/../../x", false},     {"a/..", false},          {"a\\b.png", false},    {"..\\x", false},
    };
    // The dots count only as a whole part of the path: "a..b.png" and "..hidden" pass, "a/.." does
    // not.
    for (const auto& [name, safe] : cases) EXPECT_EQ(isSafeGameName(name), safe) << name;
    // The length is needed: without it the string would end at the zero byte and be the harmless
    // name "a".
    EXPECT_FALSE(isSafeGameName(std::string("a\0b", 3)));
    EXPECT_TRUE(isPlainFileName("village"));
    // Stricter than isSafeGameName, which takes "sub/tiles.png": a plain name has a single part.
    EXPECT_FALSE(isPlainFileName("sub/village"));
    EXPECT_FALSE(isPlainFileName("."));
}

class GatewayTest : public WorldTest {
protected:
    // Captures the debug log of `run`.
    template <typename Run>
    std::string logOf(Run run) {
        // Debug output is switched on just for the call. Calls of logOf must not be nested, since
        // gtest allows one capture of stdout at a time.
        session.debugEnabled = 1;
        testing::internal::CaptureStdout();
        run();
        session.debugEnabled = 0;
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(GatewayTest, RefusesWhatWouldReadOutsideTheGame) {
    // Windows' links are reparse points, refused as links (tests/common/windows_files_test.cpp).
    SKIP_ON_WINDOWS("symbolic links to files, /dev/zero and named pipes");
#ifndef _WIN32
    // Lies beside game/ and can be read, so its refusal is due to its place and not to a missing
    // file.
    const std::string outside = dir.write("outside.png", "not the game's");
    dir.write("game/images/own.png", "the game's");
    dir.write("game/images/sub/deep.png", "the game's");
    // A link is judged by where it leads: this one stays inside the folder and is taken.
    std::filesystem::create_symlink(dir.at("game/images/own.png"), dir.at("game/images/inner-link.png"));
    std::filesystem::create_symlink(outside, dir.at("game/images/outer-link.png"));
    std::filesystem::create_symlink("/dev/zero", dir.at("game/images/zero.png"));
    // Opening a pipe for reading waits for a writer, so a lookup that opened it first would hang
    // here.
    ASSERT_EQ(mkfifo(dir.at("game/images/pipe.png").c_str(), 0644), 0);
    const struct {
        const char* name;
        bool taken;
        const char* logged;  // part of the debug line of a refusal
    } cases[] = {
        {"own.png", true, ""},
        {"sub/deep.png", true, ""},
        {"inner-link.png", true, ""},
        {"missing.png", false, ""},
        {"../../outside.png", false, "images/../../outside.png: error: refused: it would leave the folder\n"},
        {"outer-link.png", false, "images/outer-link.png: error: refused: it leads outside the game's folder\n"},
        {"zero.png", false, "images/zero.png: error: refused: not a regular file\n"},
        {"pipe.png", false, "images/pipe.png: error: refused: not a regular file\n"},
        {"sub", false, "images/sub: error: refused: not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> path;
        const std::string log = logOf([&] { path = gameFilePath("images", c.name); });
        EXPECT_EQ(path.has_value(), c.taken);
        // An empty text is found in every log, so the taken names and the missing one leave the
        // log unchecked.
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // The file holds 10 bytes, over the cap of 5 given here.
    std::string log = logOf([] { EXPECT_FALSE(gameFilePath("images", "own.png", 5).has_value()) << "larger than the cap"; });
    EXPECT_EQ(log, "images/own.png: error: refused: larger than 5 bytes\n");
#endif
}

TEST_F(GatewayTest, AMapLinkedToAnEndlessDeviceGivesAnEmptyZoneAtOnce) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    // A complete zone is written first and only its map is swapped for the link, so the rest of
    // the zone loads normally.
    writeZone("endless", {"1,1", "1,1"}, 1, 1);
    std::filesystem::remove(dir.at("game/zones/endless.map"));
    std::filesystem::create_symlink("/dev/zero", dir.at("game/zones/endless.map"));
    // The map under save/ is endless too, so neither of the two can supply cells.
    std::filesystem::create_symlink("/dev/zero", dir.at("game/save/endless.map"));
    loadZone("endless", 0, 0, 0);
    EXPECT_EQ(session.currentZone.width, 2);
    // The zone keeps its size of 2 by 2, and its 4 cells are all -1.
    EXPECT_EQ(session.currentZone.cells, std::vector<int>(4, -1));
}

TEST_F(GatewayTest, ObjectPicturesOutsideTheGameAreNotLoaded) {
    SDL_SetVideoMode(32, 32, 32, SDL_SWSURFACE);
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xff0000, 0xff00, 0xff, 0));
    // The same valid picture is written inside and outside the game, so a bad picture cannot
    // explain a refusal.
    dir.write("secret.png", pngOfSurface(picture.get(), false));
    dir.write("game/images/own.png", pngOfSurface(picture.get(), false));
    // Object 1 climbs from images/ over game/ to the outer folder; object 2 names the same file by
    // its full path.
    dir.write("game/objects.xml",
              "<objects><object id=\"1\"><image>../../secret.png</image></object>"
              "<object id=\"2\"><image>" + dir.at("secret.png") + "</image></object>"
              "<object id=\"3\"><image>own.png</image></object></objects>");
    loadObjectCatalogue();
    // The list is indexed by id, so ids 1 to 3 need four entries. The ASSERT guards the indexing
    // below.
    ASSERT_EQ(session.objects.size(), 4u);
    EXPECT_EQ(session.objects[1].image, nullptr);
    EXPECT_EQ(session.objects[2].image, nullptr);
    EXPECT_NE(session.objects[3].image, nullptr);
}

TEST_F(GatewayTest, FontsAreTakenFromTheFontsFolderOnly) {
    const std::string log = logOf([] { EXPECT_FALSE(fontFilePath("../../etc/passwd").has_value()); });
    EXPECT_NE(log.find("it would leave the folder"), std::string::npos);
}

}  // namespace
