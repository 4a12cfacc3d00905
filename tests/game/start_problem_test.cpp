// What keeps a game from starting: each fault of a game that leaves nothing to
// play is noted with its file and line as the start-up reads the game, the
// faults a game can be played with are not, and the texts that tell the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "action_catalogue.h"
#include "entity_files.h"
#include "game_config.h"
#include "object_catalogue.h"
#include "start_problem.h"
#include "world_fixture.h"
#include "zone_loader.h"

namespace {

// A scratch folder holding a small playable game "game", read the way start-up
// reads it, from the folder that holds it.
class StartProblemTest : public WorldTest {
protected:
    // The working directory is process-wide, so the one in force is kept in previous before moving
    // into the scratch folder. GameDir is the relative path "game", which resolves only from
    // there, and the file names expected below, such as "game/game.ini", are relative in the same
    // way.
    void SetUp() override {
        WorldTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        session.GameDir = "game";
        dir.write("game/game.ini", "[general]\ninitial_zone = start\n");
        dir.write("game/objects.xml", "<objects>\n<object id=\"1\"><walkable/></object>\n</objects>\n");
        dir.write("game/actions.xml", "<actions>\n<action id=\"1\"/>\n</actions>\n");
        writeZone("start", {"1,1,1", "1,1,1"}, 1, 1);
    }
    // Moves out of the scratch folder before the base class tears down, so later tests in the same
    // process start from the directory they expect.
    void TearDown() override {
        std::filesystem::current_path(previous);
        WorldTest::TearDown();
    }

    // Reads the game in start-up's order.
    void readGame() {
        // The configuration has to be read first, because startZone is taken from the session two
        // calls later. The objects come before the zone and the zone before the actions, an order
        // that decides which of several faults is met first.
        readGameConfig();
        loadObjectCatalogue();
        loadZone(session.startZone, 0, 0, 0);
        loadActionCatalogue();
    }

    std::filesystem::path previous;
};

// Runs one table of faults through the same steps: copy the playable game, break the copy, read it
// with a fresh session, compare what was noted.
TEST_F(StartProblemTest, EachFaultThatLeavesNothingToPlayIsNotedWithItsFileAndLine) {
    struct Case {
        const char* fault;
        // Gets the folder of the case's own copy, so it must change files through its parameter
        // and leave the fixture's dir alone.
        std::function<void(ScratchDir&)> breakGame;
        const char* what;  // the start of the text; empty: nothing is noted
        const char* file;
        // 0 stands for a fault without a line, such as a missing file or a zone without cells.
        int line;
    };
    const Case cases[] = {
        {"a playable game", [](ScratchDir&) {}, "", "", 0},
        {"no game.ini", [](ScratchDir& d) { std::filesystem::remove(d.at("game/game.ini")); },
         "game.ini is missing or cannot be read", "game/game.ini", 0},
        {"game.ini is a folder",
         [](ScratchDir& d) {
             // The regular file has to go first, since a directory cannot be created under a name
             // that a file still holds.
             std::filesystem::remove(d.at("game/game.ini"));
             std::filesystem::create_directories(d.at("game/game.ini"));
         },
         "game.ini is missing or cannot be read", "game/game.ini", 0},
        {"objects.xml malformed",
         [](ScratchDir& d) { d.write("game/objects.xml", "<objects>\n<object id=\"1\">\n\n</objcts>\n"); },
         "objects.xml cannot be read: Opening and ending tag mismatch", "game/objects.xml", 4},
        {"no objects.xml", [](ScratchDir& d) { std::filesystem::remove(d.at("game/objects.xml")); },
         "objects.xml cannot be read: missing", "game/objects.xml", 0},
        {"objects.xml empty", [](ScratchDir& d) { d.write("game/objects.xml", ""); },
         "objects.xml cannot be read: Document is empty", "game/objects.xml", 0},
        {"actions.xml malformed", [](ScratchDir& d) { d.write("game/actions.xml", "<actions>\n\n<action id=1/>\n"); },
         "actions.xml cannot be read: ", "game/actions.xml", 3},
        // A 64 KiB entity used 100 times in one word: a file of 4 KB reading as 6.4 MiB.
        {"actions.xml whose entities expand too far",
         [](ScratchDir& d) {
             // Sixteen uses of a 64 KiB entity already make 1048576 bytes, so 100 uses are well
             // past the limit named in the message.
             d.write("game/actions.xml", actionsShowing(bigEntityDoctype("actions"), bigEntityWord(100)));
         },
         "actions.xml cannot be read: its entities expand the text past 1048576 bytes", "game/actions.xml", 5},
        {"objects.xml whose entities expand too far",
         [](ScratchDir& d) {
             // The expected text stops after "past ", so this case does not pin the limit for
             // objects.xml as the one above does for actions.xml.
             d.write("game/objects.xml", objectsUsing(bigEntityDoctype("objects", false), bigEntityWord(16384)));
         },
         "objects.xml cannot be read: its entities expand the text past ", "game/objects.xml", 4},
        {"no actions.xml", [](ScratchDir& d) { std::filesystem::remove(d.at("game/actions.xml")); },
         "actions.xml cannot be read: missing", "game/actions.xml", 0},
        {"the first zone missing", [](ScratchDir& d) { std::filesystem::remove(d.at("game/zones/start.ini")); },
         "the first zone \"start\" is missing", "game/zones/start.ini", 0},
        {"the first zone named outside the game",
         [](ScratchDir& d) { d.write("game/game.ini", "[general]\ninitial_zone = ../start\n"); },
         "the first zone \"../start\" is not a plain file name", "game/game.ini", 0},
        {"the first zone without a size",
         [](ScratchDir& d) { d.write("game/zones/start.ini", "[general]\nwidth=0\nheight=2\n"); },
         "the first zone \"start\" has no cells: its width and height", "game/zones/start.ini", 0},
        {"the first zone too large",
         [](ScratchDir& d) { d.write("game/zones/start.ini", "[general]\nwidth=100000\nheight=100000\n"); },
         "the first zone \"start\" has no cells: its width and height", "game/zones/start.ini", 0},
        {"the first zone without a map", [](ScratchDir& d) { std::filesystem::remove(d.at("game/zones/start.map")); },
         "the first zone \"start\" has no cells: its map", "game/zones/start.map", 0},
        // A game can be played with a short map or no initial action: today's fallbacks stay.
        {"a short map", [](ScratchDir& d) { d.write("game/zones/start.map", "1,1\n"); }, "", "", 0},
        {"objects.xml without objects", [](ScratchDir& d) { d.write("game/objects.xml", "<objects/>"); }, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ScratchDir scratch;
        std::filesystem::current_path(scratch.path());
        // The copy is taken from the intact game in dir each time, so the fault of one case never
        // carries over into the next.
        std::filesystem::copy(dir.at("game"), scratch.at("game"), std::filesystem::copy_options::recursive);
        c.breakGame(scratch);
        // Clears the problem noted by the case before. GameDir and heroId must be set after this
        // line, as the assignment would overwrite them.
        session = SessionState{};
        session.GameDir = "game";
        session.heroId = -1;
        readGame();
        // Cases that expect nothing end here, because the checks below dereference startProblem.
        // The text streamed after EXPECT_FALSE is evaluated only when that check fails, so an
        // empty startProblem is not dereferenced there either.
        if (std::string(c.what).empty()) {
            EXPECT_FALSE(session.startProblem) << session.startProblem->what;
            continue;
        }
        // A failure here leaves the whole test, not just this case; TearDown still restores the
        // working directory.
        ASSERT_TRUE(session.startProblem);
        // rfind with position 0 matches only at the start, so the rest of the message, such as the
        // XML parser's further wording, may vary.
        EXPECT_EQ(session.startProblem->what.rfind(c.what, 0), 0u) << session.startProblem->what;
        EXPECT_EQ(session.startProblem->file, c.file);
        EXPECT_EQ(session.startProblem->line, c.line);
    }
    // The last case's scratch folder has gone out of scope, so the working directory goes back to
    // one that still exists.
    std::filesystem::current_path(dir.path());
}

TEST_F(StartProblemTest, OnlyTheFirstZoneOfASessionAndTheFirstFaultCount) {
    readGame();
    ASSERT_FALSE(session.startProblem);
    // A teleport to a missing zone later on leaves the game playable.
    loadZone("nowhere", 0, 0, 0);
    EXPECT_FALSE(session.startProblem);

    // With a fresh record the next zone read counts as the session's first again.
    session = SessionState{};
    session.GameDir = "game";
    std::filesystem::remove(dir.at("game/objects.xml"));
    std::filesystem::remove(dir.at("game/zones/start.ini"));
    readGame();
    ASSERT_TRUE(session.startProblem);
    // Both files are missing, but the objects are read before the zone; a later fault replacing
    // the first would show "game/zones/start.ini" here.
    EXPECT_EQ(session.startProblem->file, "game/objects.xml");
}

// A width and height of 0 is a fault in the table above, yet must pass here. Folder and zone are
// both called "selector", so this test does not show which name matters.
TEST_F(StartProblemTest, TheSelectorOfNoGamesKeepsItsEmptyZone) {
    std::filesystem::rename(dir.at("game"), dir.at("selector"));
    session.GameDir = "selector";
    dir.write("selector/game.ini", "[general]\ninitial_zone = selector\n");
    dir.write("selector/zones/selector.ini", "[general]\nwidth=0\nheight=0\n");
    dir.write("selector/zones/selector.map", "");
    readGame();
    EXPECT_FALSE(session.startProblem);
}

TEST_F(StartProblemTest, TheScreenAndTheReportNameTheFaultTheFileAndTheCheckCommand) {
    const StartProblem problem{"objects.xml cannot be read: tag mismatch", "game/objects.xml", 5};
    const std::vector<std::string> lines = startProblemLines(problem, "/games/game");
    const std::vector<std::string> expected{"This game cannot start:",
                                            "objects.xml cannot be read: tag mismatch",
                                            "in game/objects.xml, line 5",
                                            "",
                                            "Check the game with:",
                                            "quon-player -check /games/game",
                                            "",
                                            "Press a key to leave."};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(startProblemReport(problem, "/games/game"),
              "quon-player: the game cannot start: objects.xml cannot be read: tag mismatch "
              "(game/objects.xml, line 5); check it with: quon-player -check /games/game");
    // Index 2 is the line naming the file; with line number 0 the ", line" part is left out.
    EXPECT_EQ(startProblemLines({"x", "game/game.ini", 0}, "g")[2], "in game/game.ini");
}

TEST_F(StartProblemTest, TheCheckHintNamesTheGameFolderFromAnywhere) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(checkHintFolder(), hintCommandWord(here + "/game"));
    std::filesystem::create_directories(dir.at("my games"));
    // GameDir stays the relative "game", so the hint must follow the working directory. No such
    // folder exists here, so the path is built without needing one.
    std::filesystem::current_path(dir.at("my games"));
    EXPECT_EQ(checkHintFolder(), hintCommandWord(dir.at("my games") + "/game"));
    EXPECT_NE(checkHintFolder().find("my games"), std::string::npos);
}

// Without Windows rules, a path with a space or quote goes into single quotes, and an inner quote
// becomes '\'' (close, escaped quote, reopen). With them, slashes turn into backslashes, and a
// space or & brings double quotes.
TEST(HintCommandWord, QuotesAPathForTheSystemsCommandLine) {
    struct Case {
        const char* path;
        // Passed explicitly, so both sets of rules are tested on whichever system runs the test.
        bool windows;
        const char* word;
    };
    const Case cases[] = {
        {"/usr/share/games/quest", false, "/usr/share/games/quest"},
        {"/home/ann/my games/game", false, "'/home/ann/my games/game'"},
        {"/home/ann/it's/game", false, "'/home/ann/it'\\''s/game'"},
        {"C:\\Games/quest/game", true, "C:\\Games\\quest\\game"},
        {"C:\\My Games/game", true, "\"C:\\My Games\\game\""},
        {"D:/R&D/game", true, "\"D:\\R&D\\game\""},
    };
    for (const Case& c : cases) EXPECT_EQ(hintCommandWord(c.path, c.windows), c.word) << c.path;
}

}  // namespace
