// A zone's floor: "zones/NAME.floor.map" read beneath the cells, its faults named
// by file and line, never saved and never changed by a change of the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session_fixture.h"
#include "test_files.h"
#include "zone_floor.h"
#include "zone_loader.h"

namespace {

// A scratch game folder with zones/ and save/ and a 3 x 2 zone "z".
class FloorTest : public SessionTest {
protected:
    // Writes a zone without a floor file; each test adds the floor it needs. The map ends in one
    // trigger, so tests can see that reading a floor leaves the triggers alone.
    void SetUp() override {
        SessionTest::SetUp();
        session.GameDir = dir.at("game");
        std::filesystem::create_directories(dir.at("game/save"));
        session.objects.resize(10);
        dir.write("game/zones/z.ini", "[general]\nwidth=3\nheight=2\nhero_x=1\nhero_y=1\n");
        dir.write("game/zones/z.map", "1,1,1,\n1,2,1,\n1,1,5\n");
    }
    // The scratch folder that GameDir points into.
    ScratchDir dir;
};

// A floor text, the floor the zone gets and the debug line expected ("" for none).
struct FloorCase {
    const char* name;
    // Null and "" are different cases: without a file the floor is an empty list, while an empty
    // file gives a full list of six cells without floor.
    const char* text;  // none: no floor file
    std::vector<int> floor;
    const char* line;
};

TEST_F(FloorTest, ReadsTheFloorFileOrNamesItsFaultByLine) {
    // Six entries for the 3 x 2 zone. kNoFloor is the -1 a floor file may also hold itself.
    const std::vector<int> none(6, kNoFloor);
    const FloorCase cases[] = {
        {"no floor file", nullptr, {}, ""},
        {"one row a line", "3,3,4,\n-1,3,3,\n", {3, 3, 4, -1, 3, 3}, ""},
        {"blanks instead of commas", "3 3 4\n-1 3 3", {3, 3, 4, -1, 3, 3}, ""},
        {"an empty file", "", none, "zones/z.floor.map:1: error: only 0 of 6 floor cells: the rest have no floor"},
        {"too few cells", "3,3,4,\n7,\n\n", {3, 3, 4, 7, -1, -1},
         "zones/z.floor.map:2: error: only 4 of 6 floor cells: the rest have no floor"},
        {"a cell that is no number", "3,3,4,\n7,grass,3,\n", {3, 3, 4, 7, -1, -1},
         "zones/z.floor.map:2: error: floor cell 5 is not a number: it and the cells after it have no floor"},
        {"too many cells", "3,3,4,\n7,7,7,\n8,8,8,\n", {3, 3, 4, 7, 7, 7},
         "zones/z.floor.map:3: warning: more than the 3 x 2 floor cells: the rest is ignored"},
        {"a trigger line", "3,3,4,\n7,7,7,\n1,1,5\n", {3, 3, 4, 7, 7, 7},
         "zones/z.floor.map:3: warning: a floor holds no triggers (they belong in the zone's map): this line and "
         "the rest are ignored"},
        {"ids the catalogue lacks", "99,-7,4,\n7,7,7,\n", {99, -7, 4, 7, 7, 7}, ""},
    };
    session.debugEnabled = 1;
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, which a case without a text would otherwise read.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir.at("game/zones/z.floor.map"));
        if (c.text) dir.write("game/zones/z.floor.map", c.text);
        testing::internal::CaptureStdout();
        loadZone("z", 0, 0, 0);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(session.currentZone.floor, c.floor);
        // Whatever is wrong with the floor, the zone's own cells and trigger must load in full.
        EXPECT_EQ(session.currentZone.cells, (std::vector<int>{1, 1, 1, 1, 2, 1}));
        EXPECT_EQ(session.currentZone.triggers[0].actionList, "5");
        if (*c.line) {
            // The added newline makes the message match up to its end, so extra words after it
            // would fail.
            EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("floor.map"), std::string::npos) << log;
        }
    }
}

TEST_F(FloorTest, FloorAtGivesTheFloorInsideAndNoneOutsideOrWithoutOne) {
    dir.write("game/zones/z.floor.map", "3,3,4,\n-1,3,6,\n");
    loadZone("z", 0, 0, 0);
    const Zone& zone = session.currentZone;
    // Cells lie row by row: 2,0 is entry 2 and holds 4, while 2,1 is entry 1 * 3 + 2 = 5 and holds
    // 6.
    EXPECT_EQ(zone.floorAt(2, 0), 4);
    EXPECT_EQ(zone.floorAt(0, 1), kNoFloor);
    EXPECT_EQ(zone.floorAt(2, 1), 6);
    EXPECT_EQ(zone.floorAt(3, 0), kNoFloor);
    EXPECT_EQ(zone.floorAt(-1, 0), kNoFloor);
    std::filesystem::remove(dir.at("game/zones/z.floor.map"));
    loadZone("z", 0, 0, 0);
    EXPECT_TRUE(session.currentZone.floor.empty());
    // A place inside the zone, but with an empty floor list: floorAt has to answer without reading
    // past its end.
    EXPECT_EQ(session.currentZone.floorAt(2, 1), kNoFloor);
}

TEST_F(FloorTest, AChangeKeepsTheFloorAndTheSavedMapHoldsNoneOfIt) {
    dir.write("game/zones/z.floor.map", "3,3,4,\n-1,3,6,\n");
    loadZone("z", 0, 0, 0);
    // Changes the cell above floor entry 0, which has to stay 3.
    session.currentZone.setCell(0, 0, 9);
    saveAndRefreshCurrentZone();
    // Completes the delayed write, so that the saved file can be read and the folder checked.
    finishLaterWrites();
    EXPECT_EQ(session.currentZone.floor, (std::vector<int>{3, 3, 4, -1, 3, 6}));
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "9,1,1,\n1,2,1,\n1,1,5\n");
    // Entering the zone again reads the saved map and the zone's own floor.
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 9);
    EXPECT_EQ(session.currentZone.floor, (std::vector<int>{3, 3, 4, -1, 3, 6}));
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/z.floor.map")));
}

TEST_F(FloorTest, ReloadingTheZoneReadsTheFloorAgainAndAnotherZoneHasItsOwn) {
    dir.write("game/zones/z.floor.map", "3,3,4,\n-1,3,6,\n");
    loadZone("z", 0, 0, 0);
    // The file changes while the zone is loaded; nothing shows until reloadCurrentZone reads it
    // again.
    dir.write("game/zones/z.floor.map", "4,4,4,\n4,4,4,\n");
    reloadCurrentZone();
    EXPECT_EQ(session.currentZone.floor, std::vector<int>(6, 4));
    dir.write("game/zones/bare.ini", "[general]\nwidth=2\nheight=1\n");
    dir.write("game/zones/bare.map", "1,1,\n");
    // This zone has no floor file, so the six entries of the zone before it must be gone.
    loadZone("bare", 0, 0, 0);
    EXPECT_TRUE(session.currentZone.floor.empty());
}

TEST_F(FloorTest, TheFloorOfAnotherZoneIsNotReadForAChangeThere) {
    dir.write("game/zones/z.floor.map", "3,3,4,\n-1,3,6,\n");
    // Loading a zone as the other zone fills its cells but leaves the floor empty, although the
    // floor file exists.
    loadOtherZoneMap("z");
    EXPECT_TRUE(session.otherZone.floor.empty());
}

TEST(FloorFileName, NamesTheZoneOfAFloorFile) {
    EXPECT_EQ(zoneFloorFileName("cave"), "cave.floor.map");
    EXPECT_EQ(zoneOfFloorFileName("cave.floor.map"), "cave");
    // Only the ending is cut off, so dots inside a zone's name survive.
    EXPECT_EQ(zoneOfFloorFileName("a.b.floor.map"), "a.b");
    // An ending with no name before it gives "", the same answer as for a file that is no floor
    // file.
    EXPECT_EQ(zoneOfFloorFileName(".floor.map"), "");
    EXPECT_EQ(zoneOfFloorFileName("cave.map"), "");
    EXPECT_EQ(zoneOfFloorFileName("cave.floor"), "");
}

TEST(FloorText, AZoneWithoutCellsHasNoFloor) {
    // The text holds three numbers, but with either side 0 there is no cell to put them in, so the
    // result is an empty list and not one filled with kNoFloor.
    EXPECT_TRUE(readFloorText("1,2,3", 0, 3, "zones/x.floor.map").empty());
    EXPECT_TRUE(readFloorText("1,2,3", 3, 0, "zones/x.floor.map").empty());
}

}  // namespace
