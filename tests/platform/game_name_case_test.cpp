// Names a game gives its files that differ from the files' own only in case:
// the file is found by its name in another case, where the system tells such
// names apart, and only when there is no file of the name itself.
#include "game_name_case.h"

#include <gtest/gtest.h>

#include "posix_only.h"
#include "world_fixture.h"

namespace {

class GameNameCaseTest : public WorldTest {};

TEST_F(GameNameCaseTest, TheFileWhoseNameDiffersOnlyInCaseIsNamed) {
    SKIP_ON_WINDOWS("names that differ only in case");
    dir.write("game/images/Tiles.PNG", "a picture");
    dir.write("game/images/hero.png", "a picture");
    dir.write("game/Art/Deep/Room.png", "a picture");
    dir.write("game/zones/a.tsx", "a tileset");
    dir.write("game/zones/A.tsx", "another tileset");
    const struct {
        const char* name;
        const char* file;  // nullptr: none
    } cases[] = {
        {"images/tiles.png", "images/Tiles.PNG"},
        {"IMAGES/TILES.png", "images/Tiles.PNG"},
        {"images/Tiles.PNG", nullptr},  // the file itself
        {"images/hero.png", nullptr},
        {"images/Hero.png", "images/hero.png"},
        {"art/deep/room.png", "Art/Deep/Room.png"},
        {"images/tile.png", nullptr},   // another name, not another case
        {"images", nullptr},            // a folder is no file
        {"a.TSX", nullptr},             // not in zones/
        {"zones/a.TSX", "zones/A.tsx"},  // the first in name order
        {"../game/images/tiles.png", nullptr},
        {"", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<std::string> found = gameNameInOtherCase(test.name);
        ASSERT_EQ(found.has_value(), test.file != nullptr);
        if (test.file) {
            EXPECT_EQ(*found, test.file);
        }
    }
    EXPECT_EQ(nameInOtherCaseUnder(dir.at("game/images"), "TILES.png"), std::optional<std::string>("Tiles.PNG"));
    EXPECT_EQ(nameInOtherCaseUnder(dir.at("game/images"), "Tiles.PNG"), std::nullopt);
}

TEST(GameNameCase, TheWordsNameBothNames) {
    EXPECT_EQ(caseDifferenceText("picture", "\"images/tiles.png\"", "images/Tiles.PNG"),
              "picture is named \"images/tiles.png\" in the game; the file is images/Tiles.PNG: names differ in case, "
              "which fails on Linux");
}

}  // namespace
