// Zones whose map is drawn in Tiled: the maps Tiled itself saved (every layer
// encoding, tilesets in a file and inline), the choice between a .tmx and a
// .map, the saved map a change writes, the hero's start, and the debug lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "posix_only.h"
#include "session_fixture.h"
#include "test_files.h"
#include "tiled_zone_file.h"
#include "zone_loader.h"

namespace {

// Comes from the build as a string literal, so the tests find the folder whatever directory they
// are started in.
const std::string kTiledMaps = QUON_TILED_MAPS;

// A scratch game whose zones/ holds the Tiled maps the tests keep.
class TiledZoneTest : public SessionTest {
protected:
    // Copies the kept maps into the scratch game instead of reading them in place, because several
    // tests rewrite, rename or replace them. GameDir is set after the base SetUp and before any
    // load, since zone files are looked up beneath it.
    void SetUp() override {
        SessionTest::SetUp();
        session.GameDir = dir.at("game");
        std::filesystem::create_directories(dir.at("game/save"));
        std::filesystem::create_directories(dir.at("game/zones"));
        // The copy is flat and copy_file takes no directories, so the folder of kept maps must
        // hold plain files; a subfolder would throw here and fail each test of the fixture.
        for (const auto& entry : std::filesystem::directory_iterator(kTiledMaps)) {
            std::filesystem::copy_file(entry.path(), dir.at("game/zones/" + entry.path().filename().string()));
        }
        // Ten slots cover the ids 0 to 9; 9 is the highest id these tests put in a cell.
        session.objects.resize(10);
        // -1 means no hero is chosen yet. A zone's hero_id is taken only in that state, so the
        // check for hero 4 depends on it.
        session.heroId = -1;
    }
    // Loads zone `name` with debug lines on; returns them.
    static std::string loadLogged(const std::string& name) {
        // Has to be on before the load, or there would be no lines to capture. It stays on after
        // the return.
        session.debugEnabled = 1;
        testing::internal::CaptureStdout();
        // Zeros for column, row and facing mean that the caller gives no place, so the start comes
        // from the map or its settings.
        loadZone(name, 0, 0, 0);
        return testing::internal::GetCapturedStdout();
    }
    // Gives zone `name` the settings `ini`.
    void writeSettings(const std::string& name, const std::string& ini) {
        dir.write("game/zones/" + name + ".ini", ini);
    }
    // The zone's triggers in use as "x,y,actions".
    static std::vector<std::string> triggers(const Zone& zone) {
        std::vector<std::string> used;
        for (const Trigger& t : zone.triggers) {
            // A slot with x -1 is free. Free slots are skipped rather than ending the loop, so a
            // trigger stored after a gap would still be listed.
            if (t.x != -1) used.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + "," + t.actionList);
        }
        return used;
    }
    // Holds the whole scratch game; session.GameDir points into it for the length of a test.
    ScratchDir dir;
};

// The zone every kept map draws, as the player loads it.
const std::vector<int> kCells = {0, 7, 2, -1, 3, 4, 5, 0, -1, -1, 7, 7};
// Row by row, four to a row, -1 meaning no floor: entries 5 and 6 are the cells 1,1 and 2,1, which
// are the two trigger cells as well.
const std::vector<int> kFloor = {2, 2, 2, 2, 2, -1, -1, 2, 2, 2, 2, 2};
// Compared as a list, so the order of the slots counts too, not just which triggers exist.
const std::vector<std::string> kTriggers = {"1,1,5;6", "2,1,5;6", "0,2,9"};

// The parameter is a zone name without its extension; it picks the .tmx and names the .ini written
// beside it.
class SavedByTiled : public TiledZoneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SavedByTiled, LoadsAsTheSameZone) {
    const std::string name = GetParam();
    // Gives the hero's id but neither size nor start, so the width, height, place and facing
    // checked below can only come from the map.
    writeSettings(name, "[general]\nhero_id=4\n");
    const std::string log = loadLogged(name);
    const Zone& zone = session.currentZone;
    EXPECT_EQ(zone.width, 4);
    EXPECT_EQ(zone.height, 3);
    EXPECT_EQ(zone.cells, kCells);
    EXPECT_EQ(zone.floor, kFloor);
    EXPECT_EQ(triggers(zone), kTriggers);
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.heroY, 1);
    EXPECT_EQ(session.heroDir, 3);
    EXPECT_EQ(session.heroId, 4);
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    // Also proves that debug lines were captured at all; with an empty log the search for "error"
    // above would pass without showing anything.
    EXPECT_NE(log.find("loaded triggers: 0,2 9"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Files, SavedByTiled, ::testing::Values("csv", "base64", "zlib", "gzip", "inline"));

// One refused tile costs one cell: 1,1 stays empty while its right neighbour 2,1 still gets its
// object.
TEST_F(TiledZoneTest, AFlippedTileIsRefusedWithItsLine) {
    writeSettings("flipped", "[general]\n");
    const std::string log = loadLogged("flipped");
    EXPECT_EQ(session.currentZone.cellAt(1, 1), -1);
    EXPECT_EQ(session.currentZone.cellAt(2, 1), 5);
    EXPECT_NE(log.find("zones/flipped.tmx:19: error: the tile at cell 1,1 is flipped or rotated"), std::string::npos)
        << log;
}

TEST_F(TiledZoneTest, TheMapsSizeAndStartWinOverTheSettingsFile) {
    // Each value differs from the map's (4 x 3, start 2,1, facing 3), so a setting that won by
    // mistake would show up in the checks.
    writeSettings("csv", "[general]\nwidth=9\nheight=9\nhero_x=0\nhero_y=0\nhero_dir=1\n");
    loadZone("csv", 0, 0, 0);
    EXPECT_EQ(session.currentZone.width, 4);
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.heroY, 1);
    EXPECT_EQ(session.heroDir, 3);
    // The facing is passed plus one, because 0 stands for "not given": the 1 here asks for facing
    // 0, over the map's 3.
    loadZone("csv", 1, 2, 1);
    EXPECT_EQ(session.heroX, 1) << "the caller's place comes first, as for every zone";
    EXPECT_EQ(session.heroDir, 0);
}

// Settings whose width and height the player would refuse or lack, for a zone drawn in Tiled.
class SettingsSizeBesideATiledMap : public TiledZoneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsSizeBesideATiledMap, TheMapGivesTheSizeWithoutALineAboutTheSettings) {
    writeSettings("csv", GetParam());
    session.debugEnabled = 1;
    // Stderr and stdout are captured separately, so this capture can stay open around the one
    // inside loadLogged. It also spans loadOtherZoneMap, whose messages on stderr have to be free
    // of size complaints too.
    testing::internal::CaptureStderr();
    const std::string log = loadLogged("csv");
    loadOtherZoneMap("csv");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(session.currentZone.width, 4);
    EXPECT_EQ(session.currentZone.height, 3);
    EXPECT_EQ(session.currentZone.cells, kCells);
    EXPECT_EQ(session.otherZone.width, 4);
    EXPECT_EQ(session.otherZone.cells, kCells);
    EXPECT_EQ(errors.find("zone size"), std::string::npos) << errors;
    EXPECT_EQ(log.find("zone size"), std::string::npos) << log;
    EXPECT_EQ(log.find("csv.ini"), std::string::npos) << log;
}

// In turn: no size, a negative one, words in place of numbers, one whose product of 10,000,000,000
// cells exceeds a 32-bit int, and one with a zero side.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsSizeBesideATiledMap,
                         ::testing::Values("[general]\n", "[general]\nwidth=-4\nheight=-3\n",
                                           "[general]\nwidth=wide\nheight=\"tall\"\n",
                                           "[general]\nwidth=100000\nheight=100000\n",
                                           "[general]\nwidth=0\nheight=3\n"));

TEST_F(TiledZoneTest, TheSettingsFileGivesTheStartTheMapDoesNotGive) {
    std::string map = readWholeFile(dir.at("game/zones/csv.tmx"));
    const std::size_t start = map.find(" <properties>");
    // Cuts from the first properties element through its closing tag and line end; 14 is the
    // length of that tag with its newline. The leading space in the search text matches an element
    // directly under the map, which is where the start is kept.
    map.erase(start, map.find("</properties>\n") + 14 - start);
    dir.write("game/zones/csv.tmx", map);
    writeSettings("csv", "[general]\nhero_x=3\nhero_y=2\nhero_dir=2\n");
    loadZone("csv", 0, 0, 0);
    EXPECT_EQ(session.heroX, 3);
    EXPECT_EQ(session.heroY, 2);
    EXPECT_EQ(session.heroDir, 2);
}

TEST_F(TiledZoneTest, AMapBesideTheTiledMapWinsWithAWarning) {
    // Here the size does come from the settings: with a .map present the zone is 1 x 1, and
    // neither the cells nor the floor of the Tiled map are used.
    writeSettings("csv", "[general]\nwidth=1\nheight=1\n");
    dir.write("game/zones/csv.map", "9,\n");
    const std::string log = loadLogged("csv");
    EXPECT_EQ(session.currentZone.cells, (std::vector<int>{9}));
    EXPECT_TRUE(session.currentZone.floor.empty());
    EXPECT_NE(log.find("zones/csv.tmx: warning: ignored: zones/csv.map beside it is the zone's map"),
              std::string::npos)
        << log;
}

TEST_F(TiledZoneTest, AChangeIsSavedAsAMapAndReadBackOverTheTiledMap) {
    writeSettings("csv", "[general]\n");
    loadZone("csv", 0, 0, 0);
    // Cell 3,0 is empty (-1) in the kept map, so a 9 found there later can only come from this
    // change.
    session.currentZone.setCell(3, 0, 9);
    saveAndRefreshCurrentZone();
    // Saved maps are written later, not during the save call; without this the file might not
    // exist yet when it is read.
    finishLaterWrites();
    EXPECT_EQ(readWholeFile(dir.at("game/save/csv.map")),
              "0,7,2,9,\n3,4,5,0,\n-1,-1,7,7,\n1,1,5;6\n2,1,5;6\n0,2,9\n");
    EXPECT_EQ(session.currentZone.floor, kFloor) << "the floor stays the Tiled map's";
    // The second load joins two sources: cells and triggers from save/csv.map, the floor from the
    // Tiled map, since the saved text has no place for a floor.
    loadZone("csv", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cellAt(3, 0), 9);
    EXPECT_EQ(session.currentZone.floor, kFloor);
    EXPECT_EQ(triggers(session.currentZone), kTriggers);
    loadOtherZoneMap("csv");
    EXPECT_EQ(session.otherZone.cellAt(3, 0), 9);
    EXPECT_EQ(session.otherZone.width, 4);
    // With the saved copy gone the Tiled map is read again, so the 9 disappears and the cells are
    // the drawn ones.
    std::filesystem::remove(dir.at("game/save/csv.map"));
    loadOtherZoneMap("csv");
    EXPECT_EQ(session.otherZone.cells, kCells);
    EXPECT_EQ(triggers(session.otherZone), kTriggers);
}

TEST_F(TiledZoneTest, ARefusedMapGivesAZoneWithoutCells) {
    writeSettings("csv", "[general]\n");
    dir.write("game/zones/csv.tmx", "<map orientation=\"isometric\"/>");
    const std::string log = loadLogged("csv");
    EXPECT_TRUE(session.currentZone.cells.empty());
    EXPECT_NE(log.find("zones/csv.tmx:1: error: the map is isometric"), std::string::npos) << log;
    loadOtherZoneMap("csv");
    EXPECT_TRUE(session.otherZone.cells.empty());
}

TEST_F(TiledZoneTest, AZoneWithoutFloorAfterOneWithAFloorHasNone) {
    writeSettings("csv", "[general]\n");
    // A zone with a plain .map and no floor file, loaded straight after one with a floor: the old
    // floor must be emptied, not left under the new cells.
    writeSettings("plain", "[general]\nwidth=1\nheight=1\n");
    dir.write("game/zones/plain.map", "1,\n");
    loadZone("csv", 0, 0, 0);
    EXPECT_FALSE(session.currentZone.floor.empty());
    loadZone("plain", 0, 0, 0);
    EXPECT_TRUE(session.currentZone.floor.empty());
}

TEST_F(TiledZoneTest, ATilesetFileNamedInAnotherCaseIsNamedInItsLine) {
    SKIP_ON_WINDOWS("names that differ only in case");
    // Only the file changes its name; the map still refers to tiles.tsx, so the two spellings
    // differ in case alone.
    std::filesystem::rename(dir.at("game/zones/tiles.tsx"), dir.at("game/zones/Tiles.tsx"));
    writeSettings("csv", "[general]\n");
    const std::string log = loadLogged("csv");
    EXPECT_NE(log.find("error: a tileset file is named zones/tiles.tsx in the game; the file is zones/Tiles.tsx: "
                       "names differ in case, which fails on Linux"),
              std::string::npos)
        << log;
}

TEST_F(TiledZoneTest, TilesetFilesOutsideTheGameAreNotRead) {
    // A full copy of the real tileset, so the refusal comes from where the file lies and not from
    // a missing or broken file.
    const std::string outside = dir.write("elsewhere.tsx", readWholeFile(dir.at("game/zones/tiles.tsx")));
    std::string map = readWholeFile(dir.at("game/zones/csv.tmx"));
    // 9 is the length of "tiles.tsx". Seen from game/zones, two steps up is the scratch folder
    // itself, just outside the game.
    map.replace(map.find("tiles.tsx"), 9, "../../elsewhere.tsx");
    dir.write("game/zones/csv.tmx", map);
    writeSettings("csv", "[general]\n");
    const std::string log = loadLogged("csv");
    EXPECT_NE(log.find("lies outside the game's folder"), std::string::npos) << log;
    // The kept map has object 0 in this cell, so -1 shows that nothing was taken from the outside
    // tileset.
    EXPECT_EQ(session.currentZone.cellAt(0, 0), -1) << "no tileset: no tile stands for an object";
    (void)outside;
}

}  // namespace
