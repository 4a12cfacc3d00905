// The check of a game's files: a clean little game gives no finding, and each
// single mistake made in it gives one finding with its file, line and severity.
#include <gtest/gtest.h>

#include <string>

#include "checked_game.h"
#include "entity_files.h"
#include "folders.h"
#include "options.h"
#include "player_folder.h"
#include "test_pictures.h"
#include "text.h"

namespace {

// One game made by a single mistake, and the one finding expected.
struct MistakeCase {
    // Shown with a failure through SCOPED_TRACE, as all cases run within one test.
    const char* name;
    // A path as cleanGame() has it, such as "zones/room.map". Any other path gives an empty text
    // in which nothing is found to replace, and the case fails.
    const char* file;  // changed file
    // Only the first occurrence is replaced. Some of these texts reach over a line break into the
    // next object or action, to tie the change to one definition.
    const char* from;  // the text replaced in it
    const char* to;
    // The finding need not be in the changed file. ChangeheroToATile changes actions.xml, but its
    // warning is expected at the object that now serves as the hero, objects.xml:4.
    const char* where;    // expected "FILE:LINE" or "FILE"
    // Searched for together with the place, so a finding on the right line with the wrong severity
    // does not pass.
    const char* severity; // "error" or "warning"
    // Must stand in the line of the finding itself; elsewhere in the report it does not count.
    const char* words;    // a part of the message
    // Counts every error of the report, and decides the status expected: kCheckErrors above 0,
    // otherwise kCheckClean.
    int errors = 0;       // the summary's counts
    // Includes what follows from the mistake. MisspeltCommand expects 3: the unknown command, the
    // hall that no teleport reaches any more, and the action used only there.
    int warnings = 0;
};

// A use naming action 2 a hundred times.
const std::string kHundredIds = [] {
    // Ends without a closing quote, because the text it replaces stops before the quote too and
    // the file's own one closes the list.
    std::string list = "use action=\"2";
    // Starts at 1 since the list already holds one id: 1 + 99 = 100, one more than the 99 the
    // player chooses among.
    for (int i = 1; i < 100; ++i) list += ";2";
    return list;
}();

// A new action on line 2 whose text is one word of a 64 KiB entity used 100 times,
// declared before the root: 6.4 MiB of text from some 4 KB.
const std::string kEntityAction = [] {
    std::string doctype = bigEntityDoctype("actions");
    doctype.pop_back();
    // Ends with the line break that the replaced "<actions>\n" had. Of the 64 KiB uses, 16 make
    // 1048576 bytes, so the 17th passes the limit at the latest, long before the hundredth.
    return doctype + "<actions><action id=\"9\"><usetext><p>" + bigEntityWord(100) + "</p></usetext></action>\n";
}();
// Kept in a constant because the table stores only a pointer to its characters. Like the two
// strings above, it has to be defined before kMistakes: objects of one source file are initialized
// in the order of their definitions.
const std::string kEnormousWord = enormousWord();

// A box's rows include both ends, so h="50" at 40 ends at 91, and text ending at 101 runs 10 past
// it. With y="180" and h="56" the text ends at 180 + 46 + 15 = 241: 4 past the box's end at 237
// and 1 past the screen's 240 rows. In the 3 x 3 hall, x="7" is outside, while cell 2,1 holds
// object 2, the wall, which has no <walkable/>. The picture thin.png is 2 pixels high, less than
// one pixel for each of the hero's four rows.
const MistakeCase kMistakes[] = {
    {"MissingInitialZone", "game.ini", "\"room\"", "\"rooom\"", "game.ini:5", "error", "no zones/rooom.ini", 1, 0},
    // Without its initial action, action 1 never runs: a second warning.
    {"InitialActionNumber", "game.ini", "\"1\"", "1", "game.ini:6", "warning", "initial_action = \"1\"", 0, 2},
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
    {"FramesAtTheLargestInt", "objects.xml", "x=\"1\" y=\"0\"",
     "x=\"2147483647\" y=\"2147483647\" frames=\"2147483647\" h=\"2147483647\"", "objects.xml:4", "error",
     "2147483647 wide, 2147483647 high", 1, 1},
    {"UnknownObjectChild", "objects.xml", "<name>Wall</name>", "<name>Wall</name><colour/>", "objects.xml:4", "warning",
     "<walkable>", 0, 1},
    {"UseNamesMissingAction", "objects.xml", "use action=\"2\"", "use action=\"7\"", "objects.xml:4", "error",
     "action 7", 1, 0},
    {"UseUserMissing", "objects.xml", "use action=\"2\"", "use user=\"42\" action=\"2\"", "objects.xml:4", "error",
     "object 42", 1, 0},
    // Without the teleport the hall and the action used there are out of reach: two more warnings.
    {"MisspeltCommand", "actions.xml", "<teleport ", "<teleprot ", "actions.xml:5", "warning", "<teleport>", 0, 3},
    {"DoactionMissing", "actions.xml", "doaction id=\"2\"", "doaction id=\"5\"", "actions.xml:3", "error",
     "action 5", 1, 0},
    {"TeleportZoneMissing", "actions.xml", "zone=\"hall\"", "zone=\"hal\"", "actions.xml:5", "error", "\"hal\"", 1, 0},
    {"TeleportOutside", "actions.xml", "x=\"1\" y=\"1\"", "x=\"7\" y=\"1\"", "actions.xml:5", "error",
     "outside zone", 1, 0},
    {"ExeclOfAnotherProgram", "actions.xml", "<p>Stone.</p></usetext>",
     "<p>Stone.</p></usetext><execl exe=\"/usr/bin/touch /tmp/x\"/>", "actions.xml:4", "error",
     "may start only the player", 1, 0},
    {"ExeclOfThePlayerWithMoreOptions", "actions.xml", "<p>Stone.</p></usetext>",
     "<p>Stone.</p></usetext><execl exe=\"quon-player -game g -record notes.txt\"/>", "actions.xml:4", "error",
     "is refused", 1, 0},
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
    {"FontEmpty", "game.ini", "\"dejavusans.ttf\"", "\"\"", "game.ini:7", "error", "names no file", 1, 0},
    {"FontOutside", "game.ini", "dejavusans.ttf", "../fonts/dejavusans.ttf", "game.ini:7", "error",
     "would leave the player's fonts folder", 1, 0},
    // Transitions, cell addresses, loops and the zone's edge.
    {"UnknownTransition", "actions.xml", "transition=\"fade\"", "transition=\"Fade\"", "actions.xml:6", "warning",
     "\"Fade\" is not one the player knows: the picture shows at once (fade, xfade, pxwipe, wipeleft, wiperight, "
     "wipeup, wipedown, slideleft, slideright, slideup or slidedown)", 0, 1},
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
    {"ListOfAHundredIds", "objects.xml", "use action=\"2", kHundredIds.c_str(), "objects.xml:4", "warning",
     "use action names 100 actions: the player chooses among the first 99 only", 0, 1},
    {"WalkableEdge", "zones/room.map", "2,2,2,2,\n2,1", "2,2,2,2,\n1,1", "zones/room.map:2", "warning",
     "cell 0,1 is walkable", 0, 1},
    {"WidthNotANumber", "zones/room.ini", "width = 4", "width = \"4\"", "zones/room.ini:2", "warning",
     "not a whole number", 2, 1},
    // The default font's lines are 15 pixels high: the text starts at 40 + 46 (below
    // the big picture) and ends at 101, past the box's rows 40 to 40 + 50.
    {"TextPastItsBox", "actions.xml", "<p>", "<p h=\"50\">", "actions.xml:4", "warning",
     "text box of action 2 runs 10 pixels past the bottom of its box (1 line of text)", 0, 1},
    {"TextOffTheScreen", "actions.xml", "<p>", "<p y=\"180\" h=\"56\">", "actions.xml:4", "warning",
     "runs 4 pixels past the bottom of its box and 1 pixel past the bottom of the screen", 0, 1},
    {"WordPastItsBox", "actions.xml", "<p>Stone.", "<p w=\"40\">Stonewall-to-stonewall.", "actions.xml:4",
     "warning", "past the right edge of its box", 0, 1},
    // One word of 5 MiB overflowed the stack inside SDL_ttf's measuring.
    {"EnormousWordInABox", "actions.xml", "Stone.", kEnormousWord.c_str(), "actions.xml:4", "warning",
     "past the right edge of its box", 0, 1},
    {"EntitiesExpandTooFar", "actions.xml", "<actions>\n", kEntityAction.c_str(), "actions.xml:2", "error",
     "refused: its entities expand the text past 1048576 bytes", 1, 0},
    {"TitleTooWide", "game.ini", "\"Clean Game\"", "\"The Clean Game of the Long and Winding Title\"", "game.ini:3",
     "warning",
     "the title header (game_name by game_author) \"The Clean Game of the Long and Winding Title by Tests\" runs ", 0,
     1},
    {"ExitChoiceTooWide", "game.ini", "initial_action = \"1\"\n",
     "initial_action = \"1\"\nexit_yes = \"Yes, leave the game and go back to the selector now\"\n", "game.ini:7",
     "warning", "past the right edge of its panel", 0, 1},
    {"FontTooLargeForTheMenu", "game.ini", "initial_action = \"1\"\n", "initial_action = \"1\"\nfont_size = 26\n",
     "game.ini:7", "warning", "the title menu's text \"Really start new game?\" runs ", 0, 1},
};

}  // namespace

// The base of all the mistake cases: their counts hold only while the unchanged game adds no
// finding of its own. The whole report is compared, so the summary must be its only line.
TEST(GameCheck, TheCleanGameHasNoFinding) {
    const CheckedGame game;
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
    EXPECT_EQ(status, kCheckClean);
}

// The JPEG bytes go into files still named .png, so the check passes only if the name's ending
// does not decide how a picture is read.
TEST(GameCheck, JpegPicturesAreTakenLikePngOnes) {
    const CheckedGame game;
    TestJpeg hero;
    // The size of the PNG it replaces, so the hero still has four rows of 16 pixels and no finding
    // about its frames can arise.
    hero.width = hero.height = 64;
    // Overwrites the picture that the constructor wrote.
    game.write("images/hero.png", encodeTestJpeg(hero));
    TestJpeg cutscene;
    cutscene.width = 32;
    cutscene.height = 24;
    // Makes this one a progressive JPEG; the hero's picture keeps the default of TestJpeg, so the
    // two need not be coded alike.
    cutscene.progressive = true;
    game.write("cutscenes/intro.png", encodeTestJpeg(cutscene));
    // A picture whose name has no ending at all, and which none of the clean game's text files
    // names.
    game.write("cutscenes/title", encodeTestJpeg(cutscene));
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
    EXPECT_EQ(status, kCheckClean);
}

// Each case gets a game folder of its own with one file changed. The report is then judged in
// three ways: the expected finding, the status, and the counts in its last line.
TEST(GameCheck, EachMistakeIsFoundWithItsFileLineAndSeverity) {
    for (const MistakeCase& mistake : kMistakes) {
        SCOPED_TRACE(mistake.name);
        const std::string original = cleanGame()[mistake.file];
        const std::string changed = replaced(original, mistake.from, mistake.to);
        // Catches a `from` that the clean file does not hold, which would leave the game without
        // its mistake. As an ASSERT it ends the whole test, so the cases after it do not run; a
        // failed EXPECT lets them go on.
        ASSERT_NE(changed, original);
        const CheckedGame game(std::map<std::string, std::string>{{mistake.file, changed}});
        int status = -1;
        const std::string report = game.check(status);
        // For RowOneShort this is the game's path followed by "/zones/room.map:2: error: ".
        const std::string expected = game.path() + "/" + mistake.where + ": " + mistake.severity + ": ";
        const std::size_t at = report.find(expected);
        // Needed before the next line, where `at` is used as a position in the report.
        ASSERT_NE(at, std::string::npos) << report;
        // From the finding's start up to its line break, so a word from another finding cannot
        // satisfy the case.
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(mistake.words), std::string::npos) << line;
        // A case with warnings only must still end as clean.
        EXPECT_EQ(status, mistake.errors > 0 ? kCheckErrors : kCheckClean) << report;
        const std::string summary = game.path() + formatText(": %d error%s, %d warning%s\n", mistake.errors,
                                                             mistake.errors == 1 ? "" : "s", mistake.warnings,
                                                             mistake.warnings == 1 ? "" : "s");
        // The counts are compared exactly, so a mistake that starts to cause one more finding
        // fails here even when the expected one is present.
        EXPECT_EQ(report.substr(report.size() - summary.size()), summary) << report;
    }
}

// The player's folder exists but has no fonts folder. That is a warning and not the error of the
// FontMissing case, where the folder is there and only the file is absent.
TEST(GameCheck, WithoutTheFontTheFitIsNotCheckedWithOneWarning) {
    // 2000 letters in a box 10 pixels high could not fit. That no finding speaks of them shows
    // that the fit was not measured at all.
    const std::string longText = "<p h=\"10\">" + std::string(2000, 'x') + "</p>";
    const CheckedGame game(std::map<std::string, std::string>{
        {"actions.xml", replaced(cleanGame()["actions.xml"], "<p>Stone.</p>", longText)}});
    // Left empty, and passed below as the player's folder in place of the one CheckedGame
    // prepares.
    const ScratchDir noFonts;
    std::string report;
    EXPECT_EQ(checkGame(game.path(), noFonts.path(), report), kCheckClean);
    EXPECT_EQ(report, game.path() + "/game.ini:7: warning: the font \"dejavusans.ttf\" is not found: the player has no fonts "
                          "folder (" + noFonts.path() +
                          "/fonts), so it draws no text with it, and whether the texts fit is not checked\n" +
                          game.path() + ": 0 errors, 1 warning\n");
}

// An empty folder has a status of its own, kCheckNotAGame, and the report has to say why.
TEST(GameCheck, AFolderWithoutGameIniIsNoGame) {
    ScratchDir dir;
    std::string report;
    EXPECT_EQ(checkGame(dir.path(), report), kCheckNotAGame);
    EXPECT_NE(report.find("not a game folder"), std::string::npos) << report;
}

TEST(GameCheck, TheFolderIsShownAsTypedWithoutTrailingSlash) {
    const CheckedGame game;
    std::string report;
    // Called directly, because CheckedGame::check() passes the path without a slash. The clean
    // result also needs the shared player's folder to hold the game's font.
    EXPECT_EQ(checkGame(game.path() + "/", sharedPlayerFolder().path(), report), kCheckClean);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
}

// Covers both ways out of answerCheckOption(): it ends the process when -check is given and
// returns when it is not.
TEST(GameCheckDeathTest, TheCheckOptionEndsWithTheStatusOfTheCheck) {
    // Two cells where the room's 4 x 3 need twelve, so the check has errors and the exit status
    // can be told from a clean one.
    const CheckedGame game(std::map<std::string, std::string>{{"zones/room.map", "2,2,\n"}});
    // Held in a variable because args keeps only a pointer to its characters; those of a temporary
    // would be gone by the time they are copied.
    const std::string path = game.path();
    const char* args[] = {"quon-player", "-check", path.c_str()};
    // Must come before answerCheckOption(), which takes no parameters and works on the arguments
    // stored here.
    copyArguments(3, args);
    // The exit happens in a child process, so the test itself goes on. The empty pattern accepts
    // whatever is printed to the error output.
    EXPECT_EXIT(answerCheckOption(), ::testing::ExitedWithCode(kCheckErrors), "");
    const char* none[] = {"quon-player"};
    // Replaces the stored arguments with the program's name alone, which also leaves no -check
    // behind for later tests.
    copyArguments(1, none);
    answerCheckOption();  // returns: no check asked for
}

// Sets the process-wide folders to those of an installed player, runs the check, and looks at
// whether they are the same afterwards.
TEST(GameCheck, AnInstalledPlayerChecksTheFolderAsTypedAndKeepsItsOwnFolders) {
    const CheckedGame game;
    // Both are empty, so the game cannot be found in either and has to be read from the path
    // given.
    const ScratchDir data, user;
    Folders installed;
    installed.mode = FolderMode::System;
    installed.data = data.path();
    installed.user = user.path();
    // currentFolders() gives a reference to state shared by the whole test program, so this
    // assignment stays in force until it is undone below.
    currentFolders() = installed;
    std::string report;
    const int status = checkGame(game.path(), sharedPlayerFolder().path(), report);
    // A copy, not a reference: the next line changes the shared folders, and the comparisons at
    // the end need what the check left.
    const Folders after = currentFolders();
    // Put back before anything is compared, so the tests that follow run with the portable folders
    // whatever the outcome here.
    currentFolders() = portableFolders();
    EXPECT_EQ(status, kCheckClean);
    EXPECT_EQ(report, game.path() + ": 0 errors, 0 warnings\n");
    // Together with the two paths below, this fails if the check switches folders for its own work
    // and does not restore them.
    EXPECT_EQ(after.mode, FolderMode::System);
    EXPECT_EQ(after.data, data.path());
    EXPECT_EQ(after.user, user.path());
}
