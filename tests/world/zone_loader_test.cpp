// Zones: the hero's start from the zone file or the caller, the map format with
// its saved copy, triggers, the exact saved text, and maps a game may get wrong.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "posix_only.h"
#include "session_fixture.h"
#include "test_files.h"
#include "world_hooks.h"
#include "zone_loader.h"

namespace {

// A scratch game folder with zones/ and save/, and the mixer open for zone sounds.
class ZoneTest : public SessionTest {
protected:
    // SDL's audio has to be initialised before the mixer can open its device, and both before a
    // load touches zone sounds.
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_AUDIO);
        // 22050 Hz, signed 16-bit little-endian samples, two channels, buffers of 1024 sample
        // frames.
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        session.GameDir = dir.at("game");
        std::filesystem::create_directories(dir.at("game/save"));
        session.objects.resize(10);
        session.heroId = -1;
    }
    // Undoes SetUp in reverse. The session still holds sounds and music that belong to the mixer,
    // so they are released first; freeing them after Mix_CloseAudio would hand them to a mixer
    // that is already closed.
    void TearDown() override {
        session.soundCache.clear();
        session.currentMusic.reset();
        session.zoneAmbientSound.reset();
        Mix_CloseAudio();
        SDL_Quit();
        SessionTest::TearDown();
    }
    // Writes a zone's INI file and map.
    void writeZone(const std::string& name, const std::string& ini, const std::string& map) {
        dir.write("game/zones/" + name + ".ini", ini);
        dir.write("game/zones/" + name + ".map", map);
    }
    // The scratch folder that GameDir points into.
    ScratchDir dir;
};

// Each start value differs from zero and from the fixture's unset hero, so a value that was not
// read cannot pass for one that was.
const char* kForestIni = "[general]\nwidth=3\nheight=2\nhero_x=2\nhero_y=1\nhero_dir=1\nhero_id=4\n";

TEST_F(ZoneTest, LoadsSizeCellsHeroAndTriggers) {
    writeZone("forest", kForestIni, "7,7,7,\n7,2,7,\n1,1,5;6\n0,1,9\n");
    loadZone("forest", 0, 0, 0);
    const Zone& z = session.currentZone;
    EXPECT_EQ(z.name, "forest");
    EXPECT_EQ(z.width, 3);
    EXPECT_EQ(z.height, 2);
    EXPECT_EQ(z.cells, (std::vector<int>{7, 7, 7, 7, 2, 7}));
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.heroY, 1);
    EXPECT_EQ(session.heroDir, 1);
    EXPECT_EQ(session.heroId, 4);
    EXPECT_EQ(z.triggers[0].x, 1);
    EXPECT_EQ(z.triggers[0].y, 1);
    EXPECT_EQ(z.triggers[0].actionList, "5;6");
    EXPECT_EQ(z.triggers[1].actionList, "9");
    // Two triggers fill slots 0 and 1; the slots from there on are free, marked by x -1, up to the
    // last one at 49.
    EXPECT_EQ(z.triggers[2].x, -1);
    EXPECT_EQ(z.triggers[49].x, -1);
}

// One load into a zone 20 columns wide: the file's column, the caller's column and the one the
// hero ends up in.
struct StartCase {
    int heroX;       // "hero_x" in a zone 20 x 10
    int column;      // caller's column (0: the zone's)
    int expected;
};

class HeroStart : public ZoneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HeroStart, ClampsTheZoneValueButNotTheCallers) {
    // The map is left empty on purpose: the limit comes from the width in the settings, so no
    // cells are needed.
    writeZone("z", "[general]\nwidth=20\nheight=10\nhero_x=" + std::to_string(GetParam().heroX) + "\n", "");
    loadZone("z", GetParam().column, 0, 0);
    EXPECT_EQ(session.heroX, GetParam().expected);
}

// The last column is 19, so 99 and 20 both become 19, and -5 becomes 0. A caller's 30 or -3 is
// used as given, since only 0 means "take the zone's".
INSTANTIATE_TEST_SUITE_P(Table, HeroStart,
                         ::testing::Values(StartCase{99, 0, 19}, StartCase{-5, 0, 0}, StartCase{20, 0, 19},
                                           StartCase{7, 0, 7}, StartCase{7, 30, 30}, StartCase{7, -3, -3}));

// A facing from the file, one from the caller and the result, which always lies from 0 to 3.
struct FacingCase {
    int fileDir;
    // 0 means the caller gives none; otherwise the facing asked for is this value minus one.
    int facingPlusOne;
    int expected;
};

class HeroFacing : public ZoneTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(HeroFacing, TakesTheCallersOrTheZonesAndLimitsIt) {
    writeZone("z", "[general]\nwidth=4\nheight=4\nhero_dir=" + std::to_string(GetParam().fileDir) + "\n", "");
    // A facing left over from before. No case in which the zone's own facing is used expects 2, so
    // keeping the old one would fail there.
    session.heroDir = 2;
    loadZone("z", 0, 0, GetParam().facingPlusOne);
    EXPECT_EQ(session.heroDir, GetParam().expected);
}

// The file's 7 is limited to 3 and its -2 to 0. From the caller, 9 means 8 and is limited to 3, 3
// means 2, 1 means 0, and -4 means -5, limited to 0.
INSTANTIATE_TEST_SUITE_P(Table, HeroFacing,
                         ::testing::Values(FacingCase{1, 0, 1}, FacingCase{-2, 0, 0}, FacingCase{7, 0, 3},
                                           FacingCase{1, 9, 3}, FacingCase{1, 3, 2}, FacingCase{1, 1, 0},
                                           FacingCase{1, -4, 0}));

TEST_F(ZoneTest, RowZeroMeansTheZonesRow) {
    writeZone("z", "[general]\nwidth=4\nheight=4\nhero_x=2\nhero_y=3\n", "");
    // Column and row are decided one by one: column 1 is the caller's, while row 0 falls back to
    // the file's hero_y.
    loadZone("z", 1, 0, 0);
    EXPECT_EQ(session.heroX, 1);
    EXPECT_EQ(session.heroY, 3);
}

TEST_F(ZoneTest, HeroIdIsTakenOnlyWhileUnset) {
    writeZone("a", "[general]\nwidth=1\nheight=1\nhero_id=4\n", "0");
    writeZone("b", "[general]\nwidth=1\nheight=1\nhero_id=6\n", "0");
    loadZone("a", 0, 0, 0);
    EXPECT_EQ(session.heroId, 4);
    // The first load has set hero 4, so this zone's hero_id 6 is passed over and the hero stays
    // the same from zone to zone.
    loadZone("b", 0, 0, 0);
    EXPECT_EQ(session.heroId, 4);
}

// The copy in save/ is looked for at each load, so removing the file is enough to get the shipped
// map back.
TEST_F(ZoneTest, SavedMapIsPreferredUntilTheSaveIsCleared) {
    writeZone("z", "[general]\nwidth=2\nheight=1\n", "1,1,");
    dir.write("game/save/z.map", "2,2,\n");
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cells, (std::vector<int>{2, 2}));
    std::filesystem::remove(dir.at("game/save/z.map"));
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cells, (std::vector<int>{1, 1}));
}

TEST_F(ZoneTest, SeparatorsCarryNoMeaningAndTheSavedTextIsExact) {
    // The same six numbers with commas and lines, without the last comma, with blanks, with tabs,
    // CR LF and an empty line, and all on one line.
    const std::vector<std::string> maps = {"1,2,3,\n4,5,6,\n", "1,2,3\n4,5,6", "1 2 3 4 5 6", "1,\t2,\r\n3,4\n\n5,6,",
                                           "1,2,3,4,5,6"};
    for (const std::string& map : maps) {
        // The newline put before the trigger ends the row of cells, so the trigger starts a line
        // of its own. Some maps thus get an empty line first, which must not count as a trigger.
        writeZone("z", "[general]\nwidth=3\nheight=2\n", map + "\n0,1,12;-1\n");
        loadZone("z", 0, 0, 0);
        EXPECT_EQ(session.currentZone.cells, (std::vector<int>{1, 2, 3, 4, 5, 6})) << map;
        saveZoneMap("z", WhichZone::Current);
        finishLaterWrites();  // the saved game commits what was saved
        EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "1,2,3,\n4,5,6,\n0,1,12;-1\n") << map;
        // Otherwise the next round would load this saved copy in place of its own map, and the
        // test would check the first text five times.
        std::filesystem::remove(dir.at("game/save/z.map"));
    }
}

// Only -1 stands for an empty cell; other negative ids are data and must survive a load and a
// save. The saved text gains the line end that the input lacked.
TEST_F(ZoneTest, NegativeIdsAreReadAndWrittenBack) {
    writeZone("z", "[general]\nwidth=2\nheight=1\n", "-3,4,");
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cells, (std::vector<int>{-3, 4}));
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "-3,4,\n");
}

TEST_F(ZoneTest, OtherZoneIsReadAndSavedWithoutTouchingTheSession) {
    writeZone("here", "[general]\nwidth=1\nheight=1\n", "0");
    writeZone("there", "[general]\nwidth=2\nheight=2\n", "1,2,3,4\n1,0,7\n");
    loadZone("here", 0, 0, 0);
    // Kept to show that loading another zone moves neither the hero nor the current zone.
    const int x = session.heroX;
    loadOtherZoneMap("there");
    EXPECT_EQ(session.otherZone.cells, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(session.otherZone.triggers[0].actionList, "7");
    EXPECT_EQ(session.currentZone.name, "here");
    EXPECT_EQ(session.heroX, x);
    // Cell 1,1 is entry 1 * 2 + 1 = 3, so the 4 becomes 9 and the second row is saved as "3,9,".
    session.otherZone.setCell(1, 1, 9);
    saveZoneMap("there", WhichZone::Other);
    finishLaterWrites();  // the saved game commits what was saved
    EXPECT_EQ(readWholeFile(dir.at("game/save/there.map")), "1,2,\n3,9,\n1,0,7\n");
    loadOtherZoneMap("there");
    EXPECT_EQ(session.otherZone.cellAt(1, 1), 9) << "the saved copy is read";
}

// A faulty map with the cells and the number of triggers that can still be had from it.
struct BadMapCase {
    std::string map;
    std::vector<int> cells;        // of a 2 x 2 zone
    int triggers;                  // slots in use
};

class BadMaps : public ZoneTest, public ::testing::WithParamInterface<BadMapCase> {};

TEST_P(BadMaps, LoadWhatCanBeReadAndLeaveTheRestEmpty) {
    writeZone("z", "[general]\nwidth=2\nheight=2\n", GetParam().map);
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.cells, GetParam().cells);
    int used = 0;
    // The comparison counts as 1 or 0, so this adds one for each slot in use.
    for (const Trigger& t : session.currentZone.triggers) used += t.x != -1;
    EXPECT_EQ(used, GetParam().triggers);
}

// Reading cells stops at the first thing that is no number, so "1,x,3,4" keeps just the 1, and so
// does the empty place in "1,,2,3". A bad trigger costs its own line only: of five, "2,2,7" and
// "4,4,8" remain, and "3,3," is dropped for its empty action list. Numbers too large for an int
// are held at its limits and reading goes on. The last text needs its length of 11 because it
// contains zero bytes, at which a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Table, BadMaps,
    ::testing::Values(BadMapCase{"", {-1, -1, -1, -1}, 0},
                      BadMapCase{"1,2", {1, 2, -1, -1}, 0},
                      BadMapCase{"1,x,3,4", {1, -1, -1, -1}, 0},
                      BadMapCase{"1,,2,3", {1, -1, -1, -1}, 0},
                      BadMapCase{"1,2,3,4,\n1,1\n2,2,7\nfoo\n3,3,\n4,4,8", {1, 2, 3, 4}, 2},
                      BadMapCase{"99999999999,-99999999999,2,3", {INT_MAX, INT_MIN, 2, 3}, 0},
                      BadMapCase{std::string("1,2,3,4\n\0\0\xff", 11), {1, 2, 3, 4}, 0}));

TEST_F(ZoneTest, KeepsTheFirstFiftyTriggersAndLongActionListsWhole) {
    std::string map = "0,0,0,0\n";
    for (int i = 0; i < 60; ++i) map += std::to_string(i) + ",1," + std::to_string(i) + "\n";
    const std::string longList(5000, '7');
    // Puts the long trigger in front of the sixty: substr(8) drops the eight characters of the
    // cell line, which is written again at the start. Slot 0 then holds the long list and slot n
    // the list n - 1, so the last slot, 49, holds "48".
    map = "0,0,0,0\n0,0," + longList + "\n" + map.substr(8);
    writeZone("z", "[general]\nwidth=2\nheight=2\n", map);
    loadZone("z", 0, 0, 0);
    EXPECT_EQ(session.currentZone.triggers[0].actionList, longList);
    EXPECT_EQ(session.currentZone.triggers[49].actionList, "48");
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    const std::string saved = readWholeFile(dir.at("game/save/z.map"));
    // Two rows of cells and fifty triggers, one line each; the eleven triggers beyond the limit
    // are not saved.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2 + 50);
}

TEST_F(ZoneTest, ImpossibleSizesGiveAnEmptyZone) {
    // A negative side, 25 million cells, and a width that overflows an int when multiplied by the
    // height. In each case both sides end as 0, even where one alone, such as height 4, would do.
    for (const char* size : {"width=-3\nheight=4", "width=5000\nheight=5000", "width=2147483647\nheight=2"}) {
        writeZone("z", std::string("[general]\n") + size + "\n", "1,2,3,4,5,6,7,8,9");
        ::testing::internal::CaptureStderr();
        loadZone("z", 0, 0, 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("z.ini"), std::string::npos) << size;
        EXPECT_EQ(session.currentZone.width, 0);
        EXPECT_EQ(session.currentZone.height, 0);
        EXPECT_TRUE(session.currentZone.cells.empty());
    }
}

TEST_F(ZoneTest, MissingZoneFileGivesAnEmptyZoneAndNoHeroCell) {
    // Without a file there is no size and so no cell for the hero to stand on; -1,-1 says so.
    // Asking for a cell of such a zone still gives an answer, -1.
    loadZone("nowhere", 0, 0, 0);
    EXPECT_EQ(session.currentZone.width, 0);
    EXPECT_EQ(session.heroX, -1);
    EXPECT_EQ(session.heroY, -1);
    EXPECT_EQ(session.currentZone.cellAt(0, 0), -1);
}

TEST_F(ZoneTest, ZoneNamesCannotLeaveTheGameFolder) {
    // A real settings file above the game's folder: if the name were followed, the loads below
    // would find a 1 x 1 zone rather than an empty one.
    dir.write("game/zones/../../outside.ini", "[general]\nwidth=1\nheight=1\n");
    // Gives the save something to write, so that a missing file means the name was refused and not
    // that the zone was empty.
    session.currentZone.width = 1;
    session.currentZone.height = 1;
    session.currentZone.cells = {5};
    for (const char* name : {"../../outside", "../save/x", "/tmp/evil", "..", ""}) {
        saveZoneMap(name, WhichZone::Current);
        finishLaterWrites();  // the saved game commits what was saved
        loadOtherZoneMap(name);
        EXPECT_EQ(session.otherZone.width, 0) << name;
    }
    // Where "../../outside" would lead, starting from game/save.
    EXPECT_FALSE(std::filesystem::exists(dir.at("outside.map")));
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/x.map")));
    loadZone("../../outside", 0, 0, 0);
    EXPECT_EQ(session.currentZone.width, 0);
}

TEST_F(ZoneTest, AGameShippedWithoutASaveFolderGetsOneAtItsFirstChange) {
    // Removes the folder the fixture made, so the save has to create it before it can write.
    std::filesystem::remove_all(dir.at("game/save"));
    session.currentZone.width = 1;
    session.currentZone.height = 1;
    session.currentZone.cells = {5};
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "5,\n");
}

TEST_F(ZoneTest, AShippedLinkAtTheMapsPlaceIsReplacedNotWrittenThrough) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    const std::string outside = dir.write("outside.txt", "precious");
    std::filesystem::create_symlink(outside, dir.at("game/save/z.map"));
    // A second link, at a hidden name beside the map, so that a file written there first may not
    // reach the outside file either.
    std::filesystem::create_symlink(outside, dir.at("game/save/.z.map.new"));
    session.currentZone.width = 1;
    session.currentZone.height = 1;
    session.currentZone.cells = {5};
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    // The outside text is unchanged while the map reads "5,", so the link's place was taken by a
    // file of its own.
    EXPECT_EQ(readWholeFile(outside), "precious");
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "5,\n");
}

TEST_F(ZoneTest, ASecondSaveReplacesTheFirstWhole) {
    session.currentZone.width = 2;
    session.currentZone.height = 1;
    // The first text is longer than the second and has a trigger, so anything left over from it
    // would show after "1,2,".
    session.currentZone.cells = {10000, 20000};
    session.currentZone.triggers[0] = Trigger{1, 0, "1;2;3"};
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    session.currentZone.cells = {1, 2};
    // A default Trigger marks the slot as free, so the second text has no trigger line.
    session.currentZone.triggers[0] = Trigger{};
    saveZoneMap("z", WhichZone::Current);
    finishLaterWrites();  // the saved game commits what was saved
    EXPECT_EQ(readWholeFile(dir.at("game/save/z.map")), "1,2,\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.at("game/save"))) {
        EXPECT_EQ(entry.path().filename(), "z.map") << "no temporary file is left";
    }
}

// One faulty map, shipped or saved, with the message that has to name its file and line.
struct MapLineCase {
    const char* name;
    const char* map;       // zones/z.map; none: no map at all
    const char* savedMap;  // save/z.map; none: no saved map
    const char* line;      // the debug line expected
};

// Fifty-one triggers after the cells of a 1 x 1 zone: the last one, on line 52, is one too many.
std::string tooManyTriggers() {
    std::string map = "1,\n";
    // The same trigger each time: repeated ones are not merged, and each takes a slot.
    for (int i = 0; i < 51; ++i) map += "0,0,1\n";
    return map;
}

// Each mistake in a map is named by the map's file, relative to the game's folder, and its line.
TEST_F(ZoneTest, MistakesInAMapNameTheFileAndLine) {
    const std::string many = tooManyTriggers();
    const MapLineCase cases[] = {
        {"a cell that is no number", "1,2,3,\n4,x,6,\n", nullptr,
         "zones/z.map:2: error: cell 5 is not a number: it and the cells after it are empty"},
        {"too few cells", "1,2,3,\n4,\n\n\n", nullptr, "zones/z.map:2: error: only 4 of 6 cells: the rest are empty"},
        {"a trigger of another form", "1,2,3,\n4,5,6,\n1,1,2\noops\n", nullptr,
         "zones/z.map:4: error: a trigger that is not x,y,actions: it is skipped"},
        {"no map", nullptr, nullptr, "zones/z.map: error: missing or unreadable: the zone has no cells"},
        {"a broken saved map", "1,2,3,\n4,5,6,\n", "1,2,3,\n\n4,5,?\n",
         "save/z.map:3: error: cell 6 is not a number: it and the cells after it are empty"},
    };
    session.debugEnabled = 1;
    for (const MapLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both copies go before each case; a saved map left behind would be read in place of the
        // next shipped one.
        std::filesystem::remove(dir.at("game/zones/z.map"));
        std::filesystem::remove(dir.at("game/save/z.map"));
        dir.write("game/zones/z.ini", "[general]\nwidth=3\nheight=2\n");
        if (c.map) dir.write("game/zones/z.map", c.map);
        if (c.savedMap) dir.write("game/save/z.map", c.savedMap);
        testing::internal::CaptureStdout();
        loadZone("z", 0, 0, 0);
        const std::string log = testing::internal::GetCapturedStdout();
        // The newline ties the match to the end of the message.
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
    }
    writeZone("z", "[general]\nwidth=1\nheight=1\n", many);
    // The last case of the table left a saved map, which would be preferred to the one with too
    // many triggers.
    std::filesystem::remove(dir.at("game/save/z.map"));
    testing::internal::CaptureStdout();
    loadZone("z", 0, 0, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("zones/z.map:52: warning: more than 50 triggers: this one and the rest are ignored\n"),
              std::string::npos)
        << log;
}

}  // namespace

namespace {

// The map text of `zone` written the plain way: every cell through std::to_string.
std::string plainMapText(const Zone& zone) {
    // A slow and simple second way to build the text, against which formatMapText is checked. With
    // a side of zero or less the matching loop does not run, so a negative size needs no test of
    // its own.
    std::string out;
    for (int row = 0; row < zone.height; ++row) {
        for (int column = 0; column < zone.width; ++column) out += std::to_string(zone.cellAt(column, row)) + ",";
        out += "\n";
    }
    for (const Trigger& trigger : zone.triggers) {
        // Ends at the first free slot: the triggers in use are expected to stand together at the
        // front, and one after a gap would not be written.
        if (trigger.x == -1) break;
        out += std::to_string(trigger.x) + "," + std::to_string(trigger.y) + "," + trigger.actionList + "\n";
    }
    return out;
}

// A zone's size and cells. The list may be shorter than width times height, or not fit the size at
// all.
struct FormatCase {
    const char* name;
    int width, height;
    std::vector<int> cells;
};

// Names the case in test output.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class MapTextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MapTextFormat, IsWhatEveryCellWrittenInTurnGives) {
    const FormatCase& c = GetParam();
    Zone zone;
    zone.width = c.width;
    zone.height = c.height;
    zone.cells = c.cells;
    // A negative row is allowed, as only x -1 marks a free slot. The trigger also shows that
    // trigger lines are written for zones without cells.
    zone.triggers[0] = Trigger{3, -4, "1;2"};
    EXPECT_EQ(formatMapText(zone), plainMapText(zone));
}

// The sixteen numbers sit around each change of length, such as 9 and 10 or 999 and 1000, with the
// int limits, where INT_MIN has no positive counterpart. "RowsWithoutColumns" gives three empty
// lines before the trigger, "NegativeSize" the trigger alone. The names become part of the test
// names, so they may hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, MapTextFormat,
    ::testing::Values(FormatCase{"EveryLengthOfNumber", 4, 4, {0, 9, 10, 99, 100, 999, 1000, 12345, -1, -9, -10, -1000,
                                                               INT_MAX, INT_MIN, 7, 0}},
                      FormatCase{"CellsNotAllLoaded", 3, 3, {1, 2, 3, 4}},
                      FormatCase{"NoCells", 0, 0, {}},
                      FormatCase{"RowsWithoutColumns", 0, 3, {}},
                      FormatCase{"NegativeSize", -2, -3, {1, 2}},
                      FormatCase{"OneCell", 1, 1, {42}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A zone's load reaches the audio and the camera only through its hooks, in
// the order of a load: the old zone's sounds go, the new music starts, each
// object's ambient sound is registered in cell order, they all start, and the
// camera is placed last, on the new zone.
TEST_F(ZoneTest, ALoadCallsItsHooksInTheOrderOfALoad) {
    // Object 7 is the one with a sound and lies at 1,0 and 0,1, so it is registered twice, the
    // upper row first.
    session.objects[7].ambientSound = "brook.ogg";
    session.objects[7].ambientVolume = 40;
    writeZone("forest", kForestIni, "1,7,1,\n7,1,1,\n");
    std::vector<std::string> calls;
    WorldHooks& hooks = worldHooks();
    hooks.freeZoneSounds = [&] { calls.push_back("free"); };
    hooks.startZoneMusic = [&] { calls.push_back("music"); };
    hooks.addAmbientSound = [&](const std::string& name, int column, int row, int volume) {
        calls.push_back(name + " " + std::to_string(column) + "," + std::to_string(row) + " " + std::to_string(volume));
    };
    hooks.startAmbientObjects = [&] { calls.push_back("ambient"); };
    // Records the zone's name at the moment of the call, which shows that the new zone is already
    // in place when the camera is set.
    hooks.placeCamera = [&] { calls.push_back("camera " + session.currentZone.name); };
    loadZone("forest", 0, 0, 0);
    // The hooks are shared by the whole program and refer to the local list `calls`; left in
    // place, a load in a later test would write to a list that no longer exists.
    worldHooks() = defaultWorldHooks();
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "music", "brook.ogg 1,0 40", "brook.ogg 0,1 40", "ambient",
                                               "camera forest"}));
}

}  // namespace
