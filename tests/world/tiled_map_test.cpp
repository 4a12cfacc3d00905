// Reading a map drawn in Tiled: tilesets inline and in files, the object rule,
// layers, the floor, triggers, the hero's start, and what is refused, with the
// file and line of each problem.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tiled_map.h"

namespace {

// A map element of 3 x 2 cells (attributes replaced by `attributes` when given) around `body`.
std::string mapText(const std::string& body,
                    const std::string& attributes = "orientation=\"orthogonal\" width=\"3\" height=\"2\" "
                                                    "tilewidth=\"16\" tileheight=\"16\" infinite=\"0\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map " + attributes + ">\n" + body + "</map>\n";
}

// A tile layer named `name` of 3 x 2 tiles in CSV.
std::string csvLayer(const std::string& name, const std::string& csv) {
    return " <layer name=\"" + name + "\" width=\"3\" height=\"2\">\n  <data encoding=\"csv\">\n" + csv +
           "\n</data>\n </layer>\n";
}

// An inline tileset of 10 tiles from gid 1 whose tile 1 stands for object 42.
const std::string kTileset =
    " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"10\" columns=\"5\">\n"
    "  <tile id=\"1\"><properties><property name=\"object\" type=\"int\" value=\"42\"/></properties></tile>\n"
    " </tileset>\n";

// A trigger object at pixels x, y of size w x h (a point when `point`), with `extra` inside.
std::string triggerObject(const std::string& place, const std::string& actions, const std::string& extra = "") {
    // Empty `actions` leaves the property out altogether instead of writing an empty one, which is
    // how the case without an actions property is made.
    const std::string properties =
        actions.empty() ? "" : "<properties><property name=\"actions\" value=\"" + actions + "\"/></properties>";
    // The object takes a single line as long as its arguments hold no line break, so triggers in
    // one layer sit on consecutive lines.
    return "  <object type=\"trigger\" " + place + ">" + properties + extra + "</object>\n";
}

// An object layer holding `objects`.
std::string objectLayer(const std::string& objects) {
    return " <objectgroup name=\"triggers\">\n" + objects + " </objectgroup>\n";
}

// Reads `text` as zones/z.tmx, tileset files from `files`.
struct Reading {
    // Empty when the map is refused as a whole; a problem in a part of it can leave the zone in
    // place.
    std::optional<TiledZone> zone;
    TiledProblems problems;
};
// Without `files`, any tileset file asked for is missing.
Reading readMap(const std::string& text, const std::map<std::string, std::string>& files = {}) {
    Reading reading;
    // The reader stands in for the game's folder. It is asked with the resolved name, so a source
    // "a.tsx" in the map must be listed as "zones/a.tsx". The map is held by reference, which
    // suffices because the reader is used within this call.
    const TilesetFileReader reader = [&files](const std::string& name, std::string& bytes) {
        const auto found = files.find(name);
        // False is how the reader tells that a file is missing, and the case "missing tileset
        // file" rests on it.
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    };
    // The map's own path is both the start for relative tileset sources and the file named in its
    // problems.
    reading.zone = readTiledMap(text, "zones/z.tmx", reader, reading.problems);
    return reading;
}

TEST(TiledMap, GivesCellsByTheObjectRuleAndTheTilesProperty) {
    const Reading r = readMap(mapText(kTileset + csvLayer("objects", "1,2,0,\n3,10,4")));
    ASSERT_TRUE(r.zone);
    EXPECT_TRUE(r.problems.all().empty());
    EXPECT_EQ(r.zone->width, 3);
    EXPECT_EQ(r.zone->height, 2);
    // A tile with an object property gives that number, otherwise the object is the gid less 1,
    // and gid 0 gives -1 for an empty cell. So gid 2, which is tile 1 of the set, gives 42, and
    // gid 10 gives 9.
    EXPECT_EQ(r.zone->cells, (std::vector<int>{0, 42, -1, 2, 9, 3}));
    EXPECT_TRUE(r.zone->floor.empty());
    EXPECT_EQ(r.zone->objectUses.at(42).column, 1);
    EXPECT_EQ(r.zone->objectUses.at(2).line, 9);
}

TEST(TiledMap, ReadsTilesetFilesBesideTheMapOrElsewhereInTheGame) {
    // The same file serves both tilesets. Its property belongs to tile 0, so it applies to gid 1
    // in the first set and to gid 5 in the second.
    const std::string tsx = "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\">\n"
                            "<tile id=\"0\"><properties><property name=\"object\" value=\"5\"/></properties></tile>\n"
                            "</tileset>\n";
    // The first source is beside the map in zones, the second goes up one folder and into
    // tilesets. The second set starts at gid 5, right after the four tiles of the first.
    const std::string body = " <tileset firstgid=\"1\" source=\"a.tsx\"/>\n"
                             " <tileset firstgid=\"5\" source=\"../tilesets/b.tsx\"/>\n" +
                             csvLayer("objects", "1,2,5,\n6,0,0");
    const Reading r = readMap(mapText(body), {{"zones/a.tsx", tsx}, {"tilesets/b.tsx", tsx}});
    ASSERT_TRUE(r.zone);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.problems.all().empty()) << r.problems.all().front().message;
    // Without a property the object follows the gid in the whole map, not the tile's number in its
    // own set: gid 6 is tile 1 of the second set, yet gives 5.
    EXPECT_EQ(r.zone->cells, (std::vector<int>{5, 1, 5, 5, -1, -1}));
}

TEST(TiledMap, UpperLayersCoverLowerOnesAndTheFloorLayerIsApart) {
    // The upper layer lies inside a group, so layers must be found there too. The floor layer
    // comes last in the file, where an ordinary layer would cover the others.
    const std::string body = kTileset + csvLayer("ground", "1,1,1,\n1,1,1") +
                             " <group name=\"things\">\n" + csvLayer("top", "0,3,0,\n0,0,4") + " </group>\n" +
                             csvLayer("floor", "5,0,5,\n5,5,5");
    const Reading r = readMap(mapText(body));
    ASSERT_TRUE(r.zone);
    // Gid 0 in the upper layer lets the lower tile through, so only gids 3 and 4 replace the
    // ground, as objects 2 and 3.
    EXPECT_EQ(r.zone->cells, (std::vector<int>{0, 2, 0, 0, 0, 3}));
    // The floor follows the same rule of gid less 1, with -1 where its layer has no tile.
    EXPECT_EQ(r.zone->floor, (std::vector<int>{4, -1, 4, 4, 4, 4}));
}

TEST(TiledMap, TriggersCoverTheCellsOfTheirRectanglesAndPoints) {
    // Four objects: a rectangle of 2 x 2 cells, a point between cell borders, one marked by class
    // instead of type with its actions as the property's text, and a door, which is passed over
    // without a problem.
    const std::string triggers =
        triggerObject("x=\"16\" y=\"0\" width=\"32\" height=\"32\"", "5;6") +
        triggerObject("x=\"8.5\" y=\"20\"", "9", "<point/>") +
        "  <object class=\"trigger\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">"
        "<properties><property name=\"actions\">\n  7\n</property></properties></object>\n" +
        "  <object type=\"door\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n";
    const Reading r = readMap(mapText(kTileset + csvLayer("o", "1,1,1,\n1,1,1") + objectLayer(triggers)));
    ASSERT_TRUE(r.zone);
    EXPECT_TRUE(r.problems.all().empty()) << r.problems.all().front().message;
    std::vector<std::string> got;
    for (const TiledTrigger& t : r.zone->triggers) {
        got.push_back(std::to_string(t.trigger.x) + "," + std::to_string(t.trigger.y) + "," + t.trigger.actionList);
    }
    // Triggers come in the order of the objects, and a rectangle's cells row by row. The point at
    // 8.5, 20 falls in column 0 and row 1, as 20 / 16 is 1.25. The blanks around 7 are dropped.
    EXPECT_EQ(got, (std::vector<std::string>{"1,0,5;6", "2,0,5;6", "1,1,5;6", "2,1,5;6", "0,1,9", "0,0,7"}));
}

TEST(TiledMap, KeepsTheTriggerSlotsAndTellsOfTheRest) {
    std::string body = "<map orientation=\"orthogonal\" width=\"20\" height=\"20\" tilewidth=\"16\" "
                       "tileheight=\"16\">\n";
    // The rectangle of 160 x 80 pixels covers 10 x 5 cells and takes all 50 slots, so the point
    // after it is the first trigger without one.
    body += objectLayer(triggerObject("x=\"0\" y=\"0\" width=\"160\" height=\"80\"", "3") +
                        triggerObject("x=\"0\" y=\"200\"", "4"));
    const Reading r = readMap(body + "</map>\n");
    ASSERT_TRUE(r.zone);
    EXPECT_EQ(r.zone->triggers.size(), static_cast<std::size_t>(kTriggerSlots));
    ASSERT_EQ(r.problems.all().size(), 1u);
    // Running out of slots is a warning: the triggers already placed stay, and the line told is
    // that of the object that found no slot.
    EXPECT_FALSE(r.problems.all()[0].error);
    EXPECT_NE(r.problems.all()[0].message.find("more than 50"), std::string::npos);
    EXPECT_EQ(r.problems.all()[0].line, 4);
}

TEST(TiledMap, GivesTheHerosStartFromItsProperties) {
    const std::string props = " <properties>\n  <property name=\"hero_x\" type=\"int\" value=\"2\"/>\n"
                              "  <property name=\"hero_dir\" value=\"3\"/>\n"
                              "  <property name=\"hero_y\" value=\"up\"/>\n </properties>\n";
    const Reading r = readMap(mapText(props));
    ASSERT_TRUE(r.zone);
    ASSERT_TRUE(r.zone->heroX);
    EXPECT_EQ(r.zone->heroX->value, 2);
    EXPECT_EQ(r.zone->heroX->line, 4);
    EXPECT_EQ(r.zone->heroDir->value, 3);
    // A value that is no number leaves just this one unset; the column and direction are still
    // given.
    EXPECT_FALSE(r.zone->heroY);
    // The map has no layers at all, so this count also shows that their absence is not told as a
    // problem.
    ASSERT_EQ(r.problems.all().size(), 1u);
    EXPECT_EQ(r.problems.all()[0].line, 6);
}

// A map with one problem: where it is told and whether the map is still used.
struct ProblemCase {
    const char* name;
    std::string text;
    // Keyed by the path from the game's folder, so the source "t.tsx" is found under
    // "zones/t.tsx".
    std::map<std::string, std::string> files;
    // A fault inside a tileset file names that file, while a missing or refused one is told at the
    // tileset element in the map.
    std::string file;     // the file the problem names
    int line;             // and its line
    // Warnings are for what can still be used in part or in another shape. A trigger from x -8 to
    // 8 is partly outside and gets one, but a point at x 48 is past the last column, as 3 x 16 is
    // 48, and is an error.
    bool error;           // an error (else a warning)
    const char* words;    // words of its message
    // False only where the document is no readable map or its frame is not supported: orientation,
    // tile size, infinite or cell count. Other errors, even a layer that can't be decoded, leave
    // the map in use.
    bool mapUsed;         // the map still gives the zone
};

class TiledProblemsTable : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(TiledProblemsTable, NamesTheFileAndLine) {
    const ProblemCase& c = GetParam();
    const Reading r = readMap(c.text, c.files);
    EXPECT_EQ(r.zone.has_value(), c.mapUsed) << c.name;
    // Stops the test here, since front() below needs at least one problem.
    ASSERT_FALSE(r.problems.all().empty()) << c.name;
    // Only the first problem is compared, so a case whose fault leads to further ones must have
    // the expected one told first.
    const TiledProblem& p = r.problems.all().front();
    EXPECT_EQ(p.file, c.file) << c.name;
    EXPECT_EQ(p.line, c.line) << c.name << ": " << p.message;
    EXPECT_EQ(p.error, c.error) << c.name;
    // Looks for a part of the message, so the rest of its wording can change without breaking the
    // table.
    EXPECT_NE(p.message.find(c.words), std::string::npos) << c.name << ": " << p.message;
}

// A supported frame without the infinite attribute, so that a case can add its own; giving the
// attribute twice would not be well-formed XML.
const std::string kFrame = "orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"";

INSTANTIATE_TEST_SUITE_P(
    Table, TiledProblemsTable,
    ::testing::Values(
        ProblemCase{"not xml", "<map", {}, "zones/z.tmx", 1, true, "not well-formed", false},
        ProblemCase{"not a map", "<tileset/>", {}, "zones/z.tmx", 1, true, "not a map", false},
        ProblemCase{"isometric", mapText("", "orientation=\"isometric\" width=\"3\" height=\"2\" tilewidth=\"16\" "
                                             "tileheight=\"16\""),
                    {}, "zones/z.tmx", 2, true, "only orthogonal", false},
        ProblemCase{"32-pixel tiles", mapText("", "width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"32\""), {},
                    "zones/z.tmx", 2, true, "only 16 x 16", false},
        ProblemCase{"infinite", mapText("", kFrame + " infinite=\"1\""), {}, "zones/z.tmx", 2, true, "infinite",
                    false},
        ProblemCase{"no size", mapText("", "tilewidth=\"16\" tileheight=\"16\""), {}, "zones/z.tmx", 2, true,
                    "1 to 16000000 cells", false},
        ProblemCase{"huge", mapText("", "width=\"100000\" height=\"100000\" tilewidth=\"16\" tileheight=\"16\""), {},
                    "zones/z.tmx", 2, true, "100000 x 100000", false},
        ProblemCase{"flipped", mapText(kTileset + csvLayer("o", "1,1,1,\n1,2147483650,1")), {}, "zones/z.tmx", 9,
                    true, "cell 1,1 is flipped or rotated", true},
        ProblemCase{"rotated hexagon bit", mapText(kTileset + csvLayer("o", "268435457,1,1,\n1,1,1")), {},
                    "zones/z.tmx", 8, true, "flipped or rotated", true},
        ProblemCase{"gid of no tileset", mapText(kTileset + csvLayer("o", "1,11,1,\n1,1,1")), {}, "zones/z.tmx", 8,
                    true, "tile 11 at cell 1,0 belongs to no tileset", true},
        ProblemCase{"no tileset at all", mapText(csvLayer("o", "1,0,0,\n0,0,0")), {}, "zones/z.tmx", 5, true,
                    "belongs to no tileset", true},
        ProblemCase{"short layer", mapText(kTileset + csvLayer("o", "1,1,1,\n1")), {}, "zones/z.tmx", 9, true,
                    "only 4 of the layer's 6 tiles", true},
        ProblemCase{"bad base64", mapText(kTileset + " <layer name=\"o\" width=\"3\" height=\"2\">\n"
                                                     "  <data encoding=\"base64\">**</data>\n </layer>\n"),
                    {}, "zones/z.tmx", 7, true, "not base64", true},
        ProblemCase{"unknown encoding", mapText(" <layer name=\"o\">\n  <data encoding=\"hex\">00</data>\n </layer>\n"),
                    {}, "zones/z.tmx", 4, true, "unknown encoding hex", true},
        ProblemCase{"layer of another size",
                    mapText(" <layer name=\"o\" width=\"4\" height=\"2\">\n  <data encoding=\"csv\">0</data>\n"
                            " </layer>\n"),
                    {}, "zones/z.tmx", 3, true, "not the size of the map", true},
        ProblemCase{"layer without data", mapText(" <layer name=\"o\"/>\n"), {}, "zones/z.tmx", 3, true, "no data",
                    true},
        ProblemCase{"missing tileset file", mapText(" <tileset firstgid=\"1\" source=\"gone.tsx\"/>\n"), {},
                    "zones/z.tmx", 3, true, "zones/gone.tsx is missing", true},
        ProblemCase{"tileset file outside", mapText(" <tileset firstgid=\"1\" source=\"../../etc/t.tsx\"/>\n"), {},
                    "zones/z.tmx", 3, true, "outside the game's folder", true},
        ProblemCase{"absolute tileset file", mapText(" <tileset firstgid=\"1\" source=\"/etc/t.tsx\"/>\n"), {},
                    "zones/z.tmx", 3, true, "outside the game's folder", true},
        ProblemCase{"tileset file not xml", mapText(" <tileset firstgid=\"1\" source=\"t.tsx\"/>\n"),
                    {{"zones/t.tsx", "\n<tileset"}}, "zones/t.tsx", 2, true, "not well-formed", true},
        ProblemCase{"tileset file not a tileset", mapText(" <tileset firstgid=\"1\" source=\"t.tsx\"/>\n"),
                    {{"zones/t.tsx", "<map/>"}}, "zones/t.tsx", 1, true, "not a tileset", true},
        ProblemCase{"object property not a number",
                    mapText(" <tileset firstgid=\"1\" source=\"t.tsx\"/>\n"),
                    {{"zones/t.tsx", "<tileset tilewidth=\"16\" tileheight=\"16\">\n<tile id=\"3\"><properties>\n"
                                     "<property name=\"object\" value=\"door\"/></properties></tile></tileset>"}},
                    "zones/t.tsx", 3, true, "tile 3: property object door is not an object id", true},
        ProblemCase{"tileset of 32-pixel tiles",
                    mapText(" <tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"16\"/>\n"), {}, "zones/z.tmx", 3,
                    false, "tilewidth is 32", true},
        ProblemCase{"tileset without firstgid", mapText(" <tileset tilewidth=\"16\" tileheight=\"16\"/>\n"), {},
                    "zones/z.tmx", 3, true, "without a valid firstgid", true},
        ProblemCase{"two tilesets at one gid", mapText(kTileset + kTileset), {}, "zones/z.tmx", 6, true,
                    "two tilesets begin at gid 1", true},
        ProblemCase{"trigger outside", mapText(objectLayer(triggerObject("x=\"48\" y=\"0\"", "5"))), {},
                    "zones/z.tmx", 4, true, "outside the map", true},
        ProblemCase{"trigger partly outside",
                    mapText(objectLayer(triggerObject("x=\"-8\" y=\"0\" width=\"16\" height=\"16\"", "5"))), {},
                    "zones/z.tmx", 4, false, "partly outside", true},
        ProblemCase{"trigger without actions", mapText(objectLayer(triggerObject("x=\"0\" y=\"0\"", ""))), {},
                    "zones/z.tmx", 4, true, "without an actions property", true},
        ProblemCase{"actions with a blank", mapText(objectLayer(triggerObject("x=\"0\" y=\"0\"", "5; 6"))), {},
                    "zones/z.tmx", 4, true, "hold a blank", true},
        ProblemCase{"trigger ellipse", mapText(objectLayer(triggerObject("x=\"0\" y=\"0\"", "5", "<ellipse/>"))),
                    {}, "zones/z.tmx", 4, false, "drawn as ellipse", true},
        ProblemCase{"trigger tile", mapText(objectLayer(triggerObject("gid=\"1\" x=\"0\" y=\"16\"", "5"))), {},
                    "zones/z.tmx", 4, false, "drawn as a tile", true},
        ProblemCase{"trigger rotated", mapText(objectLayer(triggerObject("x=\"0\" y=\"0\" rotation=\"90\"", "5"))),
                    {}, "zones/z.tmx", 4, false, "rotated", true},
        ProblemCase{"trigger place not a number", mapText(objectLayer(triggerObject("x=\"left\" y=\"0\"", "5"))),
                    {}, "zones/z.tmx", 4, true, "not a number", true}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) {
        std::string name = info.param.name;
        // Turns "32-pixel tiles" into 32_pixel_tiles, since test names can't hold blanks or
        // hyphens. Two rows that end up alike would clash.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(TiledMap, ResolvesTilesetSourcesInsideTheGameOnly) {
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "t.tsx"), "zones/t.tsx");
    // The step into sets is undone by the .. after it, so the result is the plain path, the same
    // as for "t.tsx".
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "./sets/../t.tsx"), "zones/t.tsx");
    // One step up from zones reaches the game's folder itself, which is still allowed.
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "../t.tsx"), "t.tsx");
    // A second step up would leave the game's folder, so there is no path to give.
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "../../t.tsx"), std::nullopt);
    // A drive letter makes the path absolute, and a backslash is refused even within a plain
    // relative name.
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "C:/t.tsx"), std::nullopt);
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", "a\\t.tsx"), std::nullopt);
    // An empty source gives no path, rather than the map's folder.
    EXPECT_EQ(resolveTilesetSource("zones/z.tmx", ""), std::nullopt);
}

}  // namespace
