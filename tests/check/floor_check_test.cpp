// The check of the zones' floors: a clean floor gives no finding, each mistake
// in a floor file one finding with its file, line and severity.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "checked_game.h"
#include "text.h"

namespace {

// The clean game's room (4 x 3 cells) over a floor of objects 1 and 4, one cell without.
const char* kCleanFloor = "1,1,1,1,\n1,4,-1,1,\n1,1,1,1,\n";

// A game with these files besides the clean game's, and the one finding expected.
struct FloorCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* where;     // expected "FILE:LINE" or "FILE"
    const char* severity;  // "error" or "warning"
    const char* words;     // a part of the message
    int errors = 0;        // the summary's counts
    int warnings = 0;
};

// The clean game's objects.xml with an object 6 that has no picture.
std::string objectsWithoutPicture() {
    return replaced(cleanGame()["objects.xml"], "</objects>", "\t<object id=\"6\"><name>Air</name></object>\n</objects>");
}

const FloorCase kFloorCases[] = {
    {"a row too short", {{"zones/room.floor.map", "1,1,1,1,\n1,4,1,\n1,1,1,1,\n"}}, "zones/room.floor.map:2",
     "error", "this row holds 3 floor cells, but the zone is 4 wide", 2, 0},
    {"too few cells", {{"zones/room.floor.map", "1,1,1,1,\n1,4,\n"}}, "zones/room.floor.map:2", "error",
     "12 floor cells expected (4 x 3), 6 found: the rest have no floor", 2, 0},
    {"no number", {{"zones/room.floor.map", "1,1,1,1,\n1,grass,1,1,\n1,1,1,1,\n"}}, "zones/room.floor.map:2",
     "error", "floor cell 6 is \"grass\", not a number", 2, 0},
    {"an unknown object", {{"zones/room.floor.map", "1,1,1,1,\n1,4,1,1,\n1,1,9,1,\n"}}, "zones/room.floor.map:3",
     "error", "floor cell names object 9, which objects.xml does not define", 1, 0},
    {"an object without a picture",
     {{"zones/room.floor.map", "1,1,1,1,\n1,6,1,1,\n1,1,1,1,\n"}, {"objects.xml", objectsWithoutPicture()}},
     "zones/room.floor.map:2", "warning", "object 6, which has no picture: nothing is drawn beneath", 0, 1},
    // Object 5 (the hero in a coat) is drawn with the hero's 64 x 64 picture.
    {"a tall picture", {{"zones/room.floor.map", "1,1,1,1,\n1,1,1,1,\n1,5,1,1,\n"}}, "zones/room.floor.map:3",
     "warning", "floor object 5's picture is 64 pixels high: a floor shows only its lowest 16", 0, 1},
    {"more cells", {{"zones/room.floor.map", std::string(kCleanFloor) + "1,1,1,1,\n"}}, "zones/room.floor.map:4",
     "warning", "more numbers than the 4 x 3 cells: the player ignores the rest", 0, 1},
    {"a trigger", {{"zones/room.floor.map", std::string(kCleanFloor) + "1,1,2\n"}}, "zones/room.floor.map:4",
     "warning", "a floor holds no triggers", 0, 1},
    {"a floor without a zone", {{"zones/cellar.floor.map", kCleanFloor}}, "zones/cellar.floor.map", "warning",
     "a floor for zone cellar, which has no zones/cellar.ini: the file is never read", 0, 1},
    // (No path leads to zone "room.floor" either: a second warning.)
    {"a zone named like a floor",
     {{"zones/room.floor.map", "2,2,2,2,\n2,1,1,2,\n2,2,2,2,\n"},
      {"zones/room.floor.ini", "[general]\nwidth=4\nheight=3\n"}},
     "zones/room.floor.map", "warning", "is both the map of zone room.floor and the floor of zone room", 0, 2},
};

TEST(FloorCheck, EachMistakeInAFloorIsFoundWithItsFileLineAndSeverity) {
    for (const FloorCase& c : kFloorCases) {
        SCOPED_TRACE(c.name);
        const CheckedGame game(c.files);
        int status = -1;
        const std::string report = game.check(status);
        const std::string expected = game.path() + "/" + c.where + ": " + c.severity + ": ";
        const std::size_t at = report.find(expected);
        ASSERT_NE(at, std::string::npos) << report;
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(c.words), std::string::npos) << line;
        const std::string summary = game.path() + formatText(": %d error%s, %d warning%s\n", c.errors,
                                                             c.errors == 1 ? "" : "s", c.warnings,
                                                             c.warnings == 1 ? "" : "s");
        EXPECT_EQ(report.substr(report.size() - summary.size()), summary) << report;
    }
}

// The clean game's objects.xml with an object 6 (line 8) whose definition holds `inside`.
std::string objectsWithGrass(const std::string& inside) {
    return replaced(cleanGame()["objects.xml"], "</objects>",
                    "\t<object id=\"6\"><name>Grass</name>" + inside +
                        "<image x=\"0\" y=\"0\">tiles.png</image></object>\n</objects>");
}

// The clean room over a floor of object 6.
const char* kGrassFloor = "6,6,6,6,\n6,6,6,6,\n6,6,6,6,\n";

struct FloorOnlyCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* words;  // a part of the warning at objects.xml:8; nullptr: no finding at all
};

const FloorOnlyCase kFloorOnlyCases[] = {
    {"walkable", {{"objects.xml", objectsWithGrass("<walkable/>")}, {"zones/room.floor.map", kGrassFloor}},
     "object 6 is used only as a floor (zones/room.floor.map): its <walkable/> is never used"},
    {"walkable, use and description",
     {{"objects.xml", objectsWithGrass("<walkable/><description>Soft grass.</description><use action=\"2\"/>")},
      {"zones/room.floor.map", kGrassFloor}},
     "its <walkable/>, <use> and <description> are never used, since walking, use and descriptions are those of "
     "the object on the cell"},
    {"a floor only", {{"objects.xml", objectsWithGrass("")}, {"zones/room.floor.map", kGrassFloor}}, nullptr},
    {"a change puts it on a cell",
     {{"objects.xml", objectsWithGrass("<walkable/>")}, {"zones/room.floor.map", kGrassFloor},
      {"actions.xml", replaced(cleanGame()["actions.xml"], "to=\"2\"", "to=\"6\"")}},
     nullptr},
    {"it goes into the inventory",
     {{"objects.xml", objectsWithGrass("<description>Soft grass.</description>")},
      {"zones/room.floor.map", kGrassFloor},
      {"actions.xml", replaced(cleanGame()["actions.xml"], "<changehero id=\"5\"/>",
                               "<changehero id=\"5\"/><inventoryadd id=\"6\"/>")}},
     nullptr},
    {"its floor is never read",
     {{"objects.xml", objectsWithGrass("<walkable/>")}, {"zones/cellar.floor.map", kGrassFloor}}, nullptr},
};

TEST(FloorCheck, AnObjectUsedOnlyAsAFloorWithWhatOnlyACellsObjectUsesIsFound) {
    for (const FloorOnlyCase& c : kFloorOnlyCases) {
        SCOPED_TRACE(c.name);
        const CheckedGame game(c.files);
        int status = -1;
        const std::string report = game.check(status);
        const std::string expected = game.path() + "/objects.xml:8: warning: ";
        const std::size_t at = report.find(expected);
        if (!c.words) {
            EXPECT_EQ(at, std::string::npos) << report;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << report;
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(c.words), std::string::npos) << line;
        EXPECT_EQ(report.find("objects.xml:8: warning: ", at + expected.size()), std::string::npos) << report;
    }
}

TEST(FloorCheck, ACleanFloorGivesNoFindingAndIsNoZoneOfItsOwn) {
    const CheckedGame game(std::map<std::string, std::string>{{"zones/room.floor.map", kCleanFloor},
                                                              {"zones/hall.floor.map", "1 1 1\n1 1 1\n1 1 1\n"}});
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
    EXPECT_EQ(status, kCheckClean);
}

}  // namespace
