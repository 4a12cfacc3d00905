// Tests of menuforge as a program: a copy of the real executable runs in a
// scratch folder of installed games, and the test reads the selector it wrote.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "action_catalogue.h"
#include "file_io.h"
#include "folder_lock.h"
#include "game_listing.h"
#include "icon_limits.h"
#include "menuforge.h"
#include "object_catalogue.h"
#include "path_rules.h"
#include "posix_only.h"
#include "session_fixture.h"
#include "session_state.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// The selector game's installed part: its own game.ini marks it as the selector.
const char* const kSelectorIni = "[general]\ngame_name=\"Game selector\"\ngame_author=menuforge\ninitial_zone=selector\n";

// The objects file of a selector without games.
const std::string kNoGameObjects =
    "<objects>\n\n"
    "\t<object id=\"0\">\n\t\t<name>Hero</name>\n\t\t<image>herobob.png</image>\n\t</object>\n\n"
    "\t<object id=\"1\">\n\t\t<name>Floor</name>\n\t\t<walkable/>\n"
    "\t\t<image x=\"0\" y=\"0\">selector.png</image>\n\t</object>\n\n";

// The copied program's name in the scratch folder: Windows starts only a file named as a program.
#ifdef _WIN32
const char* const kProgram = "menuforge.exe";
#else
const char* const kProgram = "menuforge";
#endif

// The command that runs `program` with `arguments` from the root folder, its
// standard error joined to its output: for a POSIX shell, or for cmd.exe.
std::string runCommand(const std::string& program, const std::string& arguments) {
#ifdef _WIN32
    // The line opens with cd rather than a quote, because cmd.exe may strip the outer quotes of a
    // command that begins with one. The /d switch lets cd change the drive as well as the folder.
    return "cd /d \\ && \"" + program + "\" " + arguments + " 2>&1";
#else
    // The && stops the program from running in the wrong folder if cd fails. Single quotes keep
    // blanks and $ in the path literal, but a path that itself holds a single quote would end the
    // quoting early. The arguments go in unquoted, so callers quote paths with quoted().
    return "cd / && '" + program + "' " + arguments + " 2>&1";
#endif
}

// The exit status in what pclose returned; -1 when the program did not end by itself.
int exitStatusOf(int closed) {
#ifdef _WIN32
    // The Windows pclose hands back the exit status itself, so there is nothing to unpack.
    return closed;
#else
    // POSIX packs the exit status into a wait status: a program that exits with 1 typically gives
    // 256, which WEXITSTATUS turns back into 1. Comparing the raw value with 1 would fail.
    return WIFEXITED(closed) ? WEXITSTATUS(closed) : -1;
#endif
}

// Quotes a path as an argument of runCommand's command line.
std::string quoted(const std::string& path) {
#ifdef _WIN32
    return "\"" + path + "\"";
#else
    return "'" + path + "'";
#endif
}

// The result of one run of the program.
struct RunResult {
    // Starts at -1 so that a run whose pipe could not be opened fails a check for status 0 or 1
    // instead of passing as a finished run.
    int status = -1;
    std::string output;  // standard output and error together
};

// Each test owns a fresh scratch folder laid out like an installation, with the program copy at
// the top and the game folders beside it. A test adds games, calls run() or runClean(), then reads
// the written files through file(), mapLines(), listedFolders() and imageFiles(). Games must be
// added before the run that should list them.
class MenuforgeTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // copy_file carries the permission bits along, so the copy can still be executed on POSIX.
        // It throws when the copy fails, which ends the test here rather than at a puzzling later
        // check.
        fs::copy_file(QUON_MENUFORGE, dir.at(kProgram));
        // The author "menuforge" in this game.ini is what keeps the selector out of its own list.
        // With another author it would count as a game and shift the expected counts and zone
        // sizes.
        dir.write("selector/game.ini", kSelectorIni);
    }

    // Installs a game folder with the given game.ini text.
    void addGame(const std::string& folder, const std::string& ini) const { dir.write(folder + "/game.ini", ini); }
    // Installs a game with a quoted name and author.
    void addNamedGame(const std::string& folder, const std::string& name, const std::string& author) const {
        // Neither text is escaped. An author of "Q" & co is therefore written with doubled quotes
        // at its start, and MarkupInNamesStaysReadableByThePlayer relies on the inner pair
        // surviving. A line break in either text would split the ini line.
        addGame(folder, "[general]\ngame_name=\"" + name + "\"\ngame_author=\"" + author + "\"\n");
    }

    // Runs the copied program from another working folder, as the player's shell would.
    RunResult run(const std::string& arguments = "") const {
        RunResult result;
        const std::string command = runCommand(dir.at(kProgram), arguments);
        // popen catches standard output alone; error lines arrive here because runCommand joined
        // the two streams.
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[256];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
        // The output is read to its end first, so a talkative program cannot block on a full pipe.
        // pclose then waits for the program to finish, which means its files are complete once
        // run() returns.
        const int status = pclose(pipe);
        result.status = exitStatusOf(status);
        return result;
    }
    // Runs the program and expects a silent, complete run.
    void runClean() const {
        // Both streams are in the output, so one warning is enough to fail the check. The checks
        // are EXPECT, so the calling test carries on and still compares the files.
        const RunResult result = run();
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output, "");
    }

    std::string file(const std::string& relative) const { return readWholeFile(dir.at(relative)); }
    // The lines of the generated map.
    std::vector<std::string> mapLines() const {
        std::vector<std::string> lines;
        const std::string map = file("selector/zones/selector.map");
        size_t start = 0;
        // Only text that ends in a line break counts as a line. "a\nb\n" gives "a" and "b", an
        // empty map gives no lines, and a last row without its line break is dropped, so checks of
        // the line count notice it.
        for (size_t end; (end = map.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(map.substr(start, end - start));
        }
        return lines;
    }
    // The listed games' folder names, in object id order.
    std::vector<std::string> listedFolders() const {
        std::vector<std::string> folders;
        const std::string objects = file("selector/objects.xml");
        // The 6 below is the length of "<name>". Names come back as they stand in the XML, so a
        // folder called tom&jerry would read tom&amp;jerry here.
        for (size_t at = objects.find("<name>"); at != std::string::npos; at = objects.find("<name>", at + 1)) {
            const size_t end = objects.find("</name>", at);
            folders.push_back(objects.substr(at + 6, end - at - 6));
        }
        // Ids 0 and 1 belong to the hero and the floor, so games begin at the third name. The min
        // keeps the erase within range when the file holds fewer than two names.
        folders.erase(folders.begin(), folders.begin() + std::min<size_t>(2, folders.size()));  // hero, floor
        return folders;
    }
    // Files in the selector's images folder.
    std::vector<std::string> imageFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.at("selector/images"))) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted to compare with a fixed
        // list. Folders and leftover temporary files are included, which lets tests notice a stray
        // entry.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir dir;
};

// The cases share one folder with a game installed in it, so a case that did build the selector
// would be caught by the objects.xml check. The "stray --help" case shows that a help request
// still wins after an unknown argument.
TEST_F(MenuforgeTest, HelpAndVersionPrintTheirTextAndWriteNothing) {
    addNamedGame("forest", "Forest", "Ann");
    const struct {
        const char* arguments;
        const char* starts;
    } cases[] = {{"--help", "usage: menuforge"}, {"-help", "usage: menuforge"}, {"-h", "usage: menuforge"},
                 {"--version", "menuforge " QUON_VERSION "\n"}, {"-version", "menuforge " QUON_VERSION "\n"},
                 {"stray --help", "usage: menuforge"}};
    for (const auto& c : cases) {
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.status, 0) << c.arguments;
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the help text may change freely.
        EXPECT_EQ(result.output.rfind(c.starts, 0), 0u) << c.arguments << ": " << result.output;
        EXPECT_FALSE(fs::exists(dir.at("selector/objects.xml"))) << c.arguments;
    }
}

// An unknown argument is a remark, not a failure: the status stays 0 and the files are built as in
// a run without arguments. The whole output is compared, so the wording of the line is fixed here.
TEST_F(MenuforgeTest, AnUnknownArgumentIsNamedAndTheSelectorStillWritten) {
    const RunResult result = run("--frobnicate");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "menuforge: unknown argument \"--frobnicate\" ignored (see menuforge --help)\n");
    EXPECT_EQ(file("selector/objects.xml"), kNoGameObjects + "</objects>\n");
}

TEST_F(MenuforgeTest, NoGameWritesHeroAndFloorOnly) {
    runClean();
    EXPECT_EQ(file("selector/objects.xml"), kNoGameObjects + "</objects>\n");
    EXPECT_EQ(file("selector/actions.xml"), "<actions>\n\n</actions>\n");
    EXPECT_EQ(file("selector/zones/selector.ini"),
              "[general]\nwidth=0\nheight=0\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n");
    // With no games the zone is 0 by 0 cells, yet the map must still be written as an empty file.
    // Its existence is checked apart from its text.
    EXPECT_TRUE(fs::exists(dir.at("selector/zones/selector.map")));
    EXPECT_EQ(file("selector/zones/selector.map"), "");
}

// The first game takes id 2, after hero 0 and floor 1, and its action has the same id. It stands
// in the middle of a 3 by 3 block of floor cells. Floor cells are written "01" and the game cell
// "2", without padding. Having no icon, the game is drawn from selector.png at x 0, y 1.
TEST_F(MenuforgeTest, OneGameWritesItsObjectActionAndBlock) {
    addNamedGame("quest", "The Quest", "Ann");
    runClean();
    EXPECT_EQ(file("selector/objects.xml"),
              kNoGameObjects +
                  "\t<object id=\"2\">\n\t\t<name>quest</name>\n\t\t<description>The Quest by Ann</description>\n"
                  "\t\t<image x=\"0\" y=\"1\">selector.png</image>\n\t\t<use user=\"0\" action=\"2\"/>\n"
                  "\t</object>\n\n</objects>\n");
    EXPECT_EQ(file("selector/actions.xml"), "<actions>\n\n\t<action id=\"2\">\n\t\t<execl exe=\"" QUON_PLAYER_NAME
                                            " -game quest\"/>\n\t</action>\n\n</actions>\n");
    EXPECT_EQ(file("selector/zones/selector.ini"),
              "[general]\nwidth=3\nheight=3\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n");
    EXPECT_EQ(file("selector/zones/selector.map"), "01,01,01,\n01,2,01,\n01,01,01,\n");
}

// Markup in a game's name must be escaped in objects.xml or the file would no longer parse. A game
// with an icon gets an image named after its folder, without the x and y that point into
// selector.png.
TEST_F(MenuforgeTest, GameWithIconAndMarkupGivesTheSameFilesAsEver) {
    addNamedGame("alpha", "Alpha & <Omega>", "Ann");
    dir.write("alpha/images/icon", "icon");
    runClean();
    EXPECT_EQ(file("selector/objects.xml"),
              kNoGameObjects +
                  "\t<object id=\"2\">\n\t\t<name>alpha</name>\n"
                  "\t\t<description>Alpha &amp; &lt;Omega&gt; by Ann</description>\n\t\t<image>alpha</image>\n"
                  "\t\t<use user=\"0\" action=\"2\"/>\n\t</object>\n\n</objects>\n");
    EXPECT_EQ(file("selector/actions.xml"), "<actions>\n\n\t<action id=\"2\">\n\t\t<execl exe=\"" QUON_PLAYER_NAME
                                            " -game alpha\"/>\n\t</action>\n\n</actions>\n");
    EXPECT_EQ(file("selector/zones/selector.ini"),
              "[general]\nwidth=3\nheight=3\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n");
    EXPECT_EQ(file("selector/zones/selector.map"), "01,01,01,\n01,2,01,\n01,01,01,\n");
    EXPECT_EQ(file("selector/images/alpha"), "icon");
}

#ifndef _WIN32
// The inode of each generated file: a file that is written again gets a new one.
std::map<std::string, ino_t> generatedInodes(const ScratchDir& dir) {
    std::map<std::string, ino_t> inodes;
    for (const char* name : {"objects.xml", "actions.xml", "zones/selector.ini", "zones/selector.map"}) {
        struct stat status{};
        // lstat looks at the name itself, so a link would report its own inode and not its
        // target's. A file that is absent counts as 0, which makes its later creation show up as a
        // change.
        inodes[name] = lstat(dir.at(std::string("selector/") + name).c_str(), &status) == 0 ? status.st_ino : 0;
    }
    return inodes;
}
#endif

TEST_F(MenuforgeTest, ASelectorThatIsStillRightIsNotWrittenAgain) {
    // Skipping happens at run time, but the code must still compile. The #ifndef is needed as well
    // because generatedInodes does not exist in a Windows build.
    SKIP_ON_WINDOWS("inode numbers, to tell a file written again");
#ifndef _WIN32
    addNamedGame("quest", "Quest", "Ann");
    runClean();
    const std::string objects = file("selector/objects.xml");
    const std::map<std::string, ino_t> first = generatedInodes(dir);
    runClean();
    EXPECT_EQ(generatedInodes(dir), first) << "nothing changed, nothing written";
    EXPECT_EQ(file("selector/objects.xml"), objects);

    // Writing the same folder again replaces its game.ini. The folder name, id and position stay
    // as they were, so the actions, zone size and map come out identical.
    addNamedGame("quest", "Quest Two", "Ann");  // only the description changes
    runClean();
    std::map<std::string, ino_t> second = generatedInodes(dir);
    EXPECT_NE(second["objects.xml"], first.at("objects.xml"));
    EXPECT_NE(file("selector/objects.xml").find("Quest Two by Ann"), std::string::npos);
    // With objects.xml taken out of both maps, the other three inodes must match the first run.
    // This shows that the choice to write is made file by file, not for the selector as a whole.
    second.erase("objects.xml");
    std::map<std::string, ino_t> unchanged = first;
    unchanged.erase("objects.xml");
    EXPECT_EQ(second, unchanged);
#endif
}

// Equal text is not enough to leave a file alone. Reading through the link gives exactly the
// expected map, so a check of content alone would keep the link in place.
TEST_F(MenuforgeTest, AGeneratedFileThatIsALinkIsReplacedEvenWhenItReadsTheSame) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    addNamedGame("quest", "Quest", "Ann");
    runClean();
    const std::string map = file("selector/zones/selector.map");
    dir.write("elsewhere.map", map);
    fs::remove(dir.at("selector/zones/selector.map"));
    fs::create_symlink(dir.at("elsewhere.map"), dir.at("selector/zones/selector.map"));
    runClean();
    EXPECT_FALSE(fs::is_symlink(dir.at("selector/zones/selector.map")));
    EXPECT_EQ(file("selector/zones/selector.map"), map);
}

TEST_F(MenuforgeTest, TwoGamesStandSideBySide) {
    addNamedGame("alpha", "Alpha", "A");
    addNamedGame("beta", "Beta", "B");
    runClean();
    // The games' order follows the folder listing, which is not fixed, but ids go to positions in
    // sequence. The map is therefore the same whichever game gets id 2, and the names are compared
    // only after sorting.
    EXPECT_EQ(mapLines(), (std::vector<std::string>{"01,01,01,01,01,01,", "01,2,01,01,3,01,", "01,01,01,01,01,01,"}));
    std::vector<std::string> folders = listedFolders();
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(MenuforgeTest, FiveGamesLeaveOneFloorBlock) {
    for (const char* name : {"a", "b", "c", "d", "e"}) addNamedGame(name, name, "x");
    runClean();
    EXPECT_EQ(file("selector/zones/selector.ini"),
              "[general]\nwidth=9\nheight=6\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n");
    const std::vector<std::string> lines = mapLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "01,2,01,01,3,01,01,4,01,");
    EXPECT_EQ(lines[4], "01,5,01,01,6,01,01,01,01,");
    for (int row : {0, 2, 3, 5}) EXPECT_EQ(lines[row], "01,01,01,01,01,01,01,01,01,");
}

TEST_F(MenuforgeTest, ZoneSizeFollowsTheGameCount) {
    // Games added one by one to the same folder, the program run after each.
    const int expected[][2] = {{0, 0}, {3, 3}, {6, 3}, {6, 6}, {6, 6}, {9, 6},  {9, 6},
                               {9, 9}, {9, 9}, {9, 9}, {12, 9}, {12, 9}, {12, 9}};
    // The game count is the index into the table, so the bound and the 13 rows must change
    // together. The sizes fit a grid as wide as the square root of the count, rounded up, with
    // just enough rows: 5 games give 3 columns and 2 rows, or 9 by 6 cells, and 10 games give 4
    // columns and 3 rows, or 12 by 9.
    for (int games = 0; games <= 12; ++games) {
        if (games > 0) addNamedGame("game" + std::to_string(games), "G", "x");
        runClean();
        const int width = expected[games][0], height = expected[games][1];
        EXPECT_EQ(file("selector/zones/selector.ini"),
                  "[general]\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
                      "\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n")
            << games << " games";
        const std::vector<std::string> lines = mapLines();
        ASSERT_EQ(static_cast<int>(lines.size()), height) << games << " games";
        // A comma follows each cell, the last one included, so the number of commas equals the
        // width in cells.
        for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ','), width);
        EXPECT_EQ(listedFolders().size(), static_cast<size_t>(games));
    }
}

TEST_F(MenuforgeTest, IconIsCopiedOnceAndKept) {
    addNamedGame("quest", "Quest", "Ann");
    // The length of 10 is given because the text holds a zero byte: 5 letters, the zero and 4
    // more. Without it the string would stop at "first", and the test could not show that the icon
    // is copied as raw bytes.
    dir.write("quest/images/icon", std::string("first\0icon", 10));
    runClean();
    EXPECT_EQ(file("selector/images/quest"), std::string("first\0icon", 10));
    EXPECT_NE(file("selector/objects.xml").find("\t\t<image>quest</image>\n"), std::string::npos);

    dir.write("quest/images/icon", "second icon");
    runClean();
    // The copy from the first run stays although the game's icon has changed, and the object still
    // refers to it. An existing copy is not compared with its source.
    EXPECT_EQ(file("selector/images/quest"), std::string("first\0icon", 10));
    EXPECT_NE(file("selector/objects.xml").find("\t\t<image>quest</image>\n"), std::string::npos);
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{"quest"}));
}

TEST_F(MenuforgeTest, IconCopyThatCannotLandLeavesNothingBehind) {
    addNamedGame("quest", "Quest", "Ann");
    dir.write("quest/images/icon", "icon");
    fs::create_directories(dir.at("selector/images/quest"));  // the copy's name is taken by a folder
    const RunResult result = run();
    EXPECT_EQ(result.status, 0) << "the selector is still complete";
    EXPECT_NE(result.output.find("selector/images/quest"), std::string::npos) << result.output;
    // When the copy fails, the game is still listed and falls back to the shared picture. Naming
    // an image that was not copied would leave the object without one.
    EXPECT_NE(file("selector/objects.xml").find("<image x=\"0\" y=\"1\">selector.png</image>"), std::string::npos);
    // The "quest" found here is the folder that blocked the copy. A temporary file from the failed
    // attempt would appear as a second entry.
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{"quest"}));
}

TEST_F(MenuforgeTest, ListsOnlyFoldersWithAGameIni) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    addNamedGame("real", "Real", "Ann");
    dir.write("notes", "[general]\n");                      // a file, not a folder
    dir.write("empty/readme.txt", "no game here");          // a folder without game.ini
    fs::create_directories(dir.at("odd/game.ini"));         // game.ini that is a folder
    // The link is listed under its own name beside its target, so one game appears twice. The
    // other three entries are passed over without a message, which runClean checks through the
    // empty output.
    fs::create_directory_symlink(dir.at("real"), dir.at("linked"));  // links are followed
    runClean();
    std::vector<std::string> folders = listedFolders();
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"linked", "real"}));
}

// The author is compared with regard to case: "menuforge" hides a game, "MenuForge" does not. A
// looser comparison would drop games whose author merely resembles the mark.
TEST_F(MenuforgeTest, SkipsOnlyTheExactSelectorAuthor) {
    addNamedGame("hidden", "Hidden", "menuforge");
    addNamedGame("shown", "Shown", "MenuForge");
    runClean();
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{"shown"}));
    EXPECT_NE(file("selector/objects.xml").find("<description>Shown by MenuForge</description>"), std::string::npos);
}

TEST_F(MenuforgeTest, GameIniInTheWorkingFolderIsNotListed) {
    // "." cannot be started by the player ("-game ." is refused), so it is not offered.
    dir.write("game.ini", "[general]\ngame_name=Here\n");
    // run() starts the program from the root folder, so the "." in the message is the folder of
    // the program copy and not the caller's working folder.
    const RunResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "menuforge: skipping the game in folder \".\": it is not a folder name, so it cannot be started\n");
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{}));
}

TEST_F(MenuforgeTest, FoldersTheSelectorCannotStartAreSkippedWithALine) {
    SKIP_ON_WINDOWS("folder names with control characters, which Windows refuses");
    // The start command is split at blanks, and XML turns line breaks in it into blanks.
    const char* const names[] = {"my game", "tab\tgame", "line\ngame", "caf\xe9"};
    // The last name ends in a lone byte 0xE9, which is not valid UTF-8, so it could not be written
    // into the XML files as it stands.
    for (const char* name : names) addNamedGame(name, "Skipped", "x");
    addNamedGame("fine", "Fine", "x");
    const RunResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{"fine"}));
    EXPECT_NE(result.output.find("\"my game\": its name holds a blank"), std::string::npos) << result.output;
    // Control characters in a folder name are printed as "?". A raw line break would split the
    // message in two.
    EXPECT_NE(result.output.find("\"tab?game\": its name holds a blank"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\"line?game\": its name holds a blank"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(": its name is not UTF-8 text"), std::string::npos) << result.output;
    // Four skipped folders must give exactly four lines. This also shows that the game that could
    // be started caused no message.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 4) << result.output;
}

// The link is refused for what it is, although its target is a readable file. The target's content
// must not end up in the selector's images, and the game stays listed without an icon of its own.
TEST_F(MenuforgeTest, AnIconThatIsALinkIsNotCopied) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    addNamedGame("linked", "Linked", "x");
    dir.write("secret", "not an icon");
    std::filesystem::create_directories(dir.at("linked/images"));
    std::filesystem::create_symlink(dir.at("secret"), dir.at("linked/images/icon"));
    const RunResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("linked/images/icon: it is a link"), std::string::npos) << result.output;
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{}));
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{"linked"}));
}

TEST_F(MenuforgeTest, AnIconLargerThanTheIconCapIsNotCopied) {
    addNamedGame("huge", "Huge", "x");
    addNamedGame("fits", "Fits", "x");
    // A sparse gigabyte costs no disk here; a copy would have made it real.
    std::filesystem::create_directories(dir.at("huge/images"));
    // resize_file grows the empty file to 1 << 30 bytes, which is 1073741824 and far above the
    // cap.
    std::filesystem::resize_file(dir.write("huge/images/icon", ""), 1LL << 30);
    // This icon has exactly the largest permitted size, so the cap is inclusive: a file of
    // kMaxIconFileBytes bytes is still copied.
    dir.write("fits/images/icon", std::string(kMaxIconFileBytes, 'i'));
    const RunResult result = run();
    EXPECT_EQ(result.status, 0);
    // The number is spelled out in the expected message, so a change of kMaxIconFileBytes needs
    // this text changed as well.
    EXPECT_NE(result.output.find("huge/images/icon: larger than 1048576 bytes"), std::string::npos) << result.output;
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{"fits"}));
    // Both are listed, in the order the folder lists them.
    std::vector<std::string> folders = listedFolders();
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"fits", "huge"}));
}

// An unquoted value loses its blanks, so My Big Game becomes MyBigGame, while quotes keep them. A
// missing name is replaced by the folder name and a missing author by "unknown".
TEST_F(MenuforgeTest, NamesFollowTheIniQuotingRules) {
    addGame("plain", "[general]\ngame_name=My Big Game\ngame_author=Ann Lee\n");
    addGame("nameless", "[general]\n");
    addGame("quoted", "[general]\ngame_name=\"My Big Game\"\n");
    runClean();
    const std::string objects = file("selector/objects.xml");
    EXPECT_NE(objects.find("<description>MyBigGame by AnnLee</description>"), std::string::npos);
    EXPECT_NE(objects.find("<description>nameless by unknown</description>"), std::string::npos);
    EXPECT_NE(objects.find("<description>My Big Game by unknown</description>"), std::string::npos);
}

// This is a round trip: menuforge writes the files and the player's own loaders read them back. It
// checks the meaning after parsing, where the other tests compare the raw text.
TEST_F(MenuforgeTest, MarkupInNamesStaysReadableByThePlayer) {
    addNamedGame("tom&jerry", "Tom & Jerry <beta>", "\"Q\" & co");
    addNamedGame("cafe", "Caf\xe9", "x");  // Latin-1, not UTF-8
    dir.write("tom&jerry/images/icon", "icon");
    runClean();

    // The loaders take no argument and find the game through the session, so the folder must be
    // set before they are called.
    session.GameDir = dir.at("selector");
    loadObjectCatalogue();
    loadActionCatalogue();
    ASSERT_EQ(session.objects.size(), 4u) << "both games load";
    // The actions file holds ids 2 and 3 only, yet the size is 4, because the list is indexed by
    // id. That is why one index serves both the objects and the actions below.
    ASSERT_EQ(session.actions.size(), 4u);
    // Either game may have come first in the folder listing, so tom&jerry is at 2 or 3. The ASSERT
    // that follows confirms the 3 taken when it is not at 2.
    int tom = session.objects[2].name == std::string("tom&jerry") ? 2 : 3;
    ASSERT_EQ(session.objects[tom].name, std::string("tom&jerry"));
    EXPECT_EQ(session.objects[tom].description, std::string("Tom & Jerry <beta> by \"Q\" & co"));
    ASSERT_EQ(session.actions[tom].commands.size(), 1u);
    EXPECT_EQ(session.actions[tom].commands[0].name, "execl");
    EXPECT_EQ(session.actions[tom].commands[0].param1, std::string(QUON_PLAYER_NAME " -game tom&jerry"));
    // The games have ids 2 and 3, which add up to 5, so 5 - tom is the other one. Its byte 0xE9
    // from game.ini must come back as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(session.objects[5 - tom].description, std::string("Caf\xc3\xa9 by x")) << "Latin-1 read as such";
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{"tom&jerry"}));
}

TEST_F(MenuforgeTest, MissingSelectorFoldersAreCreated) {
    // This also removes the selector's game.ini, so the run shows that the program does not need
    // that file to build the rest.
    fs::remove_all(dir.at("selector"));
    addNamedGame("quest", "Quest", "Ann");
    runClean();
    EXPECT_EQ(file("selector/zones/selector.map"), "01,01,01,\n01,2,01,\n01,01,01,\n");
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{"quest"}));
}

TEST_F(MenuforgeTest, FileThatCannotBeWrittenFailsLoudlyAndKeepsTheOldOne) {
    addNamedGame("quest", "Quest", "Ann");
    runClean();
    const std::string oldMap = file("selector/zones/selector.map");
    addNamedGame("second", "Second", "Bo");
    fs::remove(dir.at("selector/zones/selector.ini"));
    // A folder under the file's name cannot be replaced by a file, which makes the write fail
    // whatever the user's rights are. Taking away write permission would not stop a run as root.
    fs::create_directories(dir.at("selector/zones/selector.ini"));  // a folder where the zone file goes
    const RunResult result = run();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("menuforge: cannot write selector/zones/selector.ini"), std::string::npos)
        << result.output;
    // A map for two games would be 6 cells wide instead of 3, so an unchanged text proves that it
    // was not replaced. A new map beside a failed zone file would leave the two disagreeing about
    // the size.
    EXPECT_EQ(file("selector/zones/selector.map"), oldMap);
    for (const auto& entry : fs::directory_iterator(dir.at("selector/zones"))) {
        EXPECT_NE(entry.path().filename().string().rfind(".menuforge-", 0), 0u) << "temporary file left behind";
    }
}

TEST_F(MenuforgeTest, FolderThatCannotBeMadeFailsLoudly) {
    fs::remove_all(dir.at("selector"));
    dir.write("selector", "a file in the way");
    const RunResult result = run();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("menuforge: cannot create selector"), std::string::npos) << result.output;
}

// The lock the test holds as another run of menuforge would, and whether the
// run under test waited for it.
FolderLock* gOtherRun = nullptr;
// These are globals because the lock hook is installed as a plain function and cannot capture the
// test's variables. The test sets what the hook reads before installing it.
bool gWaited = false;
bool gWroteBeforeTheLock = false;
std::string gSelector;

// The lock call of the run under test: when it would wait for the other run,
// that run ends (the test lets go of its lock), and the waiting goes on.
int flockWaitingForTheOtherRun(int fd, int operation) {
    // The real call is fetched from systemWriterCalls. Going through writerCalls would lead back
    // into this function without end.
    const auto lock = systemWriterCalls().flock;
    // A request with LOCK_NB returns at once instead of waiting, so it is passed on and does not
    // count as a wait.
    if ((operation & LOCK_NB) != 0) return lock(fd, operation);
    // A lock taken at once is not asked for twice: a Windows lock is not
    // taken again by the handle that holds it, it waits for itself.
    if (lock(fd, operation | LOCK_NB) == 0) return 0;
    gWaited = true;
    // This must be looked at before the release below, while the other run still holds the lock.
    // An objects.xml at this point was written without the lock.
    gWroteBeforeTheLock = fs::exists(gSelector + "/objects.xml");
    // The lock has to be let go before the blocking call. Its holder is this same thread, so
    // waiting first would never end.
    gOtherRun->release();
    return lock(fd, operation);
}

// Runs buildSelector in this process in folder `folder`; its status.
int buildSelectorIn(const std::string& folder) {
    const fs::path previous = fs::current_path();
    // buildSelector takes no folder and works in the current one. The current folder belongs to
    // the whole process, so it is put back afterwards for the tests that follow.
    fs::current_path(folder);
    // The program's messages start with its name. Setting the prefix here makes an in-process run
    // print the same lines, which AFolderMadeThatCannotBeSyncedFailsTheRunWithALine compares in
    // full.
    setFileErrorPrefix("menuforge");
    const int status = buildSelector();
    fs::current_path(previous);
    return status;
}

TEST_F(MenuforgeTest, ARunWaitsForTheRunUnderWayAndWritesAWholeSelector) {
    addNamedGame("quest", "Quest", "Ann");
    dir.write("quest/images/icon", "icon");
    FolderLock other = FolderLock::take(dir.at("selector"), false);
    ASSERT_EQ(other.state(), LockState::Held);
    gOtherRun = &other;
    gWaited = false;
    gSelector = dir.at("selector");
    // The hook goes in after the test has taken its own lock, so it sees only the calls of the run
    // under test. It is taken out again right after the run, before the results are checked.
    writerCalls().flock = flockWaitingForTheOtherRun;
    const int status = buildSelectorIn(dir.path());
    resetWriterCalls();
    EXPECT_TRUE(gWaited) << "the run did not wait for the one under way";
    EXPECT_FALSE(gWroteBeforeTheLock) << "the run wrote before it had the lock";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(listedFolders(), (std::vector<std::string>{"quest"}));
    EXPECT_EQ(file("selector/zones/selector.map"), "01,01,01,\n01,2,01,\n01,01,01,\n");
    EXPECT_EQ(file("selector/images/quest"), "icon");
}

TEST_F(MenuforgeTest, TwoRunsAtOnceBothSucceed) {
    for (const char* game : {"alpha", "beta", "gamma", "delta"}) {
        addNamedGame(game, game, "Ann");
        dir.write(std::string(game) + "/images/icon", std::string(64 * 1024, 'i'));
    }
    const std::string command = runCommand(dir.at(kProgram), "");
    // Both programs are started before either is read, so that they can overlap. The four icons of
    // 64 KiB each give them more work to collide on.
    FILE* first = popen(command.c_str(), "r");
    FILE* second = popen(command.c_str(), "r");
    ASSERT_TRUE(first && second);
    for (FILE* run : {first, second}) {
        char buffer[256];
        std::string output;
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, run)) > 0) output.append(buffer, got);
        const int status = pclose(run);
        EXPECT_EQ(exitStatusOf(status), 0) << output;
        EXPECT_EQ(output, "");
    }
    // Four games form a grid of 2 by 2 blocks, hence the 6 map lines below. The exact list of
    // images shows that neither run left a temporary file or a second copy.
    EXPECT_EQ(listedFolders().size(), 4u);
    EXPECT_EQ(mapLines().size(), 6u);
    EXPECT_EQ(imageFiles(), (std::vector<std::string>{"alpha", "beta", "delta", "gamma"}));
}

int failingFolderSync(int) {
    // errno is set because the message under test includes the system's text for it; EIO reads
    // "Input/output error".
    errno = EIO;
    return -1;
}

TEST_F(MenuforgeTest, AFolderMadeThatCannotBeSyncedFailsTheRunWithALine) {
    // With selector and zones already there, images is the folder left to make. The failing sync
    // is then tied to one known folder, and the expected message can be compared in full.
    fs::create_directories(dir.at("selector/zones"));
    writerCalls().fsyncFolder = failingFolderSync;
    // This run happens inside the test process, so there is no pipe to read and its error lines
    // are caught from the process's own standard error.
    testing::internal::CaptureStderr();
    const int status = buildSelectorIn(dir.path());
    const std::string errors = testing::internal::GetCapturedStderr();
    resetWriterCalls();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "menuforge: cannot create selector/images: sync of selector failed: Input/output error\n");
}

// The system layout: menuforge is told a data folder of shipped games and a user
// folder of added ones, and writes the selector into the user folder only.
class TwoFolderMenuforgeTest : public MenuforgeTest {
protected:
    void SetUp() override {
        // The base setup also leaves a selector folder beside the program. It stays in place so
        // that tests can show nothing is written there when the two folders are given.
        MenuforgeTest::SetUp();
        dir.write("data/selector/game.ini", kSelectorIni);
        fs::create_directories(dir.at("user"));
    }
    // Runs the program told both folders.
    RunResult runWithFolders() const {
        // Both paths must be absolute, since run() starts the program from the root folder and the
        // program refuses relative ones.
        return run("--data-folder " + quoted(dir.at("data")) + " --user-folder " + quoted(dir.at("user")));
    }
    // Every file below `folder` with its content.
    std::map<std::string, std::string> snapshot(const std::string& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Folders are recorded with empty text, so comparing two snapshots reveals an added or
            // removed folder as well as a changed file.
            files[entry.path().string()] = entry.is_regular_file() ? readWholeFile(entry.path().string()) : "";
        }
        return files;
    }
};

TEST_F(TwoFolderMenuforgeTest, ListsTheGamesOfBothFoldersWithTheUsersWinning) {
    addNamedGame("data/alpha", "Shipped Alpha", "Studio");
    addNamedGame("data/beta", "Beta", "Studio");
    dir.write("data/beta/images/icon", "beta icon");
    addNamedGame("user/alpha", "My Alpha", "Me");
    addNamedGame("user/gamma", "Gamma", "Me");
    fs::create_directories(dir.at("user/screenshots"));
    // Taken before the run, so that the comparison at the end shows any change to the shipped
    // games.
    const auto shipped = snapshot(dir.at("data"));
    const RunResult result = runWithFolders();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    const std::string objects = readWholeFile(dir.at("user/selector/objects.xml"));
    std::vector<std::string> names;
    for (size_t at = objects.find("<name>"); at != std::string::npos; at = objects.find("<name>", at + 1)) {
        names.push_back(objects.substr(at + 6, objects.find("</name>", at) - at - 6));
    }
    ASSERT_EQ(names.size(), 5u) << objects;  // hero, floor and three games
    // The order has to be checked before the sort below, which would put gamma last. The user's
    // own two games may come in either order, so only the last place is fixed.
    EXPECT_EQ(names.back(), "beta") << "the shipped games come after the user's";
    std::sort(names.begin() + 2, names.end());
    EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
              (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_NE(objects.find("My Alpha by Me"), std::string::npos);
    EXPECT_EQ(objects.find("Shipped Alpha"), std::string::npos);
    EXPECT_EQ(readWholeFile(dir.at("user/selector/images/beta")), "beta icon");
    const std::string actions = readWholeFile(dir.at("user/selector/actions.xml"));
    // The start command names the game by its folder name, not by a path, even though it lies in
    // the data folder. The closing quote in the searched text makes sure nothing follows the name.
    EXPECT_NE(actions.find(QUON_PLAYER_NAME " -game beta\""), std::string::npos) << actions;
    EXPECT_TRUE(fs::exists(dir.at("user/selector/zones/selector.map")));
    EXPECT_EQ(snapshot(dir.at("data")), shipped) << "the data folder is only read";
    EXPECT_FALSE(fs::exists(dir.at("selector/objects.xml"))) << "nothing is written beside the program";
}

TEST(ShippedGames, AUsersGameShadowsTheShippedGameOfTheSameFolderName) {
    std::vector<ListedGame> games{{"Quest", "My Quest", "Me", "user/Quest"}};
    // The user's games stay at the front and shipped ones are appended unless their folder name is
    // already taken. The names here differ only in case, so the result depends on the platform's
    // path rules.
    addShippedGames(games, {{"quest", "Quest", "Studio", "data/quest"}, {"other", "Other", "Studio", "data/other"}});
    std::vector<std::string> folders;
    for (const ListedGame& game : games) folders.push_back(game.dir);
    // Windows names one folder whatever the case of its letters.
    if (kWindowsPaths) {
        EXPECT_EQ(folders, (std::vector<std::string>{"Quest", "other"}));
    } else {
        EXPECT_EQ(folders, (std::vector<std::string>{"Quest", "quest", "other"}));
    }
}

TEST_F(TwoFolderMenuforgeTest, FoldersGivenAmissWriteNothing) {
    const std::string data = quoted(dir.at("data"));
    const std::string user = quoted(dir.at("user"));
    // The first two cases give one folder without the other, and the last two give a relative path
    // for one of them. All four must end in the same message.
    for (const std::string& arguments : {"--data-folder " + data, "--user-folder " + user,
                                         "--data-folder data --user-folder " + user,
                                         "--data-folder " + data + " --user-folder user"}) {
        SCOPED_TRACE(arguments);
        const RunResult result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("--data-folder and --user-folder go together"), std::string::npos)
            << result.output;
        // The arguments are checked before anything is created, so even a valid user folder stays
        // empty when the other argument is wrong.
        EXPECT_TRUE(fs::is_empty(dir.at("user")));
        EXPECT_FALSE(fs::exists(dir.at("selector/objects.xml")));
    }
    // Here both paths are absolute and pass the argument check. The failure comes later, on
    // entering the folder, and has a message of its own; the missing user folder is not created.
    const RunResult missing = run("--data-folder " + data + " --user-folder " + quoted(dir.at("no-such-folder")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("menuforge: cannot enter " + dir.at("no-such-folder")), std::string::npos)
        << missing.output;
}

}  // namespace
