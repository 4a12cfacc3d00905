// A catalogue of single mistakes a hobbyist author makes, each made in the
// clean little game of checked_game.h, with the finding an author would want:
// the file, the line and whether the player cannot do it (error) or does it,
// likely not as meant (warning). Rows without a place are clean look-alikes
// that must give no finding at all. A row counts as caught when a finding at
// its place with its severity is in the report.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "checked_game.h"

namespace {

// One change to the clean game's folder.
struct Edit {
    // The kinds are applied at two different moments. Replace, Whole and Append change the file
    // texts in editedFiles, before the game is written to disk; Copy, Picture and Remove work on
    // the written folder in applyFileEdits. Both functions walk the whole list of edits and
    // silently pass over the kinds that are not theirs, so a new kind has no effect until one of
    // them gets a branch for it.
    enum Kind { Replace, Whole, Append, Remove, Copy, Picture } kind;
    // Relative to the game's folder, with forward slashes. It serves both as the key into the map
    // of file texts and as the name given to the game's file() and write(), so one spelling has to
    // fit both. For Copy it is the new file, not the source.
    std::string path;
    // A Replace text must stand in the file when its turn comes, that is, after the earlier edits
    // of the same row; otherwise editedFiles reports a test failure. A Copy source must exist on
    // disk once the game is written, so it can also be a sound or picture that is not among the
    // texts.
    std::string from;  // Replace: the text replaced; Copy: the file copied
    std::string to;    // Replace: the new text; Whole, Append: the content
    // The defaults let the helpers for the other kinds leave the size out of their braces. Only
    // applyFileEdits reads it, and only for Picture.
    int w = 0, h = 0;  // Picture: its size
};

// Replaces the first `from` of text file `path` with `to`.
Edit sub(const std::string& path, const std::string& from, const std::string& to) {
    return {Edit::Replace, path, from, to};
}
// Writes the whole file `path`.
Edit put(const std::string& path, const std::string& content) { return {Edit::Whole, path, "", content}; }
// Appends `content` to text file `path`.
Edit append(const std::string& path, const std::string& content) { return {Edit::Append, path, "", content}; }
// Removes file `path` (a text file or one the fixture writes).
Edit drop(const std::string& path) { return {Edit::Remove, path, "", ""}; }
// Copies file `from` of the game to `path`.
Edit copy(const std::string& from, const std::string& path) { return {Edit::Copy, path, from, ""}; }
// Writes a w x h PNG picture as `path`.
Edit picture(const std::string& path, int w, int h) { return {Edit::Picture, path, "", "", w, h}; }
// Moves file `from` to `to`.
std::vector<Edit> rename(const std::string& from, const std::string& to) { return {copy(from, to), drop(from)}; }

// Inserts `line` into game.ini as its line 8 (the last of [general]).
Edit gameLine8(const std::string& line) { return sub("game.ini", "[sound]\n", line + "\n[sound]\n"); }
// Appends a [video] group to game.ini with `line` as line 12.
Edit videoLine12(const std::string& line) { return append("game.ini", "[video]\n" + line + "\n"); }
// Inserts `object` into objects.xml as its line 8.
Edit objectLine8(const std::string& object) { return sub("objects.xml", "</objects>", "\t" + object + "\n</objects>"); }
// Inserts `action` into actions.xml as its line 7.
Edit actionLine7(const std::string& action) { return sub("actions.xml", "</actions>", "\t" + action + "\n</actions>"); }

const std::string kWall = "<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>";
const std::string kStone = "<action id=\"2\"><usetext><p>Stone.</p></usetext></action>";
const std::string kWell = "<image x=\"0\" y=\"0\">tiles.png</image><ambient vol=\"50\">wind.wav</ambient>";
const std::string kTeleport = "<teleport zone=\"hall\" x=\"1\" y=\"1\" dir=\"1\" action=\"2\"/>";
// One look-alike row uses this to swap the sound and the cutscene of action 4. It searches for the
// sound element with this text directly behind it, so the two must stay neighbours in the clean
// actions.xml, with no blank between them.
const std::string kCutscene = "<cutscene image=\"intro.png\" transition=\"fade\" duration=\"1\"/>";
// The part before the dot names the zone and the part after it gives the column and row, here
// relative to the cell where the action runs. The rows on wrong changes replace the whole element
// and break one part each: "hall.5,0" a cell outside the zone, "hal.1,0" an unknown zone,
// "!this+1,!this" no zone part at all.
const std::string kChange = "<change from=\"!this.!this+1,!this\" to=\"2\"/>";

// Replaces the wall's line of objects.xml (line 4) with `object`.
Edit wallIs(const std::string& object) { return sub("objects.xml", kWall, object); }
// Replaces action 2's line of actions.xml (line 4) with `action`.
Edit stoneIs(const std::string& action) { return sub("actions.xml", kStone, action); }

// One line of the catalogue: what is changed and what the report must then say. The rows are
// filled by position, so the order of the fields matters, and a field added before knownMiss would
// have to be given in each row.
struct Row {
    // Appears in the failure message, in the list of missed rows and in the message about a
    // replaced text that was not found. It is the only handle for finding the row again, as the
    // test does not number them.
    const char* name;
    // Text edits are applied in the order given, each on the result of the one before. Edits on
    // disk come after all text edits wherever they stand in the list, and removals come last of
    // all. An empty list checks the clean game as it is.
    std::vector<Edit> edits;
    // The path is relative to the game's folder; caught() puts the folder in front. With a line,
    // only a finding at exactly that line counts. Without one, a finding for the file as a whole
    // or at any of its lines will do, which suits a key that is missing and so has no line.
    const char* where;     // "FILE:LINE" or "FILE"; "" for a clean look-alike
    // Compared literally with the word in the report, so an error where a warning is expected
    // counts as a miss, and the other way round. Clean rows give an empty text, which is never
    // looked at.
    const char* severity;  // "error" or "warning"
    // When set, the row is still run, counted and listed among the missed ones, but it does not
    // fail the test. Left out of a row's braces, it is false, so a row is binding unless it says
    // otherwise.
    bool knownMiss = false;
};

// Needed because rename gives a list of two edits, which cannot stand as a single element inside a
// row's braces. The first list is taken by value and extended, so the caller's lists stay
// unchanged; an empty second list gives back the first as it was.
std::vector<Edit> join(std::vector<Edit> a, const std::vector<Edit>& b) {
    // The second list goes behind the first, which keeps the order of the text edits: those in `a`
    // are applied before those in `b`.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The short names keep the table readable. The words themselves must be spelled exactly as the
// checker prints them after the place, because caught() searches the report for "PLACE: error: ".
const char* const E = "error";
const char* const W = "warning";
// An empty place is what marks a row as a look-alike: the test looks at the content of `where`,
// not at this constant, so a plain "" would mean the same.
const char* const CLEAN = "";

// Builds the whole table anew at each call; the test calls it once. The expected place is where
// the checker puts the finding, which need not be the file that was edited. Setting hero_id to 2
// edits zones/room.ini, yet the finding is expected at objects.xml:4, where the unsuitable object
// is defined. Likewise a speaker without a picture is named at the object, not at the text that
// lets it speak.
std::vector<Row> rows() {
    return {
        // ---- game.ini ----
        {"game name with blanks unquoted", {sub("game.ini", "\"Clean Game\"", "Clean Game")}, "game.ini:3", W},
        {"initial action as a number", {sub("game.ini", "initial_action = \"1\"", "initial_action = 1")}, "game.ini:6", W},
        {"initial action undefined", {sub("game.ini", "initial_action = \"1\"", "initial_action = \"9\"")}, "game.ini:6", E},
        {"initial action list with commas", {sub("game.ini", "initial_action = \"1\"", "initial_action = \"1,2\"")}, "game.ini:6", E},
        {"initial zone misspelt", {sub("game.ini", "\"room\"", "\"rooom\"")}, "game.ini:5", E},
        {"initial zone with .ini", {sub("game.ini", "\"room\"", "\"room.ini\"")}, "game.ini:5", E},
        {"initial zone with folder", {sub("game.ini", "\"room\"", "\"zones/room\"")}, "game.ini:5", E},
        {"initial zone key misspelt", {sub("game.ini", "initial_zone", "initial_zon")}, "game.ini:5", W},
        {"font without extension", {sub("game.ini", "\"dejavusans.ttf\"", "\"dejavusans\"")}, "game.ini:7", E},
        {"font with extra extension", {sub("game.ini", "\"dejavusans.ttf\"", "\"dejavusans.ttf.ttf\"")}, "game.ini:7", E},
        {"font outside the game", {sub("game.ini", "\"dejavusans.ttf\"", "\"../fonts/dejavusans.ttf\"")}, "game.ini:7", E},
        {"font colour with #", {gameLine8("font_color = \"#ff0000\"")}, "game.ini:8", W},
        {"font colour as a word", {gameLine8("font_color = \"red\"")}, "game.ini:8", W},
        {"font colour of five digits", {gameLine8("font_color = \"ff000\"")}, "game.ini:8", W},
        {"font colour unquoted digits", {gameLine8("font_color = 000000")}, "game.ini:8", W},
        {"font colour with alpha", {gameLine8("font_color = \"0xffffff80\"")}, "game.ini:8", W},
        {"background without alpha", {gameLine8("font_background = \"0x000000\"")}, "game.ini:8", W},
        {"background unquoted digits", {gameLine8("font_background = 10203040")}, "game.ini:8", W},
        {"font style capitalised", {gameLine8("font_style = \"Bold\"")}, "game.ini:8", W},
        {"font style unknown word", {gameLine8("font_style = \"strikethrough\"")}, "game.ini:8", W},
        {"font style italics", {gameLine8("font_style = \"italics\"")}, "game.ini:8", W},
        {"font size 0", {gameLine8("font_size = 0")}, "game.ini:8", W},
        {"font size quoted", {gameLine8("font_size = \"12\"")}, "game.ini:8", W},
        {"font size decimal", {gameLine8("font_size = 12.5")}, "game.ini:8", W},
        {"font size huge", {gameLine8("font_size = 600")}, "game.ini:8", W},
        {"exit choice unquoted yes/no word", {gameLine8("exit_no = No")}, "game.ini:8", W},
        {"author with glued comment sign", {sub("game.ini", "\"Tests\"", "Me;You")}, "game.ini:4", W},
        {"key given twice", {gameLine8("initial_zone = \"hall\"")}, "game.ini:8", W},
        {"sound key in general", {gameLine8("default_use_volume = 90")}, "game.ini:8", W},
        {"group capitalised", {sub("game.ini", "[general]", "[General]")}, "game.ini:2", W},
        {"comment that never ends", {gameLine8("/* old settings")}, "game.ini:8", W},
        {"group line without bracket", {sub("game.ini", "[sound]", "[sound")}, "game.ini:8", W},
        {"byte-order mark in game.ini", {sub("game.ini", "; A small", "\xEF\xBB\xBF; A small")}, "game.ini:1", W},
        {"default sound missing", {sub("game.ini", "\"tock.wav\"", "\"tock.ogg\"")}, "game.ini:9", E},
        {"default sound named twice .wav", {sub("game.ini", "\"tock.wav\"", "\"tock.wav.wav\"")}, "game.ini:9", E},
        {"default sound file with extra extension", join(rename("sounds/tock.wav", "sounds/tock.wav.wav"), {}),
         "game.ini:9", E},
        {"default volume too loud", {sub("game.ini", "default_use_volume = 64", "default_use_volume = 200")},
         "game.ini:10", W},
        {"default volume negative", {sub("game.ini", "default_use_volume = 64", "default_use_volume = -1")},
         "game.ini:10", W},
        {"default volume quoted", {sub("game.ini", "default_use_volume = 64", "default_use_volume = \"64\"")},
         "game.ini:10", W},
        {"odd screen width", {videoLine12("screen_width = 321")}, "game.ini:12", W},
        {"area width 0", {videoLine12("area_width = 0")}, "game.ini:12", W},
        {"area width larger than the screen", {videoLine12("area_width = 640")}, "game.ini:12", W},
        {"screen width as decimal", {videoLine12("screen_width = 640.0")}, "game.ini:12", W},

        // ---- zone files ----
        {"zone wider than its map", {sub("zones/room.ini", "width = 4", "width = 5")}, "zones/room.map:1", E},
        {"start on a wall", {sub("zones/room.ini", "hero_x = 1", "hero_x = 0")}, "zones/room.ini:4", W},
        {"start outside the zone", {sub("zones/room.ini", "hero_x = 1", "hero_x = 7")}, "zones/room.ini:4", W},
        {"start column decimal", {sub("zones/room.ini", "hero_x = 1", "hero_x = 2.0")}, "zones/room.ini:4", W},
        {"start row negative", {sub("zones/room.ini", "hero_y = 1", "hero_y = -1")}, "zones/room.ini:5", W},
        {"facing 4", {sub("zones/room.ini", "hero_dir = 1", "hero_dir = 4")}, "zones/room.ini:6", W},
        {"facing as a word", {sub("zones/room.ini", "hero_dir = 1", "hero_dir = \"down\"")}, "zones/room.ini:6", W},
        {"facing given twice", {sub("zones/room.ini", "hero_id = 3\n", "hero_id = 3\nhero_dir = 3\n")},
         "zones/room.ini:8", W},
        {"hero id undefined", {sub("zones/room.ini", "hero_id = 3", "hero_id = 9")}, "zones/room.ini:7", E},
        // the player draws a 16 x 16 hero as four rows of 4 pixels: a warning
        {"hero is a one-tile object", {sub("zones/room.ini", "hero_id = 3", "hero_id = 2")}, "objects.xml:4", W},
        {"hero key misspelt", {sub("zones/room.ini", "hero_dir", "hero_direction")}, "zones/room.ini:6", W},
        {"music missing", {sub("zones/room.ini", "\"tune.wav\"", "\"tune.ogg\"")}, "zones/room.ini:9", E},
        {"music without extension", {sub("zones/room.ini", "\"tune.wav\"", "\"tune\"")}, "zones/room.ini:9", E},
        {"music file with extra extension", rename("music/tune.wav", "music/tune.wav.ogg"), "zones/room.ini:9", E},
        {"music named with its folder", {sub("zones/room.ini", "\"tune.wav\"", "\"music/tune.wav\"")},
         "zones/room.ini:9", E},
        {"music under general", {sub("zones/room.ini", "hero_id = 3\n[sound]\nmusic = \"tune.wav\"\n",
                                     "hero_id = 3\nmusic = \"tune.wav\"\n[sound]\n")},
         "zones/room.ini:8", W},
        {"sound group capitalised", {sub("zones/room.ini", "[sound]", "[Sound]")}, "zones/room.ini:8", W},
        {"music volume too loud", {append("zones/room.ini", "music_volume = 300\n")}, "zones/room.ini:12", W},
        {"ambient volume negative", {sub("zones/room.ini", "ambient_volume = 40", "ambient_volume = -5")},
         "zones/room.ini:11", W},
        {"ambient name with a blank", {sub("zones/room.ini", "\"wind.wav\"", "\"wind.wav \"")},
         "zones/room.ini:10", E},
        {"ambient leaving its folder", {sub("zones/room.ini", "\"wind.wav\"", "\"../sounds/wind.wav\"")},
         "zones/room.ini:10", E},
        {"ambient is not a sound", {sub("zones/room.ini", "\"wind.wav\"", "\"junk.wav\"")}, "zones/room.ini:10", E},
        {"byte-order mark before the group", {sub("zones/room.ini", "[general]", "\xEF\xBB\xBF[general]")},
         "zones/room.ini:1", E},
        // a missing key has no line
        {"zone without width", {put("zones/hall.ini", "[general]\nheight = 3\n")}, "zones/hall.ini", E},
        {"second zone's hero id differs", {put("zones/hall.ini", "[general]\nwidth = 3\nheight = 3\nhero_id = 5\n")},
         "zones/hall.ini:4", W},
        {"zone file with extra extension", rename("zones/hall.ini", "zones/hall.ini.ini"), "zones/hall.ini.ini", W},
        {"zone no path reaches", {put("zones/cellar.ini", "[general]\nwidth = 3\nheight = 3\n"),
                                  put("zones/cellar.map", "2,2,2,\n2,1,2,\n2,2,2,\n")},
         "zones/cellar.ini:1", W},

        // ---- maps ----
        {"row one cell short", {sub("zones/room.map", "2,1,1,2,", "2,1,1,")}, "zones/room.map:2", E},
        {"letter l for 1", {sub("zones/room.map", "2,1,1,2,", "2,1,l,2,")}, "zones/room.map:2", E},
        {"semicolons between cells", {sub("zones/room.map", "2,1,1,2,", "2;1;1;2;")}, "zones/room.map:2", E},
        {"undefined id in the map", {sub("zones/room.map", "2,2,2,2,\n1,", "2,2,99,2,\n1,")}, "zones/room.map:3", E},
        {"id above 65535", {sub("zones/room.map", "2,2,2,2,\n1,", "2,2,70000,2,\n1,")}, "zones/room.map:3", E},
        {"last row one cell short", {sub("zones/room.map", "2,2,2,2,\n1,", "2,2,2,\n1,")}, "zones/room.map:3", E},
        {"trigger action undefined", {sub("zones/room.map", "2,1,3", "2,1,8")}, "zones/room.map:5", E},
        {"trigger outside the zone", {sub("zones/room.map", "2,1,3", "5,1,3")}, "zones/room.map:5", E},
        {"trigger on a wall", {sub("zones/room.map", "1,1,2\n", "0,0,2\n")}, "zones/room.map:4", W},
        {"trigger coordinates swapped", {sub("zones/room.map", "2,1,3", "1,2,3")}, "zones/room.map:5", W},
        {"trigger given twice", {append("zones/room.map", "2,1,2\n")}, "zones/room.map:6", W},
        {"trigger with semicolons", {sub("zones/room.map", "2,1,3", "2;1;3")}, "zones/room.map:5", E},
        // the player's map reader skips such a trigger
        {"trigger list with a blank", {sub("zones/room.map", "2,1,3", "2,1,3; 2")}, "zones/room.map:5", E},
        {"trigger walled in", {put("zones/room.map", "2,2,2,2,\n2,1,2,1,\n2,2,2,2,\n1,1,2\n3,1,3\n")},
         "zones/room.map:5", W},
        {"trigger on the teleport's landing cell only", {append("zones/hall.map", "1,1,2\n")}, "zones/hall.map:4", W},
        {"byte-order mark in a map", {sub("zones/room.map", "2,2,2,2,\n2,1", "\xEF\xBB\xBF" "2,2,2,2,\n2,1")},
         "zones/room.map:1", E},
        {"map file with extra extension", rename("zones/hall.map", "zones/hall.map.txt"), "zones/hall.map.txt", W},
        // the zone cannot be loaded
        {"map of another zone's name", rename("zones/hall.map", "zones/hal.map"), "zones/hal.map", E},

        // ---- floors ----
        {"floor one cell short", {put("zones/room.floor.map", "1,1,1,1,\n1,1,1,1,\n1,1,1,\n")},
         "zones/room.floor.map:3", E},
        {"floor with undefined id", {put("zones/room.floor.map", "1,1,1,1,\n1,7,1,1,\n1,1,1,1,\n")},
         "zones/room.floor.map:2", E},
        {"floor with a trigger line", {put("zones/room.floor.map", "-1,-1,-1,-1,\n-1,-1,-1,-1,\n-1,-1,-1,-1,\n1,1,2\n")},
         "zones/room.floor.map:4", W},
        {"floor of no zone", {put("zones/cellar.floor.map", "1,1,\n1,1,\n")}, "zones/cellar.floor.map", W},

        // ---- objects.xml ----
        {"picture with extra extension", {sub("objects.xml", "<image x=\"0\" y=\"0\">tiles.png", "<image x=\"0\" y=\"0\">tiles.png.png")},
         "objects.xml:3", E},
        {"picture file with extra extension",
         join(rename("images/hero.png", "images/hero.png.png"), {}), "objects.xml:5", E},
        {"picture name with a leading blank", {sub("objects.xml", ">tiles.png</image><use action=\"2\"", "> tiles.png</image><use action=\"2\"")},
         "objects.xml:4", E},
        {"picture named with its folder", {sub("objects.xml", "<image>hero.png", "<image>images/hero.png")},
         "objects.xml:5", E},
        {"cut-out right of the sheet", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"2\" y=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", E},
        {"cut-out below the sheet", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"1\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", E},
        {"cut-out at a negative column", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"-1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", E},
        {"row without column", {wallIs("<object id=\"2\"><name>Wall</name><image y=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"frames without column", {wallIs("<object id=\"2\"><name>Wall</name><image frames=\"2\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"frames 0", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\" frames=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"margin on a sheet without one", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\" margin=\"1\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"pixel cut-out off the sheet", {wallIs("<object id=\"2\"><name>Wall</name><image px=\"30\" py=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", E},
        {"pixel width not whole frames", {wallIs("<object id=\"2\"><name>Wall</name><image px=\"0\" py=\"0\" pw=\"20\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"walkable no", {wallIs("<object id=\"2\"><name>Wall</name><walkable>no</walkable><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        // no cell of the start row is walkable: hero_y is named
        {"floor not walkable", {sub("objects.xml", "<name>Floor</name><walkable/>", "<name>Floor</name>")},
         "zones/room.ini:5", W},
        {"two names", {sub("objects.xml", "<name>Floor</name>", "<name>Floor</name><name>Grass</name>")},
         "objects.xml:3", W},
        {"two pictures", {sub("objects.xml", "<name>Floor</name>", "<name>Floor</name><image>hero.png</image>")},
         "objects.xml:3", W},
        {"name element capitalised", {sub("objects.xml", "<name>Floor</name>", "<Name>Floor</Name>")}, "objects.xml:3", W},
        {"description misspelt", {wallIs("<object id=\"2\"><name>Wall</name><discription>Cold.</discription><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"object id twice", {objectLine8("<object id=\"2\"><name>Rock</name><image x=\"1\" y=\"0\">tiles.png</image></object>")},
         "objects.xml:8", W},
        // the player defines object 0 instead; the cells naming 1 are the errors
        {"object id not a number", {sub("objects.xml", "<object id=\"1\">", "<object id=\"x1\">")}, "objects.xml:3", W},
        {"use action undefined", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"9\"/></object>")},
         "objects.xml:4", E},
        {"second use for the same user", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/><use action=\"4\"/></object>")},
         "objects.xml:4", W},
        {"step-on use on a wall", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use user=\"-1\" action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"use with an undefined item", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/><use user=\"7\" action=\"2\"/></object>")},
         "objects.xml:4", E},
        {"use with an item never got", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/><use user=\"4\" action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"use attribute capitalised", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use Action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"use action list with commas", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2,3\"/></object>")},
         "objects.xml:4", E},
        {"ambient without volume", {sub("objects.xml", "<ambient vol=\"50\">", "<ambient>")}, "objects.xml:6", W},
        {"ambient missing", {sub("objects.xml", "wind.wav</ambient>", "wind.ogg</ambient>")}, "objects.xml:6", E},
        {"ambient too loud", {sub("objects.xml", "<ambient vol=\"50\">", "<ambient vol=\"500\">")}, "objects.xml:6", W},
        {"ambient volume in percent", {sub("objects.xml", "<ambient vol=\"50\">", "<ambient vol=\"50%\">")},
         "objects.xml:6", W},
        {"map object without a picture", {sub("objects.xml", "<walkable/><image x=\"0\" y=\"0\">tiles.png</image>", "<walkable/>")},
         "objects.xml:3", W},
        {"carried object without a name",
         {objectLine8("<object id=\"6\"><image x=\"0\" y=\"0\">tiles.png</image></object>"),
          stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd id=\"6\"/></action>")},
         "objects.xml:8", W},
        {"portrait missing", {sub("objects.xml", "<name>Hero</name><image>hero.png</image>", "<name>Hero</name><image>hero.png</image><portrait>face.png</portrait>")},
         "objects.xml:5", E},
        {"portrait too large", {picture("images/face.png", 200, 200),
                                sub("objects.xml", "<name>Hero</name><image>hero.png</image>", "<name>Hero</name><image>hero.png</image><portrait>face.png</portrait>")},
         "objects.xml:5", W},
        {"hero rows not 16 high", {sub("objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"", "<image>odd.png</image></object>\n\t<object id=\"4\"")},
         "objects.xml:5", W},
        {"hero picture too low", {sub("objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"", "<image>thin.png</image></object>\n\t<object id=\"4\"")},
         "objects.xml:5", E},
        {"hero of 32-pixel frames", {picture("images/knight.png", 64, 128),
                                     sub("objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"", "<image>knight.png</image></object>\n\t<object id=\"4\"")},
         "objects.xml:5", W},
        {"picture is a GIF", {put("images/rock.png", "GIF89a\x10\x00\x10\x00 not really"),
                              sub("objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"", "<image>rock.png</image></object>\n\t<object id=\"4\"")},
         "objects.xml:5", E},
        {"ampersand unescaped", {sub("objects.xml", "<name>Wall</name>", "<name>Salt & Stone</name>")}, "objects.xml:4", E},
        {"closing tag missing", {sub("objects.xml", "<name>Wall</name>", "<name>Wall</nam>")}, "objects.xml:4", E},

        // ---- actions.xml ----
        {"delay in seconds", {sub("actions.xml", "delay=\"500\"", "delay=\"0.5\"")}, "actions.xml:3", W},
        {"delay of 5 ms", {sub("actions.xml", "delay=\"500\"", "delay=\"5\"")}, "actions.xml:3", W},
        {"delay negative", {sub("actions.xml", "delay=\"500\"", "delay=\"-500\"")}, "actions.xml:3", W},
        {"delay of days", {sub("actions.xml", "delay=\"500\"", "delay=\"500000000\"")}, "actions.xml:3", W},
        {"delay with unit", {sub("actions.xml", "delay=\"500\"", "delay=\"500ms\"")}, "actions.xml:3", W},
        {"doaction undefined", {sub("actions.xml", "<doaction id=\"2\"", "<doaction id=\"9\"")}, "actions.xml:3", E},
        {"doaction list with commas", {sub("actions.xml", "<doaction id=\"2\"", "<doaction id=\"2,3\"")}, "actions.xml:3", E},
        {"doaction of itself without delay", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><doaction id=\"2\"/></action>")},
         "actions.xml:4", W},
        {"duration in milliseconds", {sub("actions.xml", "duration=\"1\"", "duration=\"500\"")}, "actions.xml:6", W},
        {"duration negative", {sub("actions.xml", "duration=\"1\"", "duration=\"-1\"")}, "actions.xml:6", W},
        {"duration User", {sub("actions.xml", "duration=\"1\"", "duration=\"User\"")}, "actions.xml:6", W},
        {"duration with unit", {sub("actions.xml", "duration=\"1\"", "duration=\"2s\"")}, "actions.xml:6", W},
        {"duration with decimal comma", {sub("actions.xml", "duration=\"1\"", "duration=\"2,5\"")}, "actions.xml:6", W},
        {"duration 0", {sub("actions.xml", "duration=\"1\"", "duration=\"0\"")}, "actions.xml:6", W},
        {"cutscene picture missing", {sub("actions.xml", "image=\"intro.png\"", "image=\"intro.jpg\"")}, "actions.xml:6", E},
        {"cutscene picture with extra extension", rename("cutscenes/intro.png", "cutscenes/intro.png.png"),
         "actions.xml:6", E},
        {"cutscene picture named with its folder", {sub("actions.xml", "image=\"intro.png\"", "image=\"cutscenes/intro.png\"")},
         "actions.xml:6", E},
        {"transition unknown", {sub("actions.xml", "transition=\"fade\"", "transition=\"crossfade\"")}, "actions.xml:6", W},
        {"transition capitalised", {sub("actions.xml", "transition=\"fade\"", "transition=\"Fade\"")}, "actions.xml:6", W},
        {"teleport zone misspelt", {sub("actions.xml", "zone=\"hall\"", "zone=\"hal\"")}, "actions.xml:5", E},
        {"teleport zone with extension", {sub("actions.xml", "zone=\"hall\"", "zone=\"hall.map\"")}, "actions.xml:5", E},
        {"teleport onto a wall", {sub("actions.xml", "y=\"1\" dir", "y=\"2\" dir")}, "actions.xml:5", W},
        {"teleport outside the zone", {sub("actions.xml", "x=\"1\" y=\"1\" dir", "x=\"5\" y=\"1\" dir")}, "actions.xml:5", E},
        {"teleport facing 5", {sub("actions.xml", "dir=\"1\" action", "dir=\"5\" action")}, "actions.xml:5", W},
        {"teleport without y", {sub("actions.xml", " y=\"1\" dir", " dir")}, "actions.xml:5", E},
        {"teleport after-action undefined", {sub("actions.xml", "dir=\"1\" action=\"2\"", "dir=\"1\" action=\"9\"")},
         "actions.xml:5", E},
        {"teleport misspelt", {sub("actions.xml", "<teleport ", "<teleprot ")}, "actions.xml:5", W},
        {"change to undefined", {sub("actions.xml", "to=\"2\"", "to=\"9\"")}, "actions.xml:6", E},
        {"change outside its zone", {sub("actions.xml", kChange, "<change from=\"hall.5,0\" to=\"2\"/>")}, "actions.xml:6", E},
        {"change in an unknown zone", {sub("actions.xml", kChange, "<change from=\"hal.1,0\" to=\"2\"/>")}, "actions.xml:6", E},
        {"change without zone part", {sub("actions.xml", kChange, "<change from=\"!this+1,!this\" to=\"2\"/>")},
         "actions.xml:6", E},
        {"change without to", {sub("actions.xml", kChange, "<change from=\"!this\"/>")}, "actions.xml:6", E},
        {"sound without volume", {sub("actions.xml", "<sound vol=\"64\">", "<sound>")}, "actions.xml:6", W},
        {"sound missing", {sub("actions.xml", "tock.wav</sound>", "tock.ogg</sound>")}, "actions.xml:6", E},
        {"sound leaving its folder", {sub("actions.xml", "tock.wav</sound>", "../sounds/tock.wav</sound>")}, "actions.xml:6", E},
        {"sound that is no sound", {sub("actions.xml", "tock.wav</sound>", "junk.wav</sound>")}, "actions.xml:6", E},
        {"sound too loud", {sub("actions.xml", "<sound vol=\"64\">", "<sound vol=\"255\">")}, "actions.xml:6", W},
        {"two sounds", {sub("actions.xml", "<sound vol=\"64\">tock.wav</sound>", "<sound vol=\"64\">tock.wav</sound><sound vol=\"64\">wind.wav</sound>")},
         "actions.xml:6", W},
        {"box off the screen", {sub("actions.xml", "<p>Stone.</p>", "<p x=\"200\" y=\"40\" w=\"240\" h=\"160\">Stone.</p>")},
         "actions.xml:4", W},
        {"empty box", {sub("actions.xml", "<p>Stone.</p>", "<p></p>")}, "actions.xml:4", W},
        {"text without a box", {sub("actions.xml", "<p>Stone.</p>", "Stone.")}, "actions.xml:4", W},
        {"text too long for its box", {sub("actions.xml", "<p>Stone.</p>", "<p w=\"60\" h=\"20\">A cold and very hard grey stone wall of the old house.</p>")},
         "actions.xml:4", W},
        {"speaker undefined", {sub("actions.xml", "<p>Stone.</p>", "<p speaker=\"9\">Stone.</p>")}, "actions.xml:4", E},
        // named at the object; the message names the line that lets it speak
        {"speaker without a picture",
         {objectLine8("<object id=\"6\"><name>Ghost</name></object>"), sub("actions.xml", "<p>Stone.</p>", "<p speaker=\"6\">Stone.</p>")},
         "objects.xml:8", W},
        {"two text blocks", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><usetext><p>Cold.</p></usetext></action>")},
         "actions.xml:4", W},
        {"action id twice", {actionLine7("<action id=\"2\"><usetext><p>Cold.</p></usetext></action>")}, "actions.xml:7", W},
        {"action misspelt", {actionLine7("<acton id=\"5\"><usetext><p>Cold.</p></usetext></acton>")}, "actions.xml:7", W},
        {"action never run", {actionLine7("<action id=\"5\"><usetext><p>Cold.</p></usetext></action>")}, "actions.xml:7", W},
        {"commands after execl", {stoneIs("<action id=\"2\"><execl exe=\"quon-player\"/><inventoryadd id=\"4\"/></action>")},
         "actions.xml:4", W},
        {"execl of another program", {stoneIs("<action id=\"2\"><execl exe=\"bash -c ls\"/></action>")}, "actions.xml:4", E},
        {"changehero undefined", {sub("actions.xml", "<changehero id=\"5\"/>", "<changehero id=\"9\"/>")}, "actions.xml:6", E},
        // the player draws a 16 x 16 hero as four rows of 4 pixels: a warning
        {"changehero to a one-tile object", {sub("actions.xml", "<changehero id=\"5\"/>", "<changehero id=\"2\"/>")},
         "objects.xml:4", W},
        {"inventoryadd undefined", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd id=\"9\"/></action>")},
         "actions.xml:4", E},
        {"inventoryadd 0", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd id=\"0\"/></action>")},
         "actions.xml:4", W},
        {"inventoryadd with item attribute", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd item=\"4\"/></action>")},
         "actions.xml:4", E},
        {"inventorydel never obtained", {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventorydel id=\"4\"/></action>")},
         "actions.xml:4", W},
        {"usetext element misspelt", {stoneIs("<action id=\"2\"><usetxt><p>Stone.</p></usetxt></action>")}, "actions.xml:4", W},
        {"byte-order mark and blank before the declaration", {sub("actions.xml", "<?xml", "\xEF\xBB\xBF <?xml")}, "actions.xml:1", E},


        // ---- more settings that never take effect ----
        {"key above the first group", {sub("game.ini", "; A small clean game.\n[general]\ngame_name = \"Clean Game\"\n",
                                           "game_name = \"Clean Game\"\n[general]\n")},
         "game.ini:1", W},
        {"general group twice with a key again", {append("game.ini", "[general]\ninitial_zone = \"hall\"\n")}, "game.ini:12", W},
        {"music volume without music", {sub("zones/room.ini", "music = \"tune.wav\"\n", "music_volume = 80\n")},
         "zones/room.ini:9", W},
        {"default volume without default sound", {sub("game.ini", "default_use_sound = \"tock.wav\"\n", "")}, "game.ini:9", W},
        {"start column in the sound group", {append("zones/room.ini", "hero_x = 2\n")}, "zones/room.ini:12", W},
        {"tiled map beside the map", {put("zones/hall.tmx", "<?xml version=\"1.0\"?>\n<map/>\n")}, "zones/hall.tmx", W},
        {"pixel height and tile height", {wallIs("<object id=\"2\"><name>Wall</name><image px=\"16\" py=\"0\" ph=\"16\" h=\"2\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"margin on a whole file", {sub("objects.xml", "<image>hero.png", "<image margin=\"1\">hero.png")}, "objects.xml:5", W},
        {"tile column and pixel column", {wallIs("<object id=\"2\"><name>Wall</name><image px=\"16\" py=\"0\" x=\"0\">tiles.png</image><use action=\"2\"/></object>")},
         "objects.xml:4", W},
        {"second use without user after user 0", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use user=\"0\" action=\"2\"/><use action=\"4\"/></object>")},
         "objects.xml:4", W},

        // ---- more colours and styles ----
        {"colour of three digits", {gameLine8("font_color = \"0xfff\"")}, "game.ini:8", W},
        {"colour as rgb()", {gameLine8("font_color = \"rgb(255,0,0)\"")}, "game.ini:8", W},
        {"colour with a blank inside quotes", {gameLine8("font_color = \"0xffffff \"")}, "game.ini:8", W},
        {"font style regular", {gameLine8("font_style = \"regular\"")}, "game.ini:8", W},

        // ---- more extra extensions ----
        {"icon with extension", {picture("images/icon.png", 16, 16)}, "images/icon.png", W},
        {"title picture with extension", {picture("cutscenes/title.png", 320, 240)}, "cutscenes/title.png", W},
        {"catalogue with extra extension", rename("objects.xml", "objects.xml.xml"), "objects.xml.xml", W},
        {"game font with extra extension", {put("fonts/mine.ttf.ttf", readWholeFile(QUON_TEST_FONT)),
                                            sub("game.ini", "\"dejavusans.ttf\"", "\"mine.ttf\"")},
         "game.ini:7", E},
        {"sound named with its folder", {sub("actions.xml", "tock.wav</sound>", "sounds/tock.wav</sound>")}, "actions.xml:6", E},

        // ---- more durations ----
        {"delay as a decimal", {sub("actions.xml", "delay=\"500\"", "delay=\"1000.0\"")}, "actions.xml:3", W},
        {"delay shorter than a frame", {sub("actions.xml", "delay=\"500\"", "delay=\"30\"")}, "actions.xml:3", W},

        // ---- more objects lacking what they are shown with ----
        {"empty picture name", {sub("objects.xml", "<walkable/><image x=\"0\" y=\"0\">tiles.png</image>", "<walkable/><image></image>")},
         "objects.xml:3", E},
        // the hero is not drawn at all
        {"hero without a picture", {sub("objects.xml", "<name>Hero</name><image>hero.png</image>", "<name>Hero</name>")},
         "objects.xml:5", E},
        {"carried object with an empty name",
         {objectLine8("<object id=\"6\"><name></name><image x=\"0\" y=\"0\">tiles.png</image></object>"),
          stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd id=\"6\"/></action>")},
         "objects.xml:8", W},
        {"no hero id", {sub("zones/room.ini", "hero_id = 3\n", "")}, "zones/room.ini", E},

        // ---- more reachability and places ----
        {"use of an object on no map", {objectLine8("<object id=\"6\"><name>Box</name><image x=\"0\" y=\"0\">tiles.png</image><use action=\"5\"/></object>"),
                                        actionLine7("<action id=\"5\"><usetext><p>A box.</p></usetext></action>")},
         "actions.xml:7", W},
        {"width and height swapped", {sub("zones/room.ini", "width = 4\nheight = 3", "width = 3\nheight = 4")},
         "zones/room.map:1", E},
        {"facing -1", {sub("zones/room.ini", "hero_dir = 1", "hero_dir = -1")}, "zones/room.ini:6", W},
        {"execl of a game outside", {stoneIs("<action id=\"2\"><execl exe=\"quon-player -game ../x\"/></action>")}, "actions.xml:4", E},
        {"box with a negative column", {sub("actions.xml", "<p>Stone.</p>", "<p x=\"-10\">Stone.</p>")}, "actions.xml:4", W},

        {"area height larger than the screen", {videoLine12("area_height = 480")}, "game.ini:12", W},
        {"music volume with empty music", {sub("zones/room.ini", "\"tune.wav\"", "\"\""), append("zones/room.ini", "music_volume = 80\n")},
         "zones/room.ini:12", W},
        {"text beside a box in usetext", {sub("actions.xml", "<p>Stone.</p>", "Cold. <p>Stone.</p>")}, "actions.xml:4", W},

        // ---- clean look-alikes ----
        {"clean: the base game", {}, CLEAN, ""},
        {"clean: semicolon inside quotes", {sub("game.ini", "\"Clean Game\"", "\"Clean; Game\"")}, CLEAN, ""},
        {"clean: colour with 0x unquoted", {gameLine8("font_color = 0xfff2d8")}, CLEAN, ""},
        {"clean: colour quoted digits", {gameLine8("font_color = \"000000\"")}, CLEAN, ""},
        {"clean: background with alpha", {gameLine8("font_background = 0x1c243cd0")}, CLEAN, ""},
        {"clean: two font styles", {gameLine8("font_style = \"bold italic\"")}, CLEAN, ""},
        {"clean: comment lines", {gameLine8("# colours\n// fonts\n; sizes")}, CLEAN, ""},
        {"clean: Windows line ends", {put("game.ini", "[general]\r\ngame_name = \"Clean Game\"\r\ninitial_zone = \"room\"\r\n"
                                                      "initial_action = \"1\"\r\n[sound]\r\ndefault_use_sound = \"tock.wav\"\r\n")},
         CLEAN, ""},
        {"clean: comment after a number", {sub("zones/room.ini", "width = 4", "width = 4 ; four cells")}, CLEAN, ""},
        {"clean: map with blanks", {sub("zones/room.map", "2,1,1,2,", "2 1 1 2")}, CLEAN, ""},
        {"clean: start row and column of hall", {put("zones/hall.ini", "[general]\nwidth = 3\nheight = 3\nhero_x = 1\nhero_y = 1\n")},
         CLEAN, ""},
        {"clean: empty floor", {put("zones/room.floor.map", "-1,-1,-1,-1,\n-1,-1,-1,-1,\n-1,-1,-1,-1,\n")}, CLEAN, ""},
        {"clean: delay 0", {sub("actions.xml", "delay=\"500\"", "delay=\"0\"")}, CLEAN, ""},
        {"clean: duration user", {sub("actions.xml", "duration=\"1\"", "duration=\"user\"")}, CLEAN, ""},
        {"clean: duration 2.5", {sub("actions.xml", "duration=\"1\"", "duration=\"2.5\"")}, CLEAN, ""},
        {"clean: teleport without facing", {sub("actions.xml", " dir=\"1\" action", " action")}, CLEAN, ""},
        {"clean: step-on use of the floor", {sub("objects.xml", "<name>Floor</name><walkable/>", "<name>Floor</name><walkable/><use user=\"-1\" action=\"2\"/>")},
         CLEAN, ""},
        {"clean: an entity", {sub("objects.xml", "<objects>", "<!DOCTYPE objects [<!ENTITY w \"Wall\">]>\n<objects>"),
                              sub("objects.xml", "<name>Wall</name>", "<name>&w;</name>")},
         CLEAN, ""},
        {"clean: a description", {sub("objects.xml", "<name>Wall</name>", "<name>Wall</name><description>A stone wall.</description>")},
         CLEAN, ""},
        {"clean: the well speaks", {sub("actions.xml", "<p>Stone.</p>", "<p speaker=\"4\">Stone.</p>")}, CLEAN, ""},
        {"clean: an item used on the wall",
         {stoneIs("<action id=\"2\"><usetext><p>Stone.</p></usetext><inventoryadd id=\"4\"/></action>"),
          wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/><use user=\"4\" action=\"2\"/></object>")},
         CLEAN, ""},
        {"clean: a portrait that fits", {sub("objects.xml", "<name>Hero</name><image>hero.png</image>", "<name>Hero</name><image>hero.png</image><portrait>hero.png</portrait>")},
         CLEAN, ""},
        {"clean: a list with nothing", {wallIs("<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2;-1\"/></object>")},
         CLEAN, ""},
        {"clean: an area as large as the screen", {videoLine12("area_width = 640\nscreen_width = 640")}, CLEAN, ""},
        {"clean: a picture named icon.png", {picture("images/icon.png", 16, 16),
                                            sub("objects.xml", "<walkable/><image x=\"0\" y=\"0\">tiles.png</image>", "<walkable/><image>icon.png</image>")},
         CLEAN, ""},
        {"clean: an icon beside a copy with extension", {picture("images/icon", 16, 16), picture("images/icon.png", 16, 16)}, CLEAN, ""},
        {"clean: a cutscene named title.png", {picture("cutscenes/title.png", 32, 24), sub("actions.xml", "image=\"intro.png\"", "image=\"title.png\"")},
         CLEAN, ""},
        {"clean: no hero id, object 0 is the hero", {sub("zones/room.ini", "hero_id = 3\n", ""),
                                                    objectLine8("<object id=\"0\"><name>Pip</name><image>hero.png</image></object>")},
         CLEAN, ""},
        {"clean: a quiet sound", {sub("actions.xml", "<sound vol=\"64\">", "<sound vol=\"0\">")}, CLEAN, ""},
        {"clean: colour in capitals", {gameLine8("font_color = 0xFFF2D8")}, CLEAN, ""},
        {"clean: sound after the text", {sub("actions.xml", "<sound vol=\"64\">tock.wav</sound>" + kCutscene, kCutscene + "<sound vol=\"64\">tock.wav</sound>")},
         CLEAN, ""},
    };
}

// Applies the text edits of `row` to the clean game's files.
std::map<std::string, std::string> editedFiles(const Row& row) {
    // The row works on its own copy of the clean texts, so its changes cannot reach the rows after
    // it.
    std::map<std::string, std::string> files = cleanGame();
    for (const Edit& edit : row.edits) {
        // For a path the clean game lacks, this creates an empty text, which is how rows add files
        // such as zones/cellar.ini. Being a reference, it lets the branches below write straight
        // into the map. Copy, Picture and Remove edits come through here too and leave the text as
        // it is, which means empty for a new path; their work is done later, on disk.
        std::string& text = files[edit.path];
        // There is no final else, as the three kinds that need real files are handled by
        // applyFileEdits.
        if (edit.kind == Edit::Replace) {
            // Guards the catalogue against changes of the clean game. If the text were not there,
            // the row would check a game without its mistake, and a look-alike row would even pass
            // without having tested anything. It is an EXPECT because an ASSERT can only be used
            // in a function that returns nothing, and because the remaining rows should still run.
            EXPECT_NE(text.find(edit.from), std::string::npos) << row.name << ": " << edit.from;
            text = replaced(text, edit.from, edit.to);
        } else if (edit.kind == Edit::Whole) {
            // The former text is dropped entirely, so the content must hold the complete file,
            // with its own line ends. The look-alike with Windows line ends relies on this to
            // replace each line of game.ini.
            text = edit.to;
        } else if (edit.kind == Edit::Append) {
            text += edit.to;
        }
    }
    // The result holds the texts only. The caller has to write them out through CheckedGame before
    // applyFileEdits can do the rest.
    return files;
}

// Applies the edits of `row` that touch files on disk to `game`.
void applyFileEdits(const Row& row, const CheckedGame& game) {
    // This needs the game on disk, since a copied file may be a picture or sound that the fixture
    // writes. Copies and pictures are made in a first pass and removals in a second, so that a
    // source is still there when it is copied, whatever the order within the row.
    for (const Edit& edit : row.edits) {
        if (edit.kind == Edit::Copy) {
            // Called without options, copy_file throws if the source is missing or the target
            // already exists. Either would end the whole test, not just this row, so a row must
            // copy to a name that is still free.
            std::filesystem::copy_file(game.file(edit.from), game.file(edit.path));
        } else if (edit.kind == Edit::Picture) {
            // A 32-bit surface with one byte each for alpha, red, green and blue, from the highest
            // byte to the lowest. Nothing is drawn on it, because these rows depend on the size of
            // the picture and not on its content: 200 x 200, for instance, for a portrait that is
            // too large.
            SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, edit.w, edit.h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
            std::string bytes;
            // The surface is tested first, so encodePng is never given a null pointer. On failure
            // the assertion leaves this function at once and the row's remaining disk edits are
            // not made; the calling test goes on and checks the game as it stands. ASSERT is
            // possible here only because the function returns nothing.
            ASSERT_TRUE(surface && encodePng(surface.get(), bytes));
            // Written through the game object so that the path is taken relative to its folder, as
            // with the other edits. A picture may also go to a name without an extension, such as
            // images/icon.
            game.write(edit.path, bytes);
        }
    }
    // A second walk over the same edits. Together with the copies above it completes a rename: for
    // zones/hall.map the new file is made first, then the old one is taken away.
    for (const Edit& edit : row.edits) {
        // The removal must happen on disk rather than in the map of texts, as sounds and pictures
        // can be removed too and the copy still needs its source. std::filesystem::remove does not
        // throw for a file that is not there, so a misspelt path in a row would not be noticed
        // here.
        if (edit.kind == Edit::Remove) std::filesystem::remove(game.file(edit.path));
    }
}

// Whether `report` of `game` holds a finding at `where` with `severity`.
// A place without a line ("FILE") takes a finding at any line of the file too.
bool caught(const std::string& report, const CheckedGame& game, const std::string& where, const std::string& severity) {
    // The game's folder in front and the ": " behind the place make the match exact. A row that
    // expects game.ini:1 is not satisfied by a finding at game.ini:12, because the search text
    // continues with ": " directly after the 1. The wording of the message after the severity is
    // left open, so messages can be rephrased without touching the catalogue.
    if (report.find(game.path() + "/" + where + ": " + severity + ": ") != std::string::npos) return true;
    // A colon in the place means that a line was given, and then the exact search above was the
    // only chance. This works because the paths in the table contain no colon themselves; the
    // game's own folder is not part of `where`.
    if (where.find(':') != std::string::npos) return false;
    // Path and place are plain text, so each character with a meaning in a regular expression gets
    // a backslash in front: "room.ini" becomes "room\.ini" and no longer matches "roomXini". Only
    // then is the pattern for a line number added. For zones/hall.ini with an error this accepts
    // "zones/hall.ini:3: error: ", which the plain search above does not find.
    const std::regex anyLine(std::regex_replace(game.path() + "/" + where, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             ":[0-9]+: " + severity + ": ");
    // A search and not a full match, since the finding may be anywhere in a report of many lines.
    return std::regex_search(report, anyLine);
}

// For each row the steps depend on one another: the edited texts are made, the game is written
// from them, the disk edits are applied to it, and only then does the checker run. All rows share
// one test, so a failure is recorded and the loop goes on; the figures at the end then cover the
// whole table.
TEST(IndependentCatalogue, EachMistakeIsReportedAtItsPlaceAndLookAlikesAreClean) {
    // Only rows with a mistake are counted in these two. Look-alikes stay out of the rate, as they
    // would raise it without any mistake having been caught.
    int mistakes = 0, found = 0;
    std::string misses;
    for (const Row& row : rows()) {
        // Turned into a string to compare the content; comparing the two char pointers would
        // depend on whether equal literals share an address.
        const bool clean = std::string(row.where).empty();
        // A new game for each row, built from texts that start from the clean ones. No row can be
        // affected by what an earlier one changed or removed.
        const CheckedGame game(editedFiles(row));
        applyFileEdits(row, game);
        // check() hands back its status through this variable. The catalogue judges by the report
        // alone and never reads it, whereas the test of the hostile games does.
        int status = -1;
        const std::string report = game.check(status);
        // The summary line names the game's folder, so the expected text has to be put together
        // for each game.
        const std::string tidyReport = game.path() + ": 0 errors, 0 warnings\n";
        // The two sorts of row are judged differently. A look-alike must give the summary line and
        // nothing else, so even one stray warning fails it. A mistake only has to be among the
        // findings, since one change may rightly cause several: when the floor's id is no longer a
        // number, the map cells that name object 1 are reported as well.
        const bool ok = clean ? report == tidyReport : caught(report, game, row.where, row.severity);
        if (!clean) {
            ++mistakes;
            if (ok) ++found;
        }
        // Look-alikes that got a finding are listed here too and marked as such. The list can
        // therefore hold more names than the difference between mistakes and found.
        if (!ok) misses += std::string("  ") + row.name + (clean ? " (clean look-alike)" : "") + "\n";
        // Placed after the counting, so a known miss still lowers the printed rate and appears in
        // the list. Moved further up, it would hide the row from the figures.
        if (row.knownMiss) continue;
        // The full report is added to the message, because it shows at once whether the finding is
        // absent or merely at another line or severity. The severity is used only when the row has
        // a mistake; for a look-alike the message just says that no finding was expected.
        EXPECT_TRUE(ok) << row.name << ": expected " << (clean ? "no finding" : std::string(row.where) + ": " + row.severity)
                        << "\n" << report;
    }
    // Printed on success as well, so the rate can be followed from run to run. The factor 100.0
    // makes the division one of floating-point numbers: 3 of 4 gives 75.0, where whole numbers
    // would give 0 for 3 / 4. The test for zero avoids a division by zero if the table held no
    // mistakes. The joined text behind c_str() is a temporary, but it lives until the end of this
    // statement, so the pointer stays valid while printf reads it.
    std::printf("independent catalogue: %d of %d mistakes caught (%.1f %%)\n%s", found, mistakes,
                mistakes ? 100.0 * found / mistakes : 0.0, misses.empty() ? "" : ("missed:\n" + misses).c_str());
}

// The counterpart to the clean little game: a full game must pass the same checks without a single
// finding. A new check that is too strict shows up here even if no look-alike row covers it.
TEST(IndependentCatalogue, TheDemoGameHasNoFinding) {
    // Stands in for the player's own folder, so the result does not depend on a player being
    // installed on the machine.
    ScratchDir player;
    // The checker looks for fonts in the fonts folder of the player as well. Without this file, a
    // game that names dejavusans.ttf would get the error that the font is not in the player's
    // fonts folder.
    player.write("fonts/dejavusans.ttf", readWholeFile(QUON_TEST_FONT));
    std::string report;
    // The folder comes from the build as a macro, and the game is checked where it lies, not in a
    // copy. The same string is used again for the expected report, which has to begin with the
    // folder exactly as it was passed in.
    const std::string dir = std::string(QUON_GAMES_DIR) + "/mossbrook";
    // The function is called directly, because the game is not one that CheckedGame has written.
    // The report is filled by this call, so the comparison of its text must come after it.
    EXPECT_EQ(checkGame(dir, player.path(), report), kCheckClean);
    // The text is compared in addition to the status, so a single extra line fails the test
    // whatever the status says. On failure, googletest prints both texts, and with them the
    // findings.
    EXPECT_EQ(report, dir + ": 0 errors, 0 warnings\n");
}

}  // namespace
