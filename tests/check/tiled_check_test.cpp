// The check of a zone drawn in Tiled: the clean game with its hall drawn in
// Tiled gives no finding, and each single mistake in the map, its tileset or
// the zone's settings gives its finding with file, line and severity.
#include <gtest/gtest.h>

#include <string>

#include "checked_game.h"
#include "path_rules.h"
#include "text.h"

namespace {

// The hall of the clean game drawn in Tiled: tile 0 is the floor, tile 1 the
// wall, the one tile of the inline tileset the well; the trigger's cell can be
// stepped onto again after the hero lands on it.
const std::string kHallMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.8\" orientation=\"orthogonal\" width=\"3\" height=\"3\" tilewidth=\"16\" tileheight=\"16\" "
    "infinite=\"0\">\n"
    " <tileset firstgid=\"1\" source=\"hall.tsx\"/><tileset firstgid=\"3\" name=\"well\" tilewidth=\"16\" "
    "tileheight=\"16\" tilecount=\"1\" columns=\"1\"><image source=\"../images/tiles.png\" width=\"16\" "
    "height=\"16\"/><tile id=\"0\"><properties><property name=\"object\" type=\"int\" value=\"4\"/></properties>"
    "</tile></tileset>\n"
    " <layer id=\"1\" name=\"objects\" width=\"3\" height=\"3\">\n"
    "  <data encoding=\"csv\">\n"
    "2,3,2,\n"
    "2,1,1,\n"
    "2,2,2\n"
    "</data>\n"
    " </layer>\n"
    " <objectgroup id=\"2\" name=\"triggers\">\n"
    "  <object id=\"1\" type=\"trigger\" x=\"16\" y=\"16\" width=\"16\" height=\"16\">\n"
    "   <properties>\n"
    "    <property name=\"actions\" value=\"2\"/>\n"
    "   </properties>\n"
    "  </object>\n"
    " </objectgroup>\n"
    "</map>\n";

const std::string kHallTileset =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset version=\"1.8\" name=\"hall\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"2\">\n"
    " <image source=\"../images/tiles.png\" width=\"32\" height=\"16\"/>\n"
    " <tile id=\"0\"><properties><property name=\"object\" type=\"int\" value=\"1\"/></properties></tile>\n"
    " <tile id=\"1\"><properties><property name=\"object\" type=\"int\" value=\"2\"/></properties></tile>\n"
    "</tileset>\n";

// The clean game with its hall in Tiled, `file` changed from `from` to `to`.
std::map<std::string, std::string> tiledGame(const std::string& file = "", const std::string& from = "",
                                             const std::string& to = "") {
    // These entries are laid over the clean game by CheckedGame, so a file not listed here, such
    // as zones/hall.ini, stays as the clean game has it.
    std::map<std::string, std::string> files = {{"zones/hall.map", ""}, {"zones/hall.tmx", kHallMap},
                                                {"zones/hall.tsx", kHallTileset}};
    // With no file named, the Tiled hall is returned unchanged, which is what the tests without a
    // mistake start from.
    if (!file.empty()) {
        // A file that the Tiled hall replaces is changed from its Tiled text, any other from its
        // clean text. The count comes first because files[file] on an absent name would add an
        // empty entry. The copy keeps the old text for the comparison after files[file] is
        // overwritten.
        const std::string original = files.count(file) ? files[file] : cleanGame()[file];
        files[file] = replaced(original, from, to);
        // A change that alters nothing, for instance because the text of the clean game has moved
        // on and `from` no longer occurs, fails here with the text it looked for, instead of only
        // as a puzzling absent finding later.
        EXPECT_NE(files[file], original) << from;
    }
    return files;
}

// One row is one text change and the one finding it must give. The change goes through tiledGame()
// and the rest to expectFinding(), so a new mistake needs only a new row.
struct TiledMistake {
    const char* name;
    const char* file;
    const char* from;
    // Worked values: FlippedTile writes 2147483649, which is 2^31 + 1, tile 1 with Tiled's
    // horizontal flip bit set. ShortLayer leaves 3 + 3 + 1 = 7 tiles of 9. TriggerOutside puts x
    // at 160, which is column 160 / 16 = 10 in a map 3 cells wide.
    const char* to;
    const char* where;     // "FILE:LINE" or "FILE"
    const char* severity;  // "error" or "warning"
    const char* words;
    // The counts take in findings that follow from the same mistake, so they can be higher than
    // the one finding that `words` describes: MissingTileset expects two errors and a warning.
    int errors;
    int warnings;
};

// A mistake that leaves cell 1,1 empty also makes the clean game's teleport onto it land on no object.
const TiledMistake kMistakes[] = {
    {"UnknownObject", "zones/hall.tsx", "value=\"2\"", "value=\"9\"", "zones/hall.tmx:6", "error",
     "stands for object 9, which objects.xml does not define", 1, 0},
    {"ObjectPropertyNoNumber", "zones/hall.tsx", "value=\"2\"", "value=\"wall\"", "zones/hall.tsx:5", "error",
     "property object wall is not an object id", 1, 1},
    {"FlippedTile", "zones/hall.tmx", "2,1,1", "2,2147483649,1", "zones/hall.tmx:7", "error",
     "cell 1,1 is flipped or rotated", 1, 1},
    {"BigTiles", "zones/hall.tmx", "tilewidth=\"16\"", "tilewidth=\"32\"", "zones/hall.tmx:2", "error",
     "only 16 x 16 tiles", 2, 0},
    {"Isometric", "zones/hall.tmx", "orthogonal", "isometric", "zones/hall.tmx:2", "error", "only orthogonal", 2, 0},
    {"UnknownEncoding", "zones/hall.tmx", "encoding=\"csv\"", "encoding=\"xml\"", "zones/hall.tmx:5", "error",
     "unknown encoding xml", 1, 1},
    {"MissingTileset", "zones/hall.tmx", "hall.tsx", "hal.tsx", "zones/hall.tmx:3", "error",
     "zones/hal.tsx is missing", 2, 1},
    {"TilesetOutside", "zones/hall.tmx", "hall.tsx", "../../hall.tsx", "zones/hall.tmx:3", "error",
     "outside the game's folder", 2, 1},
    {"ShortLayer", "zones/hall.tmx", "2,2,2\n</data>", "2\n</data>", "zones/hall.tmx:8", "error",
     "only 7 of the layer's 9 tiles", 1, 0},
    {"TriggerOutside", "zones/hall.tmx", "x=\"16\" y=\"16\"", "x=\"160\" y=\"16\"", "zones/hall.tmx:12", "error",
     "outside the map", 1, 0},
    {"TriggerWithoutActions", "zones/hall.tmx", "name=\"actions\"", "name=\"action\"", "zones/hall.tmx:12", "error",
     "without an actions property", 1, 0},
    {"TriggerUnknownAction", "zones/hall.tmx", "value=\"2\"", "value=\"7\"", "zones/hall.tmx:12", "error",
     "names action 7", 1, 0},
    {"MapBesideTheTiledMap", "zones/hall.map", "", "2,4,2,\n2,1,2,\n2,2,2,\n", "zones/hall.tmx", "warning",
     "zones/hall.map beside it is the zone's map", 0, 1},
    {"SettingsOfAnotherSize", "zones/hall.ini", "width = 3", "width = 4", "zones/hall.ini:2", "warning",
     "width 4 is ignored: zones/hall.tmx gives the zone's size, 3 x 3 cells", 0, 1},
    {"SettingsOfANegativeSize", "zones/hall.ini", "width = 3", "width = -4", "zones/hall.ini:2", "warning",
     "width -4 is ignored: zones/hall.tmx gives the zone's size, 3 x 3 cells", 0, 1},
    {"SettingsOfNoSize", "zones/hall.ini", "height = 3", "height = 0", "zones/hall.ini:3", "warning",
     "height 0 is ignored: zones/hall.tmx gives the zone's size", 0, 1},
    {"SettingsOfASizeInWords", "zones/hall.ini", "width = 3", "width = wide", "zones/hall.ini:2", "warning",
     "width \"wide\" is ignored: zones/hall.tmx gives the zone's size", 0, 1},
    {"StartOutside", "zones/hall.tmx", " <tileset",
     " <properties>\n  <property name=\"hero_y\" type=\"int\" value=\"7\"/>\n </properties>\n <tileset",
     "zones/hall.tmx:4", "warning", "the start row 7 lies outside the map", 0, 1},
    {"StartOfTheSettingsOutside", "zones/hall.ini", "height = 3", "height = 3\nhero_x = 5", "zones/hall.ini:4",
     "warning", "the start column 5 lies outside the map", 0, 1},
};

// The baseline for the table of mistakes: a finding here would also upset the counts of its rows,
// so look at this test first when many fail together.
TEST(TiledCheck, TheCleanGameDrawnInTiledHasNoFinding) {
    const CheckedGame game(tiledGame());
    expectClean(game);
}

// The silent side of the SettingsOf... rows: a size in the settings is reported only when it
// differs from the map's 3 x 3. Either side may be left out, and their order does not matter.
TEST(TiledCheck, SettingsWithoutASizeOrWithTheMapsSizeGiveNoFinding) {
    for (const char* settings : {"[general]\n", "[general]\nwidth = 3\n", "[general]\nheight = 3\nwidth = 3\n"}) {
        SCOPED_TRACE(settings);
        std::map<std::string, std::string> files = tiledGame();
        // Replaces the whole settings file, so nothing but the lines listed above is left in it.
        files["zones/hall.ini"] = settings;
        const CheckedGame game(files);
        expectClean(game);
    }
}

// Tileset files that no map names, each alone in the clean game drawn in Tiled
// (nullptr: only in the clean game, which draws no zone in Tiled).
struct UnusedTileset {
    const char* file;
    // False adds the file to the clean game without the Tiled map. That is how zones/hall.tsx,
    // which the Tiled hall names, comes to be unused.
    bool tiledGame;
};

// The three cases show that the search reaches folders outside zones/, takes the extension in
// capitals too, and also works when no zone is drawn in Tiled.
TEST(TiledCheck, ATilesetFileNoMapNamesIsAWarning) {
    for (const UnusedTileset& spare : {UnusedTileset{"zones/spare.tsx", true}, UnusedTileset{"art/old/spare.TSX", true},
                                       UnusedTileset{"zones/hall.tsx", false}}) {
        SCOPED_TRACE(spare.file);
        // The empty map leaves the clean game as it is. Its type is spelled out because a bare {}
        // cannot be an operand of the conditional operator.
        std::map<std::string, std::string> files = spare.tiledGame ? tiledGame() : std::map<std::string, std::string>{};
        files[spare.file] = kHallTileset;
        const CheckedGame game(files);
        expectFinding(game, spare.file, "warning", "no map in zones/ names this tileset: the player never reads it",
                      0, 1);
    }
}

// The wrong case must give its own error and not a second finding that calls the same file unused.
TEST(TiledCheck, ATilesetNamedInAnotherCaseIsNoUnusedTileset) {
    if (kWindowsPaths) GTEST_SKIP() << "Windows finds the file whatever the case of its name";
    const CheckedGame game(tiledGame("zones/hall.tmx", "hall.tsx", "Hall.tsx"));
    int status = -1;
    const std::string report = game.check(status);
    // Searches the report directly, since two things are asked of it: one line present and another
    // absent. Other findings are not counted.
    EXPECT_NE(report.find("zones/hall.tmx:3: error: a tileset file is named zones/Hall.tsx in the game; the file is "
                          "zones/hall.tsx"),
              std::string::npos)
        << report;
    // This is a piece of the warning expected in ATilesetFileNoMapNamesIsAWarning. If that wording
    // changes, change it here too, or this check passes without testing anything.
    EXPECT_EQ(report.find("names this tileset"), std::string::npos) << report;
}

TEST(TiledCheck, AWalkableObjectOnlyTheFloorLayerUsesIsAWarning) {
    std::map<std::string, std::string> files = tiledGame();
    // The new tileset takes firstgid 4, the next free number after the well's single tile at 3.
    // The nine 4s of the floor layer therefore all stand for object 6, which the objects layer
    // never uses.
    files["zones/hall.tmx"] =
        replaced(kHallMap, " <layer id=\"1\"",
                 " <tileset firstgid=\"4\" name=\"grass\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" "
                 "columns=\"1\"><image source=\"../images/tiles.png\" width=\"16\" height=\"16\"/><tile id=\"0\">"
                 "<properties><property name=\"object\" type=\"int\" value=\"6\"/></properties></tile></tileset>\n"
                 " <layer id=\"3\" name=\"floor\" width=\"3\" height=\"3\"><data encoding=\"csv\">4,4,4,4,4,4,4,4,4"
                 "</data></layer>\n <layer id=\"1\"");
    files["objects.xml"] = replaced(cleanGame()["objects.xml"], "</objects>",
                                    "\t<object id=\"6\"><name>Grass</name><walkable/><image x=\"0\" y=\"0\">"
                                    "tiles.png</image></object>\n</objects>");
    const CheckedGame game(files);
    expectFinding(game, "objects.xml:8", "warning",
                  "object 6 is used only as a floor (zones/hall.tmx): its <walkable/> is never used", 0, 1);
}

// Each row gets a freshly built game, so mistakes never add up, and the trace names the row that
// failed.
TEST(TiledCheck, EachMistakeIsFoundWithItsFileLineAndSeverity) {
    for (const TiledMistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.name);
        const CheckedGame game(tiledGame(mistake.file, mistake.from, mistake.to));
        expectFinding(game, mistake.where, mistake.severity, mistake.words, mistake.errors, mistake.warnings);
    }
}

}  // namespace
