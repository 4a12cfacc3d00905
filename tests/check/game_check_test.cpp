// The check of a game's files: a clean little game gives no finding, and each
// single mistake made in it gives one finding with its file, line and severity.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "game_check.h"
#include "game_ini_check.h"
#include "options.h"
#include "png_writer.h"
#include "sdl_handles.h"
#include "test_files.h"
#include "test_sounds.h"
#include "text.h"

namespace {

// The clean game's text files, by path in the game's folder.
std::map<std::string, std::string> cleanGame() {
    return {
        {"game.ini",
         "; A small clean game.\n"
         "[general]\n"
         "game_name = \"Clean Game\"\n"
         "game_author = \"Tests\"\n"
         "initial_zone = \"room\"\n"
         "initial_action = \"1\"\n"
         "font = \"dejavusans.ttf\"\n"
         "[sound]\n"
         "default_use_sound = \"tock.wav\"\n"
         "default_use_volume = 64\n"},
        {"zones/room.ini",
         "[general]\n"
         "width = 4\n"
         "height = 3\n"
         "hero_x = 1\n"
         "hero_y = 1\n"
         "hero_dir = 1\n"
         "hero_id = 3\n"
         "[sound]\n"
         "music = \"tune.wav\"\n"
         "ambient = \"wind.wav\"\n"
         "ambient_volume = 40\n"},
        {"zones/room.map",
         "2,2,2,2,\n"
         "2,1,1,2,\n"
         "2,2,2,2,\n"
         "1,1,2\n"},
        {"zones/hall.ini", "[general]\nwidth = 3\nheight = 3\n"},
        {"zones/hall.map", "2,2,2,\n2,1,2,\n2,2,2,\n"},
        {"objects.xml",
         "<?xml version=\"1.0\"?>\n"
         "<objects>\n"
         "\t<object id=\"1\"><name>Floor</name><walkable/><image x=\"0\" y=\"0\">tiles.png</image></object>\n"
         "\t<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image><use action=\"2\"/></object>\n"
         "\t<object id=\"3\"><name>Hero</name><image>hero.png</image></object>\n"
         "\t<object id=\"4\"><name>Well</name><image x=\"0\" y=\"0\">tiles.png</image><ambient vol=\"50\">wind.wav</ambient></object>\n"
         "\t<object id=\"5\"><name>Hero in a coat</name><image>hero.png</image></object>\n"
         "</objects>\n"},
        {"actions.xml",
         "<?xml version=\"1.0\"?>\n"
         "<actions>\n"
         "\t<action id=\"1\"><doaction id=\"2\" delay=\"500\"/></action>\n"
         "\t<action id=\"2\"><usetext><p>Stone.</p></usetext></action>\n"
         "\t<action id=\"3\"><teleport zone=\"hall\" x=\"1\" y=\"1\" dir=\"1\" action=\"2\"/></action>\n"
         "\t<action id=\"4\"><sound vol=\"64\">tock.wav</sound><cutscene image=\"intro.png\" transition=\"fade\" "
         "duration=\"1\"/><changehero id=\"5\"/><change from=\"!this.!this+1,!this\" to=\"2\"/></action>\n"
         "</actions>\n"},
    };
}

// Writes a picture of w x h pixels as the PNG file `relative` of `dir`.
void writePicture(const ScratchDir& dir, const std::string& relative, int w, int h) {
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    ASSERT_TRUE(picture);
    std::string bytes;
    ASSERT_TRUE(encodePng(picture.get(), bytes));
    dir.write(relative, bytes);
}

// A game folder made from the clean game with one file replaced (or removed, for "").
class CheckedGame {
public:
    explicit CheckedGame(const std::map<std::string, std::string>& changes = {}) {
        std::map<std::string, std::string> files = cleanGame();
        for (const auto& [path, text] : changes) files[path] = text;
        for (const auto& [path, text] : files) {
            if (!text.empty()) dir_.write("game/" + path, text);
        }
        writePicture(dir_, "game/images/tiles.png", 32, 16);
        writePicture(dir_, "game/images/hero.png", 64, 64);
        writePicture(dir_, "game/images/thin.png", 64, 2);
        writePicture(dir_, "game/images/odd.png", 40, 66);
        writePicture(dir_, "game/cutscenes/intro.png", 32, 24);
        for (const char* sound : {"game/sounds/tock.wav", "game/sounds/wind.wav", "game/music/tune.wav"}) {
            dir_.write(sound, wavText(0.05));
        }
        for (const char* junk : {"game/sounds/junk.wav", "game/music/junk.ogg", "player/fonts/junk.ttf"}) {
            dir_.write(junk, "not what its name says\n");
        }
        static const std::string font = readWholeFile(QUON_TEST_FONT);
        dir_.write("player/fonts/dejavusans.ttf", font);
        checkedPlayerFolder() = dir_.at("player");
    }
    ~CheckedGame() { checkedPlayerFolder().clear(); }
    CheckedGame(const CheckedGame&) = delete;
    CheckedGame& operator=(const CheckedGame&) = delete;

    // Writes `content` into file `relative` of the game.
    void write(const std::string& relative, const std::string& content) const { dir_.write("game/" + relative, content); }

    // The game's folder.
    std::string path() const { return dir_.at("game"); }

    // Runs the check; returns the report and sets the status.
    std::string check(int& status) const {
        std::string report;
        status = checkGame(path(), report);
        return report;
    }

private:
    ScratchDir dir_;
};

// Replaces the first `from` in `text` with `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One game made by a single mistake, and the one finding expected.
struct MistakeCase {
    const char* name;
    const char* file;  // changed file
    const char* from;  // the text replaced in it
    const char* to;
    const char* where;    // expected "FILE:LINE" or "FILE"
    const char* severity; // "error" or "warning"
    const char* words;    // a part of the message
    int errors = 0;       // the summary's counts
    int warnings = 0;
};

const MistakeCase kMistakes[] = {
    {"MissingInitialZone", "game.ini", "\"room\"", "\"rooom\"", "game.ini:5", "error", "no zones/rooom.ini", 1, 0},
    {"InitialActionNumber", "game.ini", "\"1\"", "1", "game.ini:6", "warning", "initial_action = \"1\"", 0, 1},
    {"NameWithBlanks", "game.ini", "\"Clean Game\"", "Clean Game", "game.ini:3", "warning", "\"CleanGame\"", 0, 1},
    {"InitialActionMissing", "game.ini", "\"1\"", "\"9\"", "game.ini:6", "error", "action 9", 1, 0},
    {"UnreadableLine", "game.ini", "game_author = ", "game_author ", "game.ini:4", "warning", "skips it", 0, 1},
    {"UnknownGameKey", "game.ini", "game_author", "game_autor", "game.ini:4", "warning", "game_autor", 0, 1},
    {"MalformedObjects", "objects.xml", "</objects>", "</object>", "objects.xml:8", "error", "not well-formed", 1, 0},
    {"DuplicateObject", "objects.xml", "</objects>", "\t<object id=\"1\"><walkable/></object>\n</objects>",
     "objects.xml:8", "warning", "defined again", 0, 1},
    {"MissingPicture", "objects.xml", "hero.png", "heroo.png", "objects.xml:5", "error", "images/heroo.png", 1, 0},
    {"CutOutOffSheet", "objects.xml", "x=\"1\" y=\"0\"", "x=\"2\" y=\"0\"", "objects.xml:4", "error",
     "outside the sheet", 1, 0},
    {"UnknownObjectChild", "objects.xml", "<name>Wall</name>", "<name>Wall</name><colour/>", "objects.xml:4", "warning",
     "<walkable>", 0, 1},
    {"UseNamesMissingAction", "objects.xml", "use action=\"2\"", "use action=\"7\"", "objects.xml:4", "error",
     "action 7", 1, 0},
    {"UseUserMissing", "objects.xml", "use action=\"2\"", "use user=\"42\" action=\"2\"", "objects.xml:4", "error",
     "object 42", 1, 0},
    {"MisspeltCommand", "actions.xml", "<teleport ", "<teleprot ", "actions.xml:5", "warning", "<teleport>", 0, 1},
    {"DoactionMissing", "actions.xml", "doaction id=\"2\"", "doaction id=\"5\"", "actions.xml:3", "error",
     "action 5", 1, 0},
    {"TeleportZoneMissing", "actions.xml", "zone=\"hall\"", "zone=\"hal\"", "actions.xml:5", "error", "\"hal\"", 1, 0},
    {"TeleportOutside", "actions.xml", "x=\"1\" y=\"1\"", "x=\"7\" y=\"1\"", "actions.xml:5", "error",
     "outside zone", 1, 0},
    {"TeleportIntoWall", "actions.xml", "x=\"1\" y=\"1\"", "x=\"2\" y=\"1\"", "actions.xml:5", "warning",
     "not walkable", 0, 1},
    {"TeleportActionMissing", "actions.xml", "action=\"2\"/></action>\n\t<action id=\"4\">",
     "action=\"8\"/></action>\n\t<action id=\"4\">", "actions.xml:5", "error", "action 8", 1, 0},
    {"SpeakerMissing", "actions.xml", "<p>", "<p speaker=\"50\">", "actions.xml:4", "error", "object 50", 1, 0},
    {"ChangeToMissing", "actions.xml", "<usetext><p>Stone.</p></usetext>", "<change from=\"!this\" to=\"60\"/>",
     "actions.xml:4", "error", "object 60", 1, 0},
    {"RowOneShort", "zones/room.map", "2,1,1,2,", "2,1,1,", "zones/room.map:2", "error", "3 cells", 1, 0},
    {"NotANumber", "zones/room.map", "2,1,1,2,", "2,1,x,2,", "zones/room.map:2", "error", "\"x\"", 1, 0},
    {"CellMissingObject", "zones/room.map", "2,2,2,2,\n2,1", "2,2,2,2,\n2,9", "zones/room.map:2", "error",
     "object 9", 1, 0},
    {"TriggerOutside", "zones/room.map", "1,1,2\n", "5,1,2\n", "zones/room.map:4", "error", "outside the zone", 1, 0},
    {"TriggerMissingAction", "zones/room.map", "1,1,2\n", "1,1,7\n", "zones/room.map:4", "error", "action 7", 1, 0},
    {"HeroIdMissing", "zones/room.ini", "hero_id = 3", "hero_id = 30", "zones/room.ini:7", "error", "object 30", 1, 0},
    {"StartOutside", "zones/room.ini", "hero_x = 1", "hero_x = 9", "zones/room.ini:4", "warning", "start cell", 0, 1},
    // The hero's picture: four rows (right, down, left, up) of 16-pixel frames.
    {"HeroOneRow", "objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
     "<image x=\"0\" y=\"0\" frames=\"2\">tiles.png</image></object>\n\t<object id=\"4\"", "objects.xml:5",
     "warning", "rows (right, down, left, up) of 4 pixels", 0, 1},
    {"HeroTooLow", "objects.xml", "hero.png</image></object>\n\t<object id=\"4\"",
     "thin.png</image></object>\n\t<object id=\"4\"", "objects.xml:5", "error", "too low for four rows", 1, 0},
    {"HeroOddSize", "objects.xml", "hero.png</image></object>\n\t<object id=\"4\"",
     "odd.png</image></object>\n\t<object id=\"4\"", "objects.xml:5", "warning", "not a multiple of 4", 0, 2},
    {"HeroWithoutPicture", "objects.xml", "<image>hero.png</image></object>\n\t<object id=\"4\"",
     "</object>\n\t<object id=\"4\"", "objects.xml:5", "error", "has no picture", 1, 0},
    {"ChangeheroToATile", "actions.xml", "changehero id=\"5\"", "changehero id=\"2\"", "objects.xml:4", "warning",
     "changehero on line 6", 0, 1},
    // Sounds, music, the font: there, inside the game, and decoding.
    {"SoundMissing", "actions.xml", "tock.wav</sound>", "tok.wav</sound>", "actions.xml:6", "error",
     "\"sounds/tok.wav\" is missing", 1, 0},
    {"SoundNotASound", "actions.xml", "tock.wav</sound>", "junk.wav</sound>", "actions.xml:6", "error",
     "not a sound the player can play", 1, 0},
    {"SoundOutsideTheGame", "actions.xml", "tock.wav</sound>", "../game.ini</sound>", "actions.xml:6", "error",
     "would leave the game's folder", 1, 0},
    {"MusicNotMusic", "zones/room.ini", "tune.wav", "junk.ogg", "zones/room.ini:9", "error",
     "not music the player can play", 1, 0},
    {"ZoneAmbientNotASound", "zones/room.ini", "wind.wav", "junk.wav", "zones/room.ini:10", "error",
     "not a sound", 1, 0},
    {"ObjectAmbientMissing", "objects.xml", "wind.wav", "wnd.wav", "objects.xml:6", "error", "sounds/wnd.wav", 1, 0},
    {"DefaultUseSoundNotASound", "game.ini", "tock.wav", "junk.wav", "game.ini:9", "error", "not a sound", 1, 0},
    {"FontMissing", "game.ini", "dejavusans.ttf", "nosuch.ttf", "game.ini:7", "error", "no text will be drawn", 1, 0},
    {"FontNotAFont", "game.ini", "dejavusans.ttf", "junk.ttf", "game.ini:7", "error", "not a font", 1, 0},
    {"FontOutside", "game.ini", "dejavusans.ttf", "../fonts/dejavusans.ttf", "game.ini:7", "error",
     "would leave the player's fonts folder", 1, 0},
    // Transitions, cell addresses, loops and the zone's edge.
    {"UnknownTransition", "actions.xml", "transition=\"fade\"", "transition=\"Fade\"", "actions.xml:6", "warning",
     "\"Fade\" is not one the player knows", 0, 1},
    {"AddressBadX", "actions.xml", "!this.!this+1,!this", "!this.!this+one,!this", "actions.xml:6", "error",
     "the x part \"!this+one\"", 1, 0},
    {"AddressBadY", "actions.xml", "!this.!this+1,!this", "!this.!this+1,this", "actions.xml:6", "error",
     "the y part \"this\"", 1, 0},
    {"AddressThirdPart", "actions.xml", "!this.!this+1,!this", "!this.!this+1,!this,2", "actions.xml:6", "error",
     "is ignored", 1, 0},
    {"AddressNamedZoneBadX", "actions.xml", "!this.!this+1,!this", "hall.1x,1", "actions.xml:6", "error",
     "the x part \"1x\"", 1, 0},
    {"DoactionSelfLoop", "actions.xml", "<doaction id=\"2\" delay=\"500\"/>", "<doaction id=\"1\"/>", "actions.xml:3",
     "warning", "action 1 performs itself through doaction without a delay (1 -> 1)", 0, 1},
    {"DoactionLoopOfTwo", "actions.xml", "<usetext><p>Stone.</p></usetext></action>\n\t<action id=\"3\">",
     "<doaction id=\"3\"/></action>\n\t<action id=\"3\"><doaction id=\"-1;2\"/>", "actions.xml:4", "warning",
     "(2 -> 3 -> 2)", 0, 1},
    {"WalkableEdge", "zones/room.map", "2,2,2,2,\n2,1", "2,2,2,2,\n1,1", "zones/room.map:2", "warning",
     "cell 0,1 is walkable", 0, 1},
    {"WidthNotANumber", "zones/room.ini", "width = 4", "width = \"4\"", "zones/room.ini:2", "warning",
     "not a whole number", 2, 1},
};

}  // namespace

TEST(GameCheck, TheCleanGameHasNoFinding) {
    const CheckedGame game;
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
    EXPECT_EQ(status, kCheckClean);
}

TEST(GameCheck, EachMistakeIsFoundWithItsFileLineAndSeverity) {
    for (const MistakeCase& mistake : kMistakes) {
        SCOPED_TRACE(mistake.name);
        const std::string original = cleanGame()[mistake.file];
        const std::string changed = replaced(original, mistake.from, mistake.to);
        ASSERT_NE(changed, original);
        const CheckedGame game(std::map<std::string, std::string>{{mistake.file, changed}});
        int status = -1;
        const std::string report = game.check(status);
        const std::string expected = game.path() + "/" + mistake.where + ": " + mistake.severity + ": ";
        const std::size_t at = report.find(expected);
        ASSERT_NE(at, std::string::npos) << report;
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(mistake.words), std::string::npos) << line;
        EXPECT_EQ(status, mistake.errors > 0 ? kCheckErrors : kCheckClean) << report;
        const std::string summary = game.path() + formatText(": %d error%s, %d warning%s\n", mistake.errors,
                                                             mistake.errors == 1 ? "" : "s", mistake.warnings,
                                                             mistake.warnings == 1 ? "" : "s");
        EXPECT_EQ(report.substr(report.size() - summary.size()), summary) << report;
    }
}

TEST(GameCheck, AFolderWithoutGameIniIsNoGame) {
    ScratchDir dir;
    std::string report;
    EXPECT_EQ(checkGame(dir.path(), report), kCheckNotAGame);
    EXPECT_NE(report.find("not a game folder"), std::string::npos) << report;
}

TEST(GameCheck, TheFolderIsShownAsTypedWithoutTrailingSlash) {
    const CheckedGame game;
    std::string report;
    EXPECT_EQ(checkGame(game.path() + "/", report), kCheckClean);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
}

TEST(GameCheckDeathTest, TheCheckOptionEndsWithTheStatusOfTheCheck) {
    const CheckedGame game(std::map<std::string, std::string>{{"zones/room.map", "2,2,\n"}});
    const std::string path = game.path();
    const char* args[] = {"quon-player", "-check", path.c_str()};
    copyArguments(3, args);
    EXPECT_EXIT(answerCheckOption(), ::testing::ExitedWithCode(kCheckErrors), "");
    const char* none[] = {"quon-player"};
    copyArguments(1, none);
    answerCheckOption();  // returns: no check asked for
}
