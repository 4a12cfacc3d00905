// Where a line about a game's data points: a file named relative to the game's
// folder, the line of an offset in a text and of an INI entry.
#include "data_place.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

TEST(DataPlace, TheLineOfAnOffsetCountsTheLineFeedsBeforeIt) {
    const struct {
        const char* text;
        std::size_t offset;
        int line;
    } cases[] = {
        {"", 0, 1}, {"a,b\n", 0, 1}, {"a,b\n", 3, 1}, {"a,b\nc", 4, 2}, {"\n\n\nx", 3, 4}, {"a\nb", 99, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(lineOfOffset(c.text, c.offset), c.line) << c.text << " at " << c.offset;
}

// An empty folder gives the bare name, without a leading slash.
TEST(DataPlace, AFileOfTheGamesFolderIsNamedFolderSlashName) {
    EXPECT_EQ(gameFileName("sounds", "door.wav"), "sounds/door.wav");
    EXPECT_EQ(gameFileName("", "game.ini"), "game.ini");
}

class DataPlaceTest : public WorldTest {};

// A path outside the game comes back unchanged, and so does the game's folder itself, which would
// otherwise have an empty name.
TEST_F(DataPlaceTest, PathsInsideTheGameAreNamedRelativeToIt) {
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {dir.at("game/zones/a.map"), "zones/a.map"},
        {session.GameDir + "/save/a.map", "save/a.map"},
        {"/elsewhere/zones/a.map", "/elsewhere/zones/a.map"},
        {dir.at("game"), dir.at("game")},
    };
    for (const auto& c : cases) EXPECT_EQ(gameRelativeName(c.path), c.shown) << c.path;
}

TEST_F(DataPlaceTest, AnIniEntryIsFoundOnItsLine) {
    dir.write("game/zones/a.ini", "# the room\n[general]\nwidth = 3\n\n[sound]\nmusic = \"x.ogg\"\n");
    const struct {
        const char* group;
        const char* key;
        int line;
    } cases[] = {
        {"general", "width", 3}, {"sound", "music", 6}, {"sound", "ambient", 0}, {"other", "width", 0},
    };
    for (const auto& c : cases) {
        const DataPlace place = iniEntryPlace("zones", "a.ini", c.group, c.key);
        EXPECT_EQ(place.file, "zones/a.ini");
        EXPECT_EQ(place.line, c.line) << c.group << "/" << c.key;
    }
    EXPECT_EQ(iniEntryPlace("zones", "missing.ini", "general", "width").line, 0);
}

}  // namespace
