// The command table: each row's attributes and reading, the typed arguments a
// command gets at load, and the lines a command's faults give while playing.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <set>

#include "action_catalogue.h"
#include "action_runner.h"
#include "command_table.h"
#include "world_fixture.h"

namespace {

// An absent attribute, used to fill a position so that later ones keep theirs. It differs from an
// empty text, which is present and reads as the number 0.
const std::optional<std::string> kNone;

// Walks the table itself, so a new row is checked here without being listed. Names outside the
// table must give a null row instead of a nearest match.
TEST(CommandTableTest, EveryRowHasADistinctNameAttributesAReaderAndARunner) {
    std::set<std::string> names;
    for (const CommandRow& row : commandTable()) {
        SCOPED_TRACE(row.name);
        // insert() reports false in `second` when the name is already in the set, so a duplicate
        // fails at its second row.
        EXPECT_TRUE(names.insert(row.name).second);
        // Only "endgame" takes no attribute.
        EXPECT_NE(row.attributes.empty(), row.name != std::string("endgame"));
        // readCommand takes at most five attribute texts, ahead of the line and action numbers; a
        // sixth attribute could not be passed to it.
        EXPECT_LE(row.attributes.size(), 5u);
        EXPECT_NE(row.read, nullptr);
        EXPECT_NE(row.run, nullptr);
        // Compares addresses: the lookup must return the table's own row, not a copy or an earlier
        // row of the same name.
        EXPECT_EQ(findCommand(row.name), &row);
    }
    EXPECT_EQ(findCommand("teleprot"), nullptr);
    // "sound" is an element an action may hold, as the load cases below show, but it has no row
    // here.
    EXPECT_EQ(findCommand("sound"), nullptr);
    EXPECT_EQ(readCommand("teleprot", std::string("a")).row, nullptr);
}

// Puts one text through every numeric argument of four commands, so that their readers agree on
// odd input.
TEST(CommandTableTest, NumbersAreReadOnceAtLoadAsTextToIntReadsThem) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Digits count up to the first other character, so "12abc" gives 12 and "abc" gives 0; a
    // number too large for int stops at 2147483647.
    const Case cases[] = {{"12", 12}, {"12abc", 12}, {"", 0}, {" -3", -3}, {"abc", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        const ActionCommand teleport = readCommand("teleport", std::string("cave"), text, text, text, std::string("4"));
        // A reference into `teleport`, which must therefore outlive it. std::get throws if the
        // row's reader stored another argument type.
        const auto& moved = std::get<TeleportArguments>(teleport.arguments);
        EXPECT_EQ(moved.zone, "cave");
        EXPECT_EQ(moved.x, c.value);
        EXPECT_EQ(moved.y, c.value);
        EXPECT_EQ(moved.dir, c.value);
        // The action stays text, unlike the three numbers before it.
        EXPECT_EQ(moved.action, "4");
        EXPECT_EQ(std::get<ObjectArguments>(readCommand("inventoryadd", text).arguments).id, c.value);
        EXPECT_EQ(std::get<ChangeArguments>(readCommand("change", std::string("a.1,1"), text).arguments).to, c.value);
        EXPECT_EQ(std::get<DoActionArguments>(readCommand("doaction", std::string("1"), text).arguments).delay,
                  c.value);
    }
}

TEST(CommandTableTest, AbsentAttributesStayAbsentAndTextsStayAsWritten) {
    const ActionCommand teleport = readCommand("teleport", std::string("cave"));
    const auto& moved = std::get<TeleportArguments>(teleport.arguments);
    // Tests whether the optional holds a value, not the number in it: a reader that turned an
    // absent attribute into 0 would fail here.
    EXPECT_FALSE(moved.x);
    EXPECT_FALSE(moved.dir);
    EXPECT_FALSE(moved.action);
    EXPECT_FALSE(std::get<ObjectArguments>(readCommand("changehero").arguments).id);
    EXPECT_FALSE(std::get<DoActionArguments>(readCommand("doaction", std::string("3;4")).arguments).delay);
    const ActionCommand cutscene =
        readCommand("cutscene", std::string("a.png"), kNone, std::string(" 12abc"), std::string("1"));
    const auto& shown = std::get<CutsceneArguments>(cutscene.arguments);
    EXPECT_EQ(shown.image, "a.png");
    EXPECT_FALSE(shown.transition);
    // The leading blank and the letters survive, so the duration is not turned into a number at
    // load.
    EXPECT_EQ(shown.duration, " 12abc");
    EXPECT_EQ(shown.allowSkip, "1");
    EXPECT_EQ(std::get<ExeclArguments>(readCommand("execl", std::string("x")).arguments).exe, "x");
    // The last two arguments are the line and the action number, which commandPlace gives back for
    // messages.
    const ActionCommand placed = readCommand("execl", kNone, kNone, kNone, kNone, kNone, 12, 3);
    EXPECT_EQ(commandPlace(placed).file, "actions.xml");
    EXPECT_EQ(commandPlace(placed).line, 12);
    EXPECT_EQ(commandPlace(placed).action, 3);
}

// A game whose actions.xml the test writes, with the debug log on.
class CommandLineTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        // Cells run from 0 to 2 each way, which puts the column 7 used below outside the zone.
        writeZone("here", {"1,1,1", "1,1,1", "1,1,1"}, 1, 1);
        loadZone("here", 0, 1, 1);
        session.debugEnabled = 1;
    }
    void TearDown() override {
        session.debugEnabled = 0;
        session.actions.clear();
        // Emptied while the mixer is still open, because SDL_mixer chunks must not be freed after
        // Mix_CloseAudio.
        session.soundCache.clear();
        Mix_CloseAudio();
        WorldTest::TearDown();
    }
};

TEST_F(CommandLineTest, RunTimeLinesNameTheFileTheLineAndTheAction) {
    struct Case {
        const char* element;  // written on line 3, inside action 4
        const char* line;     // expected in the log
    };
    const Case cases[] = {
        {R"(<teleport zone="cave" x="1"/>)", "actions.xml:3: error: action 4: teleport needs zone, x and y"},
        {R"(<change from="here.1,1"/>)", "actions.xml:3: error: action 4: change needs from and to"},
        {R"(<change from=".1,1" to="2"/>)", "actions.xml:3: error: action 4: change: .1,1 names no zone"},
        {R"(<change from="here.1" to="2"/>)", "actions.xml:3: error: action 4: change: here.1 has no row"},
        {R"(<change from="here.7,1" to="2"/>)", "actions.xml:3: error: action 4: change: 7,1 lies outside zone here"},
        {"<doaction/>", "actions.xml:3: error: action 4: doaction needs id"},
        {R"(<doaction id=";;"/>)", "actions.xml:3: warning: action 4: empty action list"},
        {"<changehero/>", "actions.xml:3: error: action 4: changehero needs id"},
        {"<inventorydel/>", "actions.xml:3: error: action 4: inventorydel needs id"},
        {R"(<inventoryadd id="0"/>)", "actions.xml:3: warning: action 4: inventoryadd: 0 is no object"},
        {R"(<doaction id="9"/>)", "actions.xml: error: action 9: not defined: nothing is done"},
        {R"(<doaction id="4"/>)", "actions.xml:2: warning: action 4: nested 64 deep: skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Capturing starts before the load, so the log may hold other lines too; the expected one
        // is searched for, not compared with the whole.
        testing::internal::CaptureStdout();
        loadActionCatalogueText(std::string("<actions>\n<action id=\"4\">\n") + c.element + "\n</action>\n</actions>\n",
                                "actions.xml");
        performActionList("4", 1, 1, std::string("here"));
        const std::string log = testing::internal::GetCapturedStdout();
        // The added new line makes the message end where the expected text ends, so a longer
        // message does not pass.
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
    }
}

TEST_F(CommandLineTest, LoadLinesNameTheFileTheLineAndTheAction) {
    struct Case {
        const char* actions;  // the catalogue's content after "<actions>" and a new line
        const char* line;     // expected in the log
    };
    const Case cases[] = {
        {"<action id=\"-2\"/>", "actions.xml:2: error: action with negative id -2 skipped"},
        {"\n<action id=\"70000\"/>", "actions.xml:3: error: action id 70000 skipped: ids must be below 65536"},
        {"<action id=\"1\">\n<sound vol=\"3\"/></action>", "actions.xml:3: warning: action 1: sound without a file name"},
        {"<action id=\"2\"><sound>default</sound></action>",
         "actions.xml:2: warning: action 2: no default use sound for an action sound \"default\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        testing::internal::CaptureStdout();
        // No action is performed here: these lines must come from reading the catalogue alone.
        loadActionCatalogueText(std::string("<actions>\n") + c.actions + "\n</actions>\n", "actions.xml");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
    }
}

}  // namespace
