// A catalogue of single author mistakes, one a row: each is made in the clean
// little game (a file edited or renamed), and the check must report it with the
// right file, line and severity, and little else. Rows without an expected place
// are look-alikes of mistakes that are fine and must stay without a finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_game.h"
#include "path_rules.h"

namespace {

// One change to a file of the clean game.
struct Edit {
    // A path from the game's folder, with forward slashes, such as zones/room.ini. For a text edit
    // it is the key into the map that cleanGame() gives, so it must be spelt as there: operator[]
    // would add an unknown key as an empty file. For a rename it is the file's old name, which
    // game.file() turns into a place on disk.
    std::string file;
    // It has to match the clean file to the letter, tabs and newlines included. Where the same
    // text occurs more than once, a row takes in a neighbour to pin the place: "2,2,2,2," is both
    // the first and the third row of room.map, so MapExtraRow asks for "2,2,2,2,\n1,1,2", which is
    // the third row with the trigger line below it.
    std::string from;  // the text replaced; "" with `rename`: the file is renamed to `to`
    std::string to;
    // Text edits are written in braces and leave this out, so it stays false; the helper renamed()
    // sets it. The two kinds are applied at different times: text edits in memory before the game
    // is made, renames on disk afterwards.
    bool rename = false;
};

// One mistake, and the finding it must give.
struct Mistake {
    // Shown by SCOPED_TRACE with each failure of the row. All rows run inside one test, so this
    // name is what tells which of them failed.
    const char* name;
    // Applied in the order given, and a later edit of the same file works on the text the earlier
    // one left. One mistake may need several edits, even in different files:
    // InventoryItemWithoutName takes the name from object 4 in objects.xml and adds that object to
    // the inventory in actions.xml.
    std::vector<Edit> edits;
    // Compared in full, so "zones/hall.ini" matches only a finding without a line number, not one
    // at "zones/hall.ini:4". The line is counted in the edited file. The place need not be in the
    // file that was edited: ZoneWidthWrong sets width = 5 in zones/room.ini and expects the
    // finding at zones/room.map:1, where the row of cells is.
    const char* where;     // "FILE:LINE" or "FILE"; nullptr: no finding at all
    // Must be one of the two words findingsOf() looks for; a row with another word could not be
    // hit. It is nullptr together with `where` in the rows that expect no finding.
    const char* severity;  // "error" or "warning"
    // An upper limit, not an exact count: the test allows 1 + others findings, after those about
    // reachability have been taken out. ZoneBom with 6 may give up to seven, and a row that leaves
    // this out may give one. Fewer are accepted as long as the expected one is among them.
    int others = 0;        // further findings it may give (consequences of the same mistake)
    // Meant for names of files only, such as "Room" for the zone file room.ini. Rows about the
    // case of keys, groups, elements or attributes, such as KeyCapitalised, leave it false and run
    // on each system. As the last field it can only be reached by writing `others` as well, hence
    // the "0, true" in those rows.
    bool caseOfNames = false;  // a name that differs from its file's only in case: no mistake where
                               // the system finds files whatever the case of their names (Windows)
};

// A rename of game file `from` to `to`.
Edit renamed(const std::string& from, const std::string& to) { return Edit{from, "", to, true}; }

const char* const kBom = "\xEF\xBB\xBF";

// The catalogue, file by file.
const std::vector<Mistake>& catalogue() {
    static const std::vector<Mistake> rows = {
        // game.ini: the INI dialect.
        {"IniBomOnComment", {{"game.ini", "; A small", std::string(kBom) + "; A small"}}, "game.ini:1", "warning"},
        {"IniBomOnGroup", {{"game.ini", "; A small clean game.\n", kBom}}, "game.ini:1", "error", 4},
        {"KeyTwice", {{"game.ini", "game_author = \"Tests\"\n", "game_author = \"Tests\"\ngame_author = \"Me\"\n"}},
         "game.ini:5", "warning"},
        {"KeyTwiceLater", {{"game.ini", "default_use_volume = 64\n", "default_use_volume = 64\ndefault_use_volume = 90\n"}},
         "game.ini:11", "warning"},
        {"KeyInWrongGroup", {{"game.ini", "font = \"dejavusans.ttf\"\n", "font = \"dejavusans.ttf\"\ndefault_use_volume = 64\n"}},
         "game.ini:8", "warning"},
        {"NearMissKey", {{"game.ini", "game_author", "game_autor"}}, "game.ini:4", "warning"},
        {"NearMissKeyInventory", {{"game.ini", "font =", "inventory_nmae = \"Bag\"\nfont ="}}, "game.ini:7", "warning"},
        {"KeyCapitalised", {{"game.ini", "game_author", "Game_Author"}}, "game.ini:4", "warning"},
        {"GroupCapitalised", {{"game.ini", "[sound]", "[Sound]"}}, "game.ini:8", "warning"},
        {"GroupMisspelt", {{"game.ini", "[general]", "[genral]"}}, "game.ini:2", "warning", 3},
        {"KeyAboveGroup", {{"game.ini", "[general]\n", "font_size = 12\n[general]\n"}}, "game.ini:2", "warning"},
        {"GroupWithoutBracket", {{"game.ini", "[sound]", "[sound"}}, "game.ini:8", "warning", 2},
        {"LineWithoutEquals", {{"game.ini", "game_author = ", "game_author "}}, "game.ini:4", "warning"},
        {"BlockCommentNeverEnds", {{"game.ini", "[sound]\n", "/* sounds\n[sound]\n"}}, "game.ini:8", "warning"},
        {"UnquotedNameWithBlanks", {{"game.ini", "\"Clean Game\"", "Clean Game"}}, "game.ini:3", "warning"},
        {"InitialActionNumber", {{"game.ini", "\"1\"", "1"}}, "game.ini:6", "warning"},
        {"InitialActionCommentCut", {{"game.ini", "\"1\"", "1;2"}}, "game.ini:6", "warning"},
        {"AuthorCutByComment", {{"game.ini", "\"Tests\"", "Tests;Team"}}, "game.ini:4", "warning"},
        {"ExitYesWord", {{"game.ini", "font =", "exit_yes = Yes\nfont ="}}, "game.ini:7", "warning"},
        {"ExitNoWord", {{"game.ini", "font =", "exit_no = no\nfont ="}}, "game.ini:7", "warning"},
        {"GameNameNumber", {{"game.ini", "\"Clean Game\"", "1999"}}, "game.ini:3", "warning"},
        {"InitialZoneMissing", {{"game.ini", "\"room\"", "\"rooom\""}}, "game.ini:5", "error"},
        {"InitialZoneWithExtension", {{"game.ini", "\"room\"", "\"room.ini\""}}, "game.ini:5", "error"},
        {"InitialZoneCapital", {{"game.ini", "\"room\"", "\"Room\""}}, "game.ini:5", "error", 0, true},
        {"InitialActionMissing", {{"game.ini", "\"1\"", "\"9\""}}, "game.ini:6", "error"},
                // game.ini: values.
        {"FontSizeZero", {{"game.ini", "font =", "font_size = 0\nfont ="}}, "game.ini:7", "warning"},
        {"FontSizeHuge", {{"game.ini", "font =", "font_size = 900\nfont ="}}, "game.ini:7", "warning"},
        {"FontSizeDecimal", {{"game.ini", "font =", "font_size = 12.5\nfont ="}}, "game.ini:7", "warning"},
        {"FontSizeQuoted", {{"game.ini", "font =", "font_size = \"12\"\nfont ="}}, "game.ini:7", "warning"},
        {"ColourHash", {{"game.ini", "font =", "font_color = \"#ff0000\"\nfont ="}}, "game.ini:7", "warning"},
        {"ColourWord", {{"game.ini", "font =", "font_color = \"red\"\nfont ="}}, "game.ini:7", "warning"},
        {"ColourUnquotedWord", {{"game.ini", "font =", "font_color = red\nfont ="}}, "game.ini:7", "warning"},
        {"ColourHashUnquoted", {{"game.ini", "font =", "font_color = #ff0000\nfont ="}}, "game.ini:7", "warning"},
        {"ColourWithAlpha", {{"game.ini", "font =", "font_color = 0xff000080\nfont ="}}, "game.ini:7", "warning"},
        {"ColourDecimalNumber", {{"game.ini", "font =", "font_color = 000000\nfont ="}}, "game.ini:7", "warning"},
        {"ColourTooLong", {{"game.ini", "font =", "font_color = 0xfff2d8ff00\nfont ="}}, "game.ini:7", "warning"},
        {"ColourRgbFunction", {{"game.ini", "font =", "font_color = \"rgb(255,0,0)\"\nfont ="}}, "game.ini:7", "warning"},
        {"BackgroundWithoutAlpha", {{"game.ini", "font =", "font_background = 0x1c243c\nfont ="}}, "game.ini:7", "warning"},
        {"BackgroundWord", {{"game.ini", "font =", "font_background = \"black\"\nfont ="}}, "game.ini:7", "warning"},
        {"BackgroundHash", {{"game.ini", "font =", "font_background = \"#1c243cd0\"\nfont ="}}, "game.ini:7", "warning"},
        {"BackgroundShort", {{"game.ini", "font =", "font_background = 0x000\nfont ="}}, "game.ini:7", "warning"},
        {"StyleCapital", {{"game.ini", "font =", "font_style = \"Bold\"\nfont ="}}, "game.ini:7", "warning"},
        {"StyleUnknownWord", {{"game.ini", "font =", "font_style = \"heavy\"\nfont ="}}, "game.ini:7", "warning"},
        {"StyleItalics", {{"game.ini", "font =", "font_style = \"italics bold\"\nfont ="}}, "game.ini:7", "warning"},
        {"StyleStrikethrough", {{"game.ini", "font =", "font_style = \"strikethrough\"\nfont ="}}, "game.ini:7", "warning"},
        {"StyleNumber", {{"game.ini", "font =", "font_style = 1\nfont ="}}, "game.ini:7", "warning"},
        {"AreaZero", {{"game.ini", "[sound]", "[video]\narea_width = 0\n[sound]"}}, "game.ini:9", "warning"},
        {"ScreenOdd", {{"game.ini", "[sound]", "[video]\nscreen_width = 321\n[sound]"}}, "game.ini:9", "warning"},
        {"ScreenDecimal", {{"game.ini", "[sound]", "[video]\nscreen_width = 320.0\n[sound]"}}, "game.ini:9", "warning"},
        {"VideoKeyMisspelt", {{"game.ini", "[sound]", "[video]\nscreen_witdh = 640\n[sound]"}}, "game.ini:9", "warning"},
        {"VolumeTooLoud", {{"game.ini", "default_use_volume = 64", "default_use_volume = 200"}}, "game.ini:10", "warning"},
        {"VolumeNegative", {{"game.ini", "default_use_volume = 64", "default_use_volume = -1"}}, "game.ini:10", "warning"},
        {"VolumePercent", {{"game.ini", "default_use_volume = 64", "default_use_volume = 50%"}}, "game.ini:10", "warning"},
        {"DefaultSoundMissing", {{"game.ini", "tock.wav", "tok.wav"}}, "game.ini:9", "error"},
        {"DefaultSoundDoubleExtension", {{"game.ini", "tock.wav", "tock.wav.wav"}}, "game.ini:9", "error"},
        {"DefaultSoundNoExtension", {{"game.ini", "tock.wav", "tock"}}, "game.ini:9", "error"},
        {"DefaultSoundInMusic", {{"game.ini", "tock.wav", "tune.wav"}}, "game.ini:9", "error"},
        {"FontMissing", {{"game.ini", "dejavusans.ttf", "DejaVuSans.ttf"}}, "game.ini:7", "error", 0, true},
        {"FontWithoutExtension", {{"game.ini", "dejavusans.ttf", "dejavusans"}}, "game.ini:7", "error"},
        {"FontInGameFolder", {{"game.ini", "dejavusans.ttf", "fonts/dejavusans.ttf"}}, "game.ini:7", "error"},
        // Zone settings.
        {"ZoneBom", {{"zones/room.ini", "[general]", std::string(kBom) + "[general]"}}, "zones/room.ini:1", "error", 6},
        {"ZoneKeyTwice", {{"zones/room.ini", "hero_x = 1\n", "hero_x = 1\nhero_x = 2\n"}}, "zones/room.ini:5", "warning"},
        {"ZoneWidthTwice", {{"zones/room.ini", "height = 3\n", "height = 3\nwidth = 5\n"}}, "zones/room.ini:4", "warning"},
        {"ZoneMusicInGeneral", {{"zones/room.ini", "[sound]\nmusic = \"tune.wav\"\n", "music = \"tune.wav\"\n[sound]\n"}},
         "zones/room.ini:8", "warning"},
        {"ZoneHeroInSound", {{"zones/room.ini", "hero_id = 3\n[sound]\n", "[sound]\nhero_id = 3\n"}},
         "zones/room.ini:8", "warning", 3},
        {"ZoneKeyMisspelt", {{"zones/room.ini", "hero_dir", "hero_direction"}}, "zones/room.ini:6", "warning"},
        {"ZoneKeyHeroStartX", {{"zones/room.ini", "hero_x", "start_x"}}, "zones/room.ini:4", "warning"},
        {"ZoneMusicVolumeMisspelt", {{"zones/room.ini", "ambient_volume", "ambient_vol"}}, "zones/room.ini:11", "warning"},
        {"ZoneWidthQuoted", {{"zones/room.ini", "width = 4", "width = \"4\""}}, "zones/room.ini:2", "warning", 4},
        {"ZoneWidthDecimal", {{"zones/room.ini", "width = 4", "width = 4.0"}}, "zones/room.ini:2", "warning", 4},
        {"ZoneWidthWrong", {{"zones/room.ini", "width = 4", "width = 5"}}, "zones/room.map:1", "error", 2},
        {"ZoneHeightWrong", {{"zones/room.ini", "height = 3", "height = 2"}}, "zones/room.map:3", "error", 2},
        {"ZoneHeightMissing", {{"zones/hall.ini", "height = 3\n", ""}}, "zones/hall.ini", "error", 3},
        {"StartOnWall", {{"zones/room.ini", "hero_x = 1", "hero_x = 3"}}, "zones/room.ini:4", "warning"},
        {"StartOnWallRow", {{"zones/room.ini", "hero_y = 1", "hero_y = 2"}}, "zones/room.ini:5", "warning"},
        {"StartOutside", {{"zones/room.ini", "hero_x = 1", "hero_x = 9"}}, "zones/room.ini:4", "warning"},
        {"StartOutsideNegative", {{"zones/room.ini", "hero_y = 1", "hero_y = -1"}}, "zones/room.ini:5", "warning", 1},
        {"StartWalledIn", {{"zones/room.map", "2,1,1,2,", "2,1,2,1,"}}, "zones/room.ini:4", "warning", 2},
        {"HeroDirOutOfRange", {{"zones/room.ini", "hero_dir = 1", "hero_dir = 4"}}, "zones/room.ini:6", "warning"},
        {"HeroDirWord", {{"zones/room.ini", "hero_dir = 1", "hero_dir = down"}}, "zones/room.ini:6", "warning"},
        {"HeroDirNegative", {{"zones/room.ini", "hero_dir = 1", "hero_dir = -1"}}, "zones/room.ini:6", "warning"},
        {"HeroIdInOtherZone", {{"zones/hall.ini", "height = 3\n", "height = 3\nhero_id = 5\n"}}, "zones/hall.ini:4",
         "warning"},
        {"HeroIdInOtherZoneTooManyObjects", {{"zones/hall.ini", "height = 3\n", "height = 3\nhero_id = 2\n"}},
         "zones/hall.ini:4", "warning", 1},
        {"HeroIdMissing", {{"zones/room.ini", "hero_id = 3", "hero_id = 30"}}, "zones/room.ini:7", "error"},
        {"HeroIdATile", {{"zones/room.ini", "hero_id = 3", "hero_id = 2"}}, "objects.xml:4", "warning"},
        {"MusicMissing", {{"zones/room.ini", "tune.wav", "tune.ogg"}}, "zones/room.ini:9", "error"},
        {"MusicInSounds", {{"zones/room.ini", "tune.wav", "wind.wav"}}, "zones/room.ini:9", "error"},
        {"MusicDoubleExtension", {{"zones/room.ini", "tune.wav", "tune.wav.wav"}}, "zones/room.ini:9", "error"},
        {"MusicWithFolder", {{"zones/room.ini", "\"tune.wav\"", "\"music/tune.wav\""}}, "zones/room.ini:9", "error"},
        {"MusicVolumeLoud", {{"zones/room.ini", "[sound]\n", "[sound]\nmusic_volume = 255\n"}}, "zones/room.ini:9", "warning"},
        {"AmbientVolumeNegative", {{"zones/room.ini", "ambient_volume = 40", "ambient_volume = -40"}},
         "zones/room.ini:11", "warning"},
        {"AmbientMissing", {{"zones/room.ini", "wind.wav", "wind"}}, "zones/room.ini:10", "error"},
        {"AmbientInMusic", {{"zones/room.ini", "\"wind.wav\"", "\"tune.wav\""}}, "zones/room.ini:10", "error"},
        {"ZoneLineUnreadable", {{"zones/room.ini", "hero_dir = 1", "hero_dir: 1"}}, "zones/room.ini:6", "warning"},
        {"ZoneUnknownGroup", {{"zones/room.ini", "[sound]", "[sounds]"}}, "zones/room.ini:8", "warning"},
        // Maps and triggers.
        {"MapBom", {{"zones/room.map", "2,2,2,2,\n2,1", std::string(kBom) + "2,2,2,2,\n2,1"}}, "zones/room.map:1",
         "error"},
        {"MapRowShort", {{"zones/room.map", "2,1,1,2,", "2,1,1,"}}, "zones/room.map:2", "error"},
        {"MapRowLong", {{"zones/room.map", "2,1,1,2,", "2,1,1,2,2,"}}, "zones/room.map:2", "error"},
        {"MapLetter", {{"zones/room.map", "2,1,1,2,", "2,1,l,2,"}}, "zones/room.map:2", "error"},
        {"MapSemicolons", {{"zones/room.map", "2,1,1,2,", "2;1;1;2;"}}, "zones/room.map:2", "error"},
        {"MapMissingObject", {{"zones/room.map", "2,1,1,2,", "2,1,9,2,"}}, "zones/room.map:2", "error"},
        {"MapNegativeCell", {{"zones/room.map", "2,1,1,2,", "2,1,-1,2,"}}, "zones/room.map:2", "error"},
        {"MapExtraRow", {{"zones/room.map", "2,2,2,2,\n1,1,2", "2,2,2,2,\n2,2,2,2,\n1,1,2"}}, "zones/room.map:4", "error"},
        {"MapRowMissing", {{"zones/room.map", "2,2,2,2,\n2,1,1,2,\n", "2,2,2,2,\n"}}, "zones/room.map:3", "error", 1},
        {"TriggerOutside", {{"zones/room.map", "1,1,2\n", "5,1,2\n"}}, "zones/room.map:4", "error"},
        {"TriggerNegative", {{"zones/room.map", "1,1,2\n", "-1,1,2\n"}}, "zones/room.map:4", "error"},
        {"TriggerMissingAction", {{"zones/room.map", "1,1,2\n", "1,1,7\n"}}, "zones/room.map:4", "error"},
        {"TriggerNoAction", {{"zones/room.map", "1,1,2\n", "1,1\n"}}, "zones/room.map:4", "error"},
        {"TriggerOnWall", {{"zones/room.map", "1,1,2\n", "3,1,2\n"}}, "zones/room.map:4", "warning"},
        {"TriggerOnWallCorner", {{"zones/room.map", "1,1,2\n", "0,0,2\n"}}, "zones/room.map:4", "warning"},
        {"TriggerTwice", {{"zones/room.map", "1,1,2\n", "1,1,2\n1,1,3\n"}}, "zones/room.map:5", "warning"},
        {"TriggerWalledIn", {{"zones/room.map", "2,1,1,2,\n2,2,2,2,\n1,1,2", "2,1,1,2,\n2,2,2,1,\n3,2,2"}},
         "zones/room.map:4", "warning", 1},
        {"TriggerListSpaces", {{"zones/room.map", "1,1,2\n", "1,1,2; 3\n"}}, "zones/room.map:4", "error"},
        {"TriggerListComma", {{"zones/room.map", "1,1,2\n", "1,1,2,3\n"}}, "zones/room.map:4", "error"},
        {"TriggerListWord", {{"zones/room.map", "1,1,2\n", "1,1,two\n"}}, "zones/room.map:4", "error"},
        // objects.xml.
        {"ObjectsBom", {{"objects.xml", "<?xml", std::string(kBom) + "<?xml"}}, "objects.xml:1", "warning"},
        {"ObjectsMalformed", {{"objects.xml", "</objects>", "</object>"}}, "objects.xml:8", "error"},
        {"ObjectsUnknownEntity", {{"objects.xml", "<name>Wall</name>", "<name>Wall&nbsp;</name>"}}, "objects.xml:4", "error"},
        {"ObjectTwice", {{"objects.xml", "</objects>", "\t<object id=\"2\"><name>Door</name></object>\n</objects>"}},
         "objects.xml:8", "warning"},
        {"ObjectIdWord", {{"objects.xml", "</objects>", "\t<object id=\"six\"><name>Door</name></object>\n</objects>"}},
         "objects.xml:8", "warning", 1},
        {"ObjectIdTooLarge", {{"objects.xml", "</objects>", "\t<object id=\"70000\"><name>Door</name></object>\n</objects>"}},
         "objects.xml:8", "error"},
        {"ObjectWithoutId", {{"objects.xml", "</objects>", "\t<object><name>Door</name></object>\n</objects>"}},
         "objects.xml:8", "warning"},
        {"ObjectIdCapital", {{"objects.xml", "<object id=\"4\">", "<object ID=\"4\">"}}, "objects.xml:6", "warning", 2},
        {"ObjectElementCapital", {{"objects.xml", "<object id=\"4\"><name>Well</name>", "<Object id=\"4\"><name>Well</name>"},
                                  {"objects.xml", "</object>\n\t<object id=\"5\">", "</Object>\n\t<object id=\"5\">"}},
         "objects.xml:6", "warning", 1},
        {"UseTwice", {{"objects.xml", "<use action=\"2\"/>", "<use action=\"2\"/><use action=\"3\"/>"}}, "objects.xml:4",
         "warning"},
        {"UseTwiceSameItem", {{"objects.xml", "<use action=\"2\"/>", "<use user=\"5\" action=\"2\"/><use user=\"5\" action=\"3\"/>"}},
         "objects.xml:4", "warning"},
        {"UseStepOnWall", {{"objects.xml", "<use action=\"2\"/>", "<use user=\"-1\" action=\"2\"/>"}}, "objects.xml:4",
         "warning"},
        {"UseWithoutAction", {{"objects.xml", "<use action=\"2\"/>", "<use/>"}}, "objects.xml:4", "warning"},
        {"UseEmptyAction", {{"objects.xml", "<use action=\"2\"/>", "<use action=\"\"/>"}}, "objects.xml:4", "error"},
        {"UseMissingAction", {{"objects.xml", "<use action=\"2\"/>", "<use action=\"7\"/>"}}, "objects.xml:4", "error"},
        {"UseCommaList", {{"objects.xml", "<use action=\"2\"/>", "<use action=\"2,3\"/>"}}, "objects.xml:4", "error"},
        {"UseUserWord", {{"objects.xml", "<use action=\"2\"/>", "<use user=\"hero\" action=\"2\"/>"}}, "objects.xml:4",
         "warning"},
        {"UseUserMissingObject", {{"objects.xml", "<use action=\"2\"/>", "<use user=\"42\" action=\"2\"/>"}},
         "objects.xml:4", "error"},
        {"UseUserBelowMinusOne", {{"objects.xml", "<use action=\"2\"/>", "<use user=\"-2\" action=\"2\"/>"}},
         "objects.xml:4", "warning"},
        {"UseAttributeMisspelt", {{"objects.xml", "<use action=\"2\"/>", "<use actoin=\"2\"/>"}}, "objects.xml:4",
         "warning", 1},
        {"WalkableNo", {{"objects.xml", "<walkable/>", "<walkable>no</walkable>"}}, "objects.xml:3", "warning"},
        {"WalkableFalse", {{"objects.xml", "<walkable/>", "<walkable>false</walkable>"}}, "objects.xml:3", "warning"},
        {"WalkableAttribute", {{"objects.xml", "<walkable/>", "<walkable value=\"1\"/>"}}, "objects.xml:3", "warning"},
        {"WalkableMisspelt", {{"objects.xml", "<walkable/>", "<walkabel/>"}}, "objects.xml:3", "warning", 4},
        {"FramesWithoutX", {{"objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
                             "<image frames=\"4\">hero.png</image></object>\n\t<object id=\"4\""}},
         "objects.xml:5", "warning"},
        {"HeightWithoutX", {{"objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
                             "<image h=\"2\">hero.png</image></object>\n\t<object id=\"4\""}},
         "objects.xml:5", "warning"},
        {"YWithoutX", {{"objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
                        "<image y=\"1\">hero.png</image></object>\n\t<object id=\"4\""}},
         "objects.xml:5", "warning"},
        {"ImageTwice", {{"objects.xml", "<name>Floor</name>", "<name>Floor</name><image>hero.png</image>"}},
         "objects.xml:3", "warning"},
        {"NameTwice", {{"objects.xml", "<name>Floor</name>", "<name>Floor</name><name>Grass</name>"}}, "objects.xml:3",
         "warning"},
        {"DescriptionTwice", {{"objects.xml", "<name>Wall</name>", "<name>Wall</name><description>A</description><description>B</description>"}},
         "objects.xml:4", "warning"},
        {"AmbientTwice", {{"objects.xml", "<ambient vol=\"50\">wind.wav</ambient>",
                           "<ambient vol=\"50\">wind.wav</ambient><ambient vol=\"50\">tock.wav</ambient>"}},
         "objects.xml:6", "warning"},
        {"ImageMissingFile", {{"objects.xml", "hero.png", "heroo.png"}}, "objects.xml:5", "error"},
        {"ImageBlanks", {{"objects.xml", "<image>hero.png</image>", "<image> hero.png </image>"}}, "objects.xml:5", "error"},
        {"ImageFolder", {{"objects.xml", "<image>hero.png</image>", "<image>images/hero.png</image>"}}, "objects.xml:5",
         "error"},
        {"ImageDoubleExtension", {{"objects.xml", "<image>hero.png</image>", "<image>hero.png.png</image>"}},
         "objects.xml:5", "error"},
        {"ImageEmpty", {{"objects.xml", "<image>hero.png</image>", "<image></image>"}}, "objects.xml:5", "error", 1},
        {"CutOutOffSheet", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"2\" y=\"0\""}}, "objects.xml:4", "error"},
        {"CutOutPixels", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"16\" y=\"0\""}}, "objects.xml:4", "error"},
        {"CutOutNegative", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"-1\" y=\"0\""}}, "objects.xml:4", "error"},
        {"FramesZero", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"1\" y=\"0\" frames=\"0\""}}, "objects.xml:4", "warning"},
        {"FramesTooMany", {{"objects.xml", "x=\"0\" y=\"0\">tiles.png</image></object>\n\t<object id=\"2\"",
                            "x=\"0\" y=\"0\" frames=\"40\">tiles.png</image></object>\n\t<object id=\"2\""}},
         "objects.xml:3", "warning", 1},
        {"FramesWord", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"1\" y=\"0\" frames=\"two\""}}, "objects.xml:4", "warning", 1},
        {"ImageAttributeMisspelt", {{"objects.xml", "x=\"1\" y=\"0\"", "x=\"1\" y=\"0\" frame=\"2\""}}, "objects.xml:4",
         "warning"},
        {"UnknownObjectChild", {{"objects.xml", "<name>Wall</name>", "<name>Wall</name><picture>tiles.png</picture>"}},
         "objects.xml:4", "warning"},
        {"AmbientWithoutVolume", {{"objects.xml", "<ambient vol=\"50\">", "<ambient>"}}, "objects.xml:6", "warning"},
        {"AmbientTooLoud", {{"objects.xml", "<ambient vol=\"50\">", "<ambient vol=\"500\">"}}, "objects.xml:6", "warning"},
        {"AmbientVolumeAttribute", {{"objects.xml", "<ambient vol=\"50\">", "<ambient volume=\"50\">"}}, "objects.xml:6",
         "warning", 1},
        {"AmbientMissingFile", {{"objects.xml", "wind.wav", "wnd.wav"}}, "objects.xml:6", "error"},
        {"AmbientEmpty", {{"objects.xml", "<ambient vol=\"50\">wind.wav</ambient>", "<ambient vol=\"50\"/>"}},
         "objects.xml:6", "error"},
        {"MapObjectWithoutPicture", {{"objects.xml", "<image x=\"1\" y=\"0\">tiles.png</image>", ""}}, "objects.xml:4",
         "warning"},
        {"DescribedObjectWithoutPicture",
         {{"objects.xml", "<name>Floor</name><walkable/><image x=\"0\" y=\"0\">tiles.png</image>",
           "<name>Floor</name><description>Grass.</description><walkable/>"}},
         "objects.xml:3", "warning"},
        {"HeroWithoutPicture", {{"objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
                                 "</object>\n\t<object id=\"4\""}},
         "objects.xml:5", "error"},
        {"InventoryItemWithoutName",
         {{"objects.xml", "<name>Well</name>", ""}, {"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><inventoryadd id=\"4\"/>"}},
         "objects.xml:6", "warning"},
        {"SpeakerWithoutPicture",
         {{"objects.xml", "</objects>", "\t<object id=\"6\"><name>Ghost</name></object>\n</objects>"},
          {"actions.xml", "<p>Stone.", "<p speaker=\"6\">Stone."}},
         "objects.xml:8", "warning"},
        // actions.xml.
        {"ActionsBom", {{"actions.xml", "<?xml", std::string(kBom) + "<?xml"}}, "actions.xml:1", "warning"},
        {"ActionsMalformed", {{"actions.xml", "</actions>", "</action>"}}, "actions.xml:7", "error"},
        {"ActionTwice", {{"actions.xml", "</actions>", "\t<action id=\"2\"><usetext><p>Wood.</p></usetext></action>\n</actions>"}},
         "actions.xml:7", "warning"},
        {"ActionIdWord", {{"actions.xml", "<action id=\"3\">", "<action id=\"three\">"}}, "actions.xml:5", "warning", 2},
        {"ActionWithoutId", {{"actions.xml", "</actions>", "\t<action><usetext><p>Wood.</p></usetext></action>\n</actions>"}},
         "actions.xml:7", "warning"},
        {"ActionIdTooLarge", {{"actions.xml", "</actions>", "\t<action id=\"99999\"><usetext><p>Wood.</p></usetext></action>\n</actions>"}},
         "actions.xml:7", "error"},
        {"CommandMisspelt", {{"actions.xml", "<teleport ", "<teleprot "}}, "actions.xml:5", "warning"},
        {"CommandCapital", {{"actions.xml", "<teleport ", "<Teleport "}}, "actions.xml:5", "warning"},
        {"TextMisspelt", {{"actions.xml", "<usetext><p>Stone.</p></usetext>", "<usetxt><p>Stone.</p></usetxt>"}},
         "actions.xml:4", "warning"},
        {"StrayP", {{"actions.xml", "<usetext><p>Stone.</p></usetext>", "<p>Stone.</p>"}}, "actions.xml:4", "warning"},
        {"SoundTwice", {{"actions.xml", "<sound vol=\"64\">tock.wav</sound>",
                         "<sound vol=\"64\">tock.wav</sound><sound vol=\"64\">wind.wav</sound>"}},
         "actions.xml:6", "warning"},
        {"UsetextTwice", {{"actions.xml", "<usetext><p>Stone.</p></usetext>",
                           "<usetext><p>Stone.</p></usetext><usetext><p>Wood.</p></usetext>"}},
         "actions.xml:4", "warning"},
        {"SoundWithoutVolume", {{"actions.xml", "<sound vol=\"64\">", "<sound>"}}, "actions.xml:6", "warning"},
        {"SoundVolumeLoud", {{"actions.xml", "<sound vol=\"64\">", "<sound vol=\"255\">"}}, "actions.xml:6", "warning"},
        {"SoundVolumeAttribute", {{"actions.xml", "<sound vol=\"64\">", "<sound volume=\"64\">"}}, "actions.xml:6",
         "warning", 1},
        {"SoundMissing", {{"actions.xml", "tock.wav</sound>", "tok.wav</sound>"}}, "actions.xml:6", "error"},
        {"SoundNotASound", {{"actions.xml", "tock.wav</sound>", "junk.wav</sound>"}}, "actions.xml:6", "error"},
        {"SoundEmpty", {{"actions.xml", "<sound vol=\"64\">tock.wav</sound>", "<sound vol=\"64\"></sound>"}},
         "actions.xml:6", "warning"},
        {"SpeakerMissing", {{"actions.xml", "<p>", "<p speaker=\"50\">"}}, "actions.xml:4", "error"},
        {"TextBoxWithoutText", {{"actions.xml", "<p>Stone.</p>", "<p speaker=\"3\"/>"}}, "actions.xml:4", "warning"},
        {"SpeakerWord", {{"actions.xml", "<p>", "<p speaker=\"hero\">"}}, "actions.xml:4", "warning"},
        {"TextBoxAttributeMisspelt", {{"actions.xml", "<p>", "<p width=\"200\">"}}, "actions.xml:4", "warning"},
        {"TextBoxOffTheArea", {{"actions.xml", "<p>", "<p x=\"200\">"}}, "actions.xml:4", "warning"},
        {"TextBoxTooLow", {{"actions.xml", "<p>", "<p y=\"200\" h=\"100\">"}}, "actions.xml:4", "warning"},
        {"TextBoxNegative", {{"actions.xml", "<p>", "<p x=\"-10\">"}}, "actions.xml:4", "warning"},
        {"TextBoxTooSmall", {{"actions.xml", "<p>", "<p h=\"20\">"}}, "actions.xml:4", "warning"},
        {"SmallSpeakerWord", {{"actions.xml", "<p>", "<p smallspeaker=\"yes\">"}}, "actions.xml:4", "warning"},
        {"DelayNegative", {{"actions.xml", "delay=\"500\"", "delay=\"-500\""}}, "actions.xml:3", "warning"},
        {"DelaySeconds", {{"actions.xml", "delay=\"500\"", "delay=\"2\""}}, "actions.xml:3", "warning"},
        {"DelayHours", {{"actions.xml", "delay=\"500\"", "delay=\"36000000\""}}, "actions.xml:3", "warning"},
        {"DelayDecimal", {{"actions.xml", "delay=\"500\"", "delay=\"0.5\""}}, "actions.xml:3", "warning"},
        {"DelayUnit", {{"actions.xml", "delay=\"500\"", "delay=\"500ms\""}}, "actions.xml:3", "warning"},
        {"DelayEmpty", {{"actions.xml", "delay=\"500\"", "delay=\"\""}}, "actions.xml:3", "warning"},
        {"DoactionMissing", {{"actions.xml", "doaction id=\"2\"", "doaction id=\"5\""}}, "actions.xml:3", "error"},
        {"DoactionEmpty", {{"actions.xml", "doaction id=\"2\"", "doaction id=\"\""}}, "actions.xml:3", "error"},
        {"DoactionWithoutId", {{"actions.xml", "doaction id=\"2\"", "doaction"}}, "actions.xml:3", "error"},
        {"DoactionAttributeMisspelt", {{"actions.xml", "delay=\"500\"", "wait=\"500\""}}, "actions.xml:3", "warning"},
        {"DurationNegative", {{"actions.xml", "duration=\"1\"", "duration=\"-1\""}}, "actions.xml:6", "warning"},
        {"DurationZero", {{"actions.xml", "duration=\"1\"", "duration=\"0\""}}, "actions.xml:6", "warning"},
        {"DurationMilliseconds", {{"actions.xml", "duration=\"1\"", "duration=\"2000\""}}, "actions.xml:6", "warning"},
        {"DurationUserCapital", {{"actions.xml", "duration=\"1\"", "duration=\"User\""}}, "actions.xml:6", "warning"},
        {"DurationWord", {{"actions.xml", "duration=\"1\"", "duration=\"key\""}}, "actions.xml:6", "warning"},
        {"DurationHex", {{"actions.xml", "duration=\"1\"", "duration=\"0x10\""}}, "actions.xml:6", "warning"},
        {"DurationExponent", {{"actions.xml", "duration=\"1\"", "duration=\"2e3\""}}, "actions.xml:6", "warning"},
        {"DurationEmpty", {{"actions.xml", "duration=\"1\"", "duration=\"\""}}, "actions.xml:6", "warning"},
                {"TransitionCapital", {{"actions.xml", "transition=\"fade\"", "transition=\"Fade\""}}, "actions.xml:6", "warning"},
        {"TransitionMisspelt", {{"actions.xml", "transition=\"fade\"", "transition=\"fadein\""}}, "actions.xml:6", "warning"},
        {"TransitionEmpty", {{"actions.xml", "transition=\"fade\"", "transition=\"\""}}, "actions.xml:6", "warning"},
        {"CutsceneMissing", {{"actions.xml", "intro.png", "intro.jpg"}}, "actions.xml:6", "error"},
        {"CutsceneInImages", {{"actions.xml", "intro.png", "tiles.png"}}, "actions.xml:6", "error"},
        {"CutsceneWithoutImage", {{"actions.xml", "<cutscene image=\"intro.png\"", "<cutscene"}}, "actions.xml:6", "error"},
        {"CutsceneAttributeMisspelt", {{"actions.xml", "duration=\"1\"", "duraton=\"1\""}}, "actions.xml:6", "warning"},
        {"TeleportZoneMissing", {{"actions.xml", "zone=\"hall\"", "zone=\"hal\""}}, "actions.xml:5", "error"},
        {"TeleportZoneExtension", {{"actions.xml", "zone=\"hall\"", "zone=\"hall.ini\""}}, "actions.xml:5", "error"},
        {"TeleportOutside", {{"actions.xml", "x=\"1\" y=\"1\"", "x=\"7\" y=\"1\""}}, "actions.xml:5", "error"},
        {"TeleportIntoWall", {{"actions.xml", "x=\"1\" y=\"1\"", "x=\"2\" y=\"1\""}}, "actions.xml:5", "warning"},
        {"TeleportZeroColumn", {{"actions.xml", "x=\"1\" y=\"1\"", "x=\"0\" y=\"1\""}}, "actions.xml:5", "warning"},
        {"TeleportDirOut", {{"actions.xml", "dir=\"1\"", "dir=\"4\""}}, "actions.xml:5", "warning"},
        {"TeleportDirWord", {{"actions.xml", "dir=\"1\"", "dir=\"down\""}}, "actions.xml:5", "warning"},
        {"TeleportWithoutY", {{"actions.xml", " y=\"1\" dir", " dir"}}, "actions.xml:5", "error"},
        {"TeleportActionMissing", {{"actions.xml", "action=\"2\"/></action>", "action=\"8\"/></action>"}},
         "actions.xml:5", "error"},
        {"TeleportAttributeMisspelt", {{"actions.xml", "dir=\"1\"", "facing=\"1\""}}, "actions.xml:5", "warning"},
        {"ChangeToMissing", {{"actions.xml", "to=\"2\"", "to=\"60\""}}, "actions.xml:6", "error"},
        {"ChangeToWord", {{"actions.xml", "to=\"2\"", "to=\"wall\""}}, "actions.xml:6", "warning", 1},
        {"ChangeWithoutTo", {{"actions.xml", " to=\"2\"", ""}}, "actions.xml:6", "error"},
        {"ChangeCommaZone", {{"actions.xml", "!this.!this+1,!this", "room,1,1"}}, "actions.xml:6", "error"},
        {"ChangeZoneMissing", {{"actions.xml", "!this.!this+1,!this", "rom.1,1"}}, "actions.xml:6", "error"},
        {"ChangeOutside", {{"actions.xml", "!this.!this+1,!this", "room.9,9"}}, "actions.xml:6", "error"},
        {"ChangeBadX", {{"actions.xml", "!this.!this+1,!this", "!this.this+1,!this"}}, "actions.xml:6", "error"},
        {"ChangeNoRow", {{"actions.xml", "!this.!this+1,!this", "room.1"}}, "actions.xml:6", "error"},
        {"InventoryAddZero", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><inventoryadd id=\"0\"/>"}},
         "actions.xml:4", "warning"},
        {"InventoryAddMissing", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><inventoryadd id=\"9\"/>"}},
         "actions.xml:4", "error"},
        {"InventoryAddWithoutId", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><inventoryadd/>"}},
         "actions.xml:4", "error"},
        {"InventoryDelMissing", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><inventorydel id=\"9\"/>"}},
         "actions.xml:4", "error"},
        {"ChangeheroMissing", {{"actions.xml", "changehero id=\"5\"", "changehero id=\"50\""}}, "actions.xml:6", "error"},
        {"ChangeheroToATile", {{"actions.xml", "changehero id=\"5\"", "changehero id=\"2\""}}, "objects.xml:4", "warning"},
        {"ExeclOther", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><execl exe=\"sh -c ls\"/>"}},
         "actions.xml:4", "error"},
        {"CommandsAfterExecl", {{"actions.xml", "<changehero id=\"5\"/>", "<execl exe=\"quon-player\"/><changehero id=\"5\"/>"}},
         "actions.xml:6", "warning"},
        {"CommandsAfterEndgame", {{"actions.xml", "<changehero id=\"5\"/>", "<endgame/><changehero id=\"5\"/>"}},
         "actions.xml:6", "warning"},
        {"EndgameWithAttribute", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><endgame zone=\"a\"/>"}},
         "actions.xml:4", "warning"},
        {"DoactionSelf", {{"actions.xml", "<doaction id=\"2\" delay=\"500\"/>", "<doaction id=\"1\"/>"}}, "actions.xml:3",
         "warning"},
        // Files named with an extra extension.
        {"PictureDoubleExtension", {renamed("images/hero.png", "images/hero.png.png")}, "images/hero.png.png", "warning", 2},
        {"MapTxtExtension", {renamed("zones/room.map", "zones/room.map.txt")}, "zones/room.map.txt", "warning", 4},
        {"ZoneIniTwice", {renamed("zones/hall.ini", "zones/hall.ini.ini")}, "zones/hall.ini.ini", "warning", 4},
        {"MusicDoubleExtensionFile", {renamed("music/tune.wav", "music/tune.wav.wav")}, "music/tune.wav.wav", "warning", 1},
        {"SoundDoubleExtensionFile", {renamed("sounds/wind.wav", "sounds/wind.wav.wav")}, "sounds/wind.wav.wav", "warning", 2},
        {"CutsceneDoubleExtension", {renamed("cutscenes/intro.png", "cutscenes/intro.png.png")},
         "cutscenes/intro.png.png", "warning", 1},
        {"ObjectsTxtExtension", {renamed("objects.xml", "objects.xml.txt")}, "objects.xml.txt", "warning", 30},
        {"ActionsXmlTwice", {renamed("actions.xml", "actions.xml.xml")}, "actions.xml.xml", "warning", 30},
        // Look-alikes that are fine.
        {"FineColourWithoutPrefix", {{"game.ini", "font =", "font_color = \"fff2d8\"\nfont ="}}, nullptr, nullptr},
        {"FineColourUnquotedHex", {{"game.ini", "font =", "font_color = 0xFFF2D8\nfont ="}}, nullptr, nullptr},
        {"FineBackground", {{"game.ini", "font =", "font_background = 0x1c243cd0\nfont ="}}, nullptr, nullptr},
        {"FineStyle", {{"game.ini", "font =", "font_style = \"bold italic\"\nfont ="}}, nullptr, nullptr},
        {"FineStyleNormal", {{"game.ini", "font =", "font_style = \"normal\"\nfont ="}}, nullptr, nullptr},
        {"FineCommentAfterValue", {{"game.ini", "default_use_volume = 64", "default_use_volume = 64 ; quiet"}}, nullptr, nullptr},
        {"FineStepOnFloor", {{"objects.xml", "<walkable/>", "<walkable/><use user=\"-1\" action=\"2\"/>"}}, nullptr, nullptr},
        {"FineTwoUsers", {{"objects.xml", "<use action=\"2\"/>", "<use action=\"2\"/><use user=\"5\" action=\"3\"/>"}},
         nullptr, nullptr},
        {"FineDelayZero", {{"actions.xml", "delay=\"500\"", "delay=\"0\""}}, nullptr, nullptr},
        {"FineDurationUser", {{"actions.xml", "duration=\"1\"", "duration=\"user\""}}, nullptr, nullptr},
        {"FineDurationDecimal", {{"actions.xml", "duration=\"1\"", "duration=\".5\""}}, nullptr, nullptr},
        {"FineNoDuration", {{"actions.xml", " duration=\"1\"", ""}}, nullptr, nullptr},
        {"FineDurationUnit", {{"actions.xml", "duration=\"1\"", "duration=\"1.5\""}}, nullptr, nullptr},
        {"FineInitialActionEmpty", {{"game.ini", "initial_action = \"1\"", "initial_action = \"\""}}, nullptr, nullptr},
        {"FineSameHeroInOtherZone", {{"zones/hall.ini", "height = 3\n", "height = 3\nhero_id = 3\n"}}, nullptr, nullptr},
        {"FineDefaultSound", {{"actions.xml", "<sound vol=\"64\">tock.wav</sound>", "<sound>default</sound>"}}, nullptr,
         nullptr},
        {"FineSecondTrigger", {{"zones/hall.map", "2,2,2,\n", "2,2,2,\n1,1,2\n"}}, nullptr, nullptr},
        {"FineExeclLast", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><execl exe=\"quon-player\"/>"}},
         nullptr, nullptr},
        {"FineEndgameLast", {{"actions.xml", "<p>Stone.</p></usetext>", "<p>Stone.</p></usetext><endgame/>"}}, nullptr,
         nullptr},
    };
    // The table is built on the first call and lives until the program ends, so the reference, and
    // those the test's loop takes to single rows, stay valid. It is const, so no row can change
    // what a later one sees.
    return rows;
}

// One finding of a report: "FILE[:LINE]" and its severity.
struct Reported {
    // The game's folder is cut off, which makes it comparable with Mistake::where although the
    // folder differs from the path written in the row. A finding about a whole file has no
    // ":LINE", as with "objects.xml.txt".
    std::string where;
    // Either "error" or "warning", copied from the word that was found in the line.
    std::string severity;
    // Kept because singleFileFindings() recognises its findings by their wording, which the other
    // two fields do not hold.
    std::string line;  // the whole report line
};

// The findings of a report of the game in `dir`, without the summary line.
std::vector<Reported> findingsOf(const std::string& report, const std::string& dir) {
    // Filled in the order of the report. An empty report never enters the loop and gives an empty
    // list, which for a look-alike row is the wanted result.
    std::vector<Reported> found;
    std::size_t start = 0;
    while (start < report.size()) {
        // This is npos when the last line has no newline at its end. The count `end - start` is
        // then still larger than what is left, and substr() cuts it to the rest of the report, so
        // that line is read like the others.
        const std::size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        // The npos case needs its own branch: npos + 1 wraps round to 0, and the loop would start
        // again at the top of the report and never end.
        start = end == std::string::npos ? report.size() : end + 1;
        // Only lines that start with the game's folder and a slash are findings, which drops the
        // summary line. The slash counts too: without it a folder whose name merely begins with
        // the same letters would match. A line shorter than the prefix is simply unequal, since
        // compare() cuts its range to the length of the line.
        if (line.compare(0, dir.size() + 1, dir + "/") != 0) continue;
        for (const char* severity : {"error", "warning"}) {
            // The colons and blanks on both sides belong to the pattern, so a bare "error" inside
            // a message or a file name does not count. The position found is that of the colon
            // after the place, which is where the file and line end.
            const std::size_t at = line.find(std::string(": ") + severity + ": ");
            // Not this severity, so the next word is tried. A line in which neither occurs adds
            // nothing to the list.
            if (at == std::string::npos) continue;
            // The place lies between the folder's slash and the colon before the severity. With
            // "/tmp/x" as the folder, 6 characters, the line "/tmp/x/game.ini:8: error: ..." has
            // its match at 17. The text taken starts at 7 and is 17 - 6 - 1 = 10 characters long,
            // which gives "game.ini:8".
            found.push_back(Reported{line.substr(dir.size() + 1, at - dir.size() - 1), severity, line});
            // One line is one finding. Without this, a line holding both patterns would be entered
            // twice and count twice against the row's limit.
            break;
        }
    }
    return found;
}

// The findings without the reachability pass's: a mistake often leaves some
// zone, trigger, action or use out of reach as well, which its own tests cover.
std::vector<Reported> singleFileFindings(const std::vector<Reported>& findings) {
    // Pieces of the checker's own messages, matched as they stand, blanks and colons included.
    // They have to follow its wording: if a message is rephrased there and not here, its findings
    // are no longer taken out, and rows with a small `others` start to fail although the mistake
    // itself is still found.
    static const char* const kReachability[] = {" never runs: ", " never fires: ", "no path reaches zone",
                                                " never happens: ", " takes nothing: "};
    // A new list, with the order kept and the input left alone, because the test still needs the
    // full list to look for the expected finding.
    std::vector<Reported> kept;
    for (const Reported& finding : findings) {
        // One matching phrase anywhere in the report line is enough to leave the finding out.
        // Place and severity play no part, so errors and warnings are treated alike.
        const bool reach = std::any_of(std::begin(kReachability), std::end(kReachability), [&](const char* words) {
            return finding.line.find(words) != std::string::npos;
        });
        if (!reach) kept.push_back(finding);
    }
    return kept;
}

// Makes the clean game with the row's edits and returns its report.
std::string checkedReport(const Mistake& mistake, std::string& dir) {
    // A copy for this row alone. The edits change the map in place, and the next row must start
    // from the clean files again.
    std::map<std::string, std::string> files = cleanGame();
    for (const Edit& edit : mistake.edits) {
        // A rename has an empty `from`, so there is no text to replace. It also has to wait until
        // the files are on disk, which is done in the second loop.
        if (edit.rename) continue;
        // Works on the map's present text, not on the clean one, so edits of one file build on
        // each other. In ObjectElementCapital the first edit turns the opening tag of object 4
        // into "<Object", and the second changes the closing tag in that already altered text.
        const std::string changed = replaced(files[edit.file], edit.from, edit.to);
        // Guards the catalogue itself. If the clean game changes and `from` no longer occurs, the
        // row would check an unedited game: a mistake would look missed, and a look-alike would
        // pass without testing anything. It is an EXPECT because GoogleTest's ASSERT macros return
        // without a value and so do not compile in a function that returns a string.
        EXPECT_NE(changed, files[edit.file]) << edit.file << ": " << edit.from;
        // Written back even when the check above failed, in which case the text is the same as
        // before. The row then goes on and its report is still shown.
        files[edit.file] = changed;
    }
    // Made from the edited map only after all text edits are done, since later changes to the map
    // are not looked at by this function again. The renames below need this object for the places
    // of the files.
    const CheckedGame game(files);
    for (const Edit& edit : mistake.edits) {
        // This form of rename() throws when the file is not there or cannot be moved. The
        // exception leaves the loop over the catalogue, so a wrong path in one row ends the whole
        // test instead of failing just that row. The renames in the catalogue stay within one
        // folder, so no folder has to be created first.
        if (edit.rename) std::filesystem::rename(game.file(edit.file), game.file(edit.to));
    }
    // check() asks for it, but it is not passed on: the catalogue judges a row by its findings,
    // not by the status of the whole check.
    int status = -1;
    // Copied out because `game` is gone when the function returns. The caller uses the folder only
    // as text, to recognise and shorten the lines of the report, and does not open anything in it.
    dir = game.path();
    return game.check(status);
}

}  // namespace

// Walks the whole table in one test instead of one test per row, which lets it count the hits and
// print the rate at the end. The checks on a row are EXPECTs, so a failing row is noted and the
// following ones still run.
TEST(MistakeCatalogue, EveryMistakeIsFoundAtItsFileAndLine) {
    // `mistakes` counts the rows that expect a finding and were run on this system, `found` those
    // of them that were hit. Look-alikes and skipped rows are in neither, so they do not change
    // the rate.
    int mistakes = 0, found = 0;
    for (const Mistake& mistake : catalogue()) {
        // Stays in force to the end of this turn of the loop, so it also labels a failure inside
        // checkedReport(), such as an edit that changed nothing.
        SCOPED_TRACE(mistake.name);
        // Where the case of file names does not matter, a font given as "DejaVuSans.ttf" does find
        // dejavusans.ttf, and there is no mistake to report. The row is skipped before a game is
        // made for it.
        if (mistake.caseOfNames && kWindowsPaths) continue;
        // Filled by checkedReport(). The report names files with their folder in front, so
        // findingsOf() needs this to pick out the lines and to cut them down to the form the rows
        // use.
        std::string dir;
        const std::string report = checkedReport(mistake, dir);
        // Both lists are kept because they answer different questions: the full one whether the
        // expected finding is there, the filtered one how much else was reported.
        const std::vector<Reported> all = findingsOf(report, dir);
        const std::vector<Reported> findings = singleFileFindings(all);
        // Has to come before the search below: `where` and `severity` are null in these rows, and
        // comparing a std::string with a null char pointer is undefined behaviour.
        if (!mistake.where) {
            // Errors and warnings both fail a look-alike. Findings about reachability do not, as
            // they were filtered out, so a row here says nothing about whether its change leaves
            // something out of reach.
            EXPECT_TRUE(findings.empty()) << report;
            continue;
        }
        // Counted only after both `continue` lines above, so that the total matches the rows that
        // are really searched for a finding.
        ++mistakes;
        bool hit = false;
        // Searches the unfiltered list, so a row may expect a finding whose wording is one of the
        // reachability phrases. With the filtered list such a row could not be hit.
        for (const Reported& finding : all) {
            // Place and severity must agree in the same finding: an error at game.ini:5 and a
            // warning at game.ini:7 do not together make a warning at game.ini:5. The message is
            // not compared, so rewording one does not break a row. Once true, `hit` stays true.
            hit = hit || (finding.where == mistake.where && finding.severity == mistake.severity);
        }
        // Counted apart from the EXPECT below, so the rate printed at the end is right even when
        // some rows fail.
        found += hit ? 1 : 0;
        // Prints the expected place and the whole report, which is usually enough to see whether
        // the finding is missing, on another line or of the other severity.
        EXPECT_TRUE(hit) << "expected " << mistake.where << ": " << mistake.severity << "\n" << report;
        // Keeps one mistake from setting off a flood of messages. With others = 2, as in
        // ZoneWidthWrong, three findings pass and a fourth fails the row. An expected finding that
        // the filter took out is not counted here. The cast gives both sides the same unsigned
        // type, as size() is unsigned.
        EXPECT_LE(findings.size(), static_cast<std::size_t>(1 + mistake.others)) << report;
    }
    // For the reader of the test's output only; no check depends on it. 100.0 comes first so that
    // the division is done in floating point: 3 of 4 gives 75.0, where 3 / 4 in integers would be
    // 0. With no row counted the rate is printed as 0.0 instead of dividing by zero.
    std::printf("mistake catalogue: %d of %d mistakes found (%.1f %%)\n", found, mistakes,
                mistakes ? 100.0 * found / mistakes : 0.0);
}
