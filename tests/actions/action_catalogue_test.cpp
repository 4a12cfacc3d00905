// Tests of the action catalogue: the table built from "actions.xml", the
// commands with their arguments as written, sounds through the cache, text
// lines, the debug log, and the fallbacks for broken or hostile files.
#include "action_catalogue.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mixer_fixture.h"
#include "test_sounds.h"
#include "session_state.h"
#include "sound.h"
#include "test_files.h"

namespace {

using Text = std::optional<std::string>;
// Marks an argument that is absent. The expectations tell it from an attribute written as empty
// text, which is held as "", so the two must not be exchanged in the tables below.
const Text kNone = std::nullopt;

// Counts the lines of a captured output.
int lineCount(const std::string& text) {
    int lines = 0;
    // The comparison is made before the addition and counts as 0 or 1. A last line without its new
    // line is not counted: "a\nb" gives 1.
    for (char c : text) lines += c == '\n';
    return lines;
}

// Expects `action` to be the empty action: no sound, no text, no commands.
void expectEmpty(const ActionDef& action) {
    EXPECT_TRUE(action.text.empty());
    // Tests that no name is held at all; a name that is present but empty would fail here.
    EXPECT_FALSE(action.soundName);
    EXPECT_EQ(action.soundVolume, 0);
    EXPECT_EQ(action.sound, nullptr);
    EXPECT_TRUE(action.commands.empty());
}

// A command's name and attribute texts as written.
struct Written {
    std::string name;
    // Filled by position from the braces in the tables, so the order must stay that of param1 to
    // param5 in ActionCommand.
    std::optional<std::string> param1, param2, param3, param4, param5;
};

// Expects a command to have this name and these arguments.
void expectCommand(const ActionCommand& actual, const Written& expected) {
    // These checks do not stop the test, so one wrong command reports each argument that differs.
    // An absent argument and an empty one compare as unequal.
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.param1, expected.param1);
    EXPECT_EQ(actual.param2, expected.param2);
    EXPECT_EQ(actual.param3, expected.param3);
    EXPECT_EQ(actual.param4, expected.param4);
    EXPECT_EQ(actual.param5, expected.param5);
}

// Expects two text lines to have the same text, speaker and box.
void expectLine(const TextLine& actual, const TextLine& expected) {
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.speaker, expected.speaker);
    EXPECT_EQ(actual.smallSpeaker, expected.smallSpeaker);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.w, expected.w);
    EXPECT_EQ(actual.h, expected.h);
}

// A text line with the default box.
TextLine line(Text text, int speaker = 0, int smallSpeaker = 0, int x = 40, int y = 40, int w = 240, int h = 160) {
    // Starts from a TextLine as the program makes it, then sets each field that expectLine
    // compares. The default box, 40, 40, 240, 160, is what a paragraph without box attributes is
    // expected to get.
    TextLine result;
    result.text = std::move(text);
    result.speaker = speaker;
    result.smallSpeaker = smallSpeaker;
    result.x = x;
    result.y = y;
    result.w = w;
    result.h = h;
    return result;
}

// A scratch game folder and the mixer opened as start-up opens it.
class ActionCatalogueTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        // Set after the base set-up and before any load, because loadActionCatalogue takes no path
        // and finds "actions.xml" through GameDir.
        session.GameDir = game.path();
    }

    // Writes "actions.xml" with these actions inside a root element and loads it.
    void loadActions(const std::string& actions) {
        game.write("actions.xml", "<actions>\n" + actions + "\n</actions>\n");
        loadActionCatalogue();
    }
    // Loads these actions with the debug log on and returns what it wrote.
    std::string logOfLoading(const std::string& actions) {
        // The log is switched on just for this load and off again afterwards, so that later loads
        // in the same test print no debug lines. The capture starts before the load, so the first
        // line is included.
        session.debugEnabled = 1;
        testing::internal::CaptureStdout();
        loadActions(actions);
        session.debugEnabled = 0;
        return testing::internal::GetCapturedStdout();
    }
    // Loads one action 1 with this content and returns it.
    const ActionDef& actionOne(const std::string& content) {
        // The result refers to an element of session.actions, so it may be used until the next
        // load replaces the table. Id 1 gives a table of two slots, since slot 0 exists as well.
        loadActions("<action id=\"1\">" + content + "</action>");
        EXPECT_EQ(session.actionCount, 2);
        EXPECT_EQ(session.actions.size(), 2u);
        // The size checks above let the test go on after a failure; at() then throws on a table
        // that is too short instead of reading past its end.
        return session.actions.at(1);
    }
    // Returns the cache entry named `name`, or none.
    SoundEntry* cached(const std::string& name) {
        // The pointer leads into the cache itself, so it must not be kept over a clear or a
        // reload. When several entries have the name, the first is returned.
        for (SoundEntry& entry : session.soundCache) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }

    ScratchDir game;
};

// The table is indexed by id, so its size is the largest id plus one: ids 2 and 7 give 8 slots, in
// whichever order they are written. Without an action there is still slot 0.
TEST_F(ActionCatalogueTest, TableReachesTheLargestIdAndLeavesOtherIdsEmpty) {
    struct Case {
        const char* actions;
        int count;
        std::vector<int> defined;  // ids that get a command
    };
    // An id is read as a number with leading blanks and a sign allowed and the rest ignored, so "
    // +3rd" gives 3. A missing id and one without digits both give 0. Element names are
    // case-sensitive: "Action" adds nothing.
    const Case cases[] = {
        {"", 1, {}},
        {"<other id=\"9\"><execl exe=\"x\"/></other><!-- <action id=\"4\"/> -->", 1, {}},
        {"<action id=\"2\"><execl exe=\"x\"/></action><action id=\"7\"><execl exe=\"x\"/></action>", 8, {2, 7}},
        {"<action id=\"7\"><execl exe=\"x\"/></action><action id=\"2\"><execl exe=\"x\"/></action>", 8, {2, 7}},
        {"<action><execl exe=\"x\"/></action>", 1, {0}},
        {"<action id=\" +3rd\"><execl exe=\"x\"/></action>", 4, {3}},
        {"<action id=\"many\"><execl exe=\"x\"/></action>", 1, {0}},
        {"<Action id=\"5\"><execl exe=\"x\"/></Action>", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        // The cases run on one session, so each load must also drop the table of the one before:
        // after the 8 slots of ids 2 and 7 the next case expects a single one.
        loadActions(c.actions);
        // Both sizes must hold before the loop below indexes the table, so a mismatch ends the
        // test here.
        ASSERT_EQ(session.actionCount, c.count);
        ASSERT_EQ(session.actions.size(), static_cast<size_t>(c.count));
        for (int id = 0; id < c.count; ++id) {
            SCOPED_TRACE(id);
            const ActionDef& action = session.actions[static_cast<size_t>(id)];
            const bool defined = std::find(c.defined.begin(), c.defined.end(), id) != c.defined.end();
            if (defined) {
                ASSERT_EQ(action.commands.size(), 1u);
                EXPECT_EQ(action.commands[0].name, "execl");
            } else {
                expectEmpty(action);
            }
        }
    }
}

TEST_F(ActionCatalogueTest, RootNameIsNotExamined) {
    game.write("actions.xml", "<whatever><action id=\"3\"><execl exe=\"x\"/></action></whatever>");
    loadActionCatalogue();
    ASSERT_EQ(session.actionCount, 4);
    EXPECT_EQ(session.actions[3].commands.size(), 1u);
}

TEST_F(ActionCatalogueTest, RepeatedIdReplacesTheEarlierActionWhole) {
    // The file has to exist so that the first action 5 can hold a loaded sound; otherwise the
    // check for no sound below would pass without showing that it was replaced.
    game.write("sounds/beep.wav", wavText(0.1));
    loadActions(R"(<action id="5"><sound vol="70">beep.wav</sound><usetext><p>first</p></usetext>
                     <execl exe="one"/><change from="a" to="b"/></action>
                   <action id="2"><execl exe="two"/></action>
                   <action id="5"><inventoryadd id="9"/></action>)");
    // The largest id is 5, so there are 6 slots; the repeated id adds none.
    ASSERT_EQ(session.actionCount, 6);
    const ActionDef& five = session.actions[5];
    // The second action 5 has neither sound nor text. What the first one had must be gone, not
    // merged with the new command.
    EXPECT_TRUE(five.text.empty());
    EXPECT_FALSE(five.soundName);
    EXPECT_EQ(five.soundVolume, 0);
    EXPECT_EQ(five.sound, nullptr);
    ASSERT_EQ(five.commands.size(), 1u);
    expectCommand(five.commands[0], {"inventoryadd", "9", kNone, kNone, kNone, kNone});
    // Action 2 stands between the two actions 5 and must keep its own command.
    ASSERT_EQ(session.actions[2].commands.size(), 1u);
    EXPECT_EQ(session.actions[2].commands[0].param1, "two");
}

TEST_F(ActionCatalogueTest, CommandElementsKeepTheirArgumentsAsWritten) {
    struct Case {
        const char* element;
        Written expected;
    };
    // Each attribute has a fixed parameter, whatever its place in the element: delay="500" written
    // before id="3;4" still gives "3;4", "500". Numbers stay text, so " 12abc" is kept whole,
    // while XML references are resolved: "a&amp;b&#37;s" becomes "a&b%s".
    const Case cases[] = {
        {R"(<cutscene image="a.png" transition="fade" duration="2000" allowskip="1"/>)",
         {"cutscene", "a.png", "fade", "2000", "1", kNone}},
        {"<cutscene/>", {"cutscene", kNone, kNone, kNone, kNone, kNone}},
        {R"(<cutscene image="" duration=" 12abc"/>)", {"cutscene", "", kNone, " 12abc", kNone, kNone}},
        {R"(<execl exe="./quon-player -game cave"/>)", {"execl", "./quon-player -game cave", kNone, kNone, kNone, kNone}},
        {"<execl/>", {"execl", kNone, kNone, kNone, kNone, kNone}},
        {R"(<changehero id="12"/>)", {"changehero", "12", kNone, kNone, kNone, kNone}},
        {R"(<inventoryadd id=""/>)", {"inventoryadd", "", kNone, kNone, kNone, kNone}},
        {"<inventorydel/>", {"inventorydel", kNone, kNone, kNone, kNone, kNone}},
        {R"(<inventorydel id="4;5"/>)", {"inventorydel", "4;5", kNone, kNone, kNone, kNone}},
        {R"(<doaction id="3"/>)", {"doaction", "3", kNone, kNone, kNone, kNone}},
        {R"(<doaction id="3" delay=""/>)", {"doaction", "3", "", kNone, kNone, kNone}},
        {R"(<doaction delay="500" id="3;4"/>)", {"doaction", "3;4", "500", kNone, kNone, kNone}},
        {R"(<teleport zone="cave" x="3" y="4"/>)", {"teleport", "cave", "3", "4", kNone, kNone}},
        {R"(<teleport zone="cave" x="3" y="4" dir="2" action="8"/>)", {"teleport", "cave", "3", "4", "2", "8"}},
        {R"(<teleport zone="cave" x="3" y="4" action=""/>)", {"teleport", "cave", "3", "4", kNone, ""}},
        {R"(<change from="!this" to="45"/>)", {"change", "!this", "45", kNone, kNone, kNone}},
        {R"(<change from="cave.!this+1,!this" to="a&amp;b&#37;s"/>)",
         {"change", "cave.!this+1,!this", "a&b%s", kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const ActionDef& action = actionOne(c.element);
        ASSERT_EQ(action.commands.size(), 1u);
        expectCommand(action.commands[0], c.expected);
        EXPECT_TRUE(action.text.empty());
        EXPECT_FALSE(action.soundName);
    }
}

TEST_F(ActionCatalogueTest, CommandsKeepDocumentOrderAndOtherElementsAreIgnored) {
    const ActionDef& action = actionOne(R"(<change from="1" to="2"/><bogus id="1"/><Teleport zone="z"/>
        text between <!-- <execl exe="hidden"/> --><doaction id="7"/><execl exe="e"/><change from="3" to="4"/>)");
    // Of the six elements, bogus and the capitalised Teleport give no command, and neither do the
    // loose text and the execl inside the comment, which leaves four.
    ASSERT_EQ(action.commands.size(), 4u);
    expectCommand(action.commands[0], {"change", "1", "2", kNone, kNone, kNone});
    expectCommand(action.commands[1], {"doaction", "7", kNone, kNone, kNone, kNone});
    expectCommand(action.commands[2], {"execl", "e", kNone, kNone, kNone, kNone});
    expectCommand(action.commands[3], {"change", "3", "4", kNone, kNone, kNone});
}

TEST_F(ActionCatalogueTest, AddCommandAppendsWithMissingArgumentsAsNone) {
    ActionDef action;
    // Called before the capture starts, so the expected output below holds the two lines of the
    // second call alone.
    addCommand(action, "doaction", "1", "250");
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    addCommand(action, "change", "a");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "adding command: change\ncommand added\n");
    ASSERT_EQ(action.commands.size(), 2u);
    expectCommand(action.commands[0], {"doaction", "1", "250", kNone, kNone, kNone});
    expectCommand(action.commands[1], {"change", "a", kNone, kNone, kNone, kNone});
}

TEST_F(ActionCatalogueTest, SoundElementSetsNameVolumeAndCachedSound) {
    game.write("sounds/beep.wav", wavText(0.1));
    game.write("sounds/use.wav", wavText(0.1));
    struct Case {
        const char* sound;
        const char* defaultName;  // the game's default use sound
        Text name;
        int volume;
        const char* entry;  // the cache entry whose sound the action holds; nullptr: no sound
    };
    // The name "default" takes the game's default sound and its volume of 77, even with a vol
    // attribute. Other names use vol, or 0 without it, and keep name and volume when the file is
    // missing. An element without text sets nothing. Of two sound elements the later counts whole:
    // vol 5 followed by a missing file without vol ends at 0 with no sound.
    const Case cases[] = {
        {"<sound>default</sound>", "use.wav", "default", 77, "use.wav"},
        {"<sound vol=\"50\">default</sound>", "use.wav", "default", 77, "use.wav"},
        {"<sound vol=\"-3\">default</sound>", "use.wav", "default", 77, "use.wav"},
        {"<sound>default</sound>", "", "default", 77, nullptr},
        {"<sound>default</sound>", "absent.wav", "default", 77, nullptr},
        {"<sound>Default</sound>", "use.wav", "Default", 0, nullptr},
        {"<sound vol=\"60\">beep.wav</sound>", "use.wav", "beep.wav", 60, "beep.wav"},
        {"<sound vol=\" 12x\">beep.wav</sound>", "use.wav", "beep.wav", 12, "beep.wav"},
        {"<sound>beep.wav</sound>", "use.wav", "beep.wav", 0, "beep.wav"},
        {"<sound vol=\"30\">missing.wav</sound>", "use.wav", "missing.wav", 30, nullptr},
        {"<sound> beep.wav</sound>", "use.wav", " beep.wav", 0, nullptr},
        {"<sound vol=\"9\"></sound>", "use.wav", kNone, 0, nullptr},
        {"<sound vol=\"9\"/>", "use.wav", kNone, 0, nullptr},
        {"<sound vol=\"5\">beep.wav</sound><sound>missing.wav</sound>", "use.wav", "missing.wav", 0, nullptr},
        {"<sound vol=\"5\">missing.wav</sound><sound vol=\"8\">beep.wav</sound>", "use.wav", "beep.wav", 8,
         "beep.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // The cache would otherwise still hold beep.wav or use.wav from an earlier case, and a
        // lookup could find that old entry.
        session.soundCache.clear();
        // The default name and volume must be set before the load, since the action's sound is
        // settled while the file is read.
        session.defaultUseSoundName = c.defaultName;
        session.defaultUseVolume = 77;
        const ActionDef& action = actionOne(c.sound);
        EXPECT_EQ(action.soundName, c.name);
        EXPECT_EQ(action.soundVolume, c.volume);
        if (!c.entry) {
            EXPECT_EQ(action.sound, nullptr);
            continue;
        }
        const SoundEntry* entry = cached(c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(action.sound, nullptr);
        // The same pointer is expected, not an equal copy: the action refers to the sound that the
        // cache entry holds.
        EXPECT_EQ(action.sound, entry->sound);
        EXPECT_EQ(entry->volume, c.volume);
        // An action's sound belongs to no zone and has no cell. The next test shows that such an
        // entry is still there after freeZoneSounds.
        EXPECT_EQ(entry->zoneOwned, 0);
        EXPECT_EQ(entry->x, -1);
        EXPECT_EQ(entry->y, -1);
    }
}

TEST_F(ActionCatalogueTest, ActionSoundsShareOneCacheEntryAndOutliveZoneChanges) {
    game.write("sounds/beep.wav", wavText(0.1));
    loadActions(R"(<action id="1"><sound vol="10">beep.wav</sound></action>
                   <action id="2"><sound vol="20">beep.wav</sound></action>)");
    // Two actions name the same file, yet one entry is made and both refer to its sound.
    ASSERT_EQ(session.soundCache.size(), 1u);
    EXPECT_EQ(session.actions[1].sound, session.actions[2].sound);
    EXPECT_EQ(session.soundCache.front().volume, 20);  // the later action sets the entry's volume last
    // Run after the actions are loaded, because their sound pointers must still match the cache
    // entry once the zone's sounds are gone.
    freeZoneSounds();
    ASSERT_EQ(session.soundCache.size(), 1u);
    EXPECT_EQ(session.soundCache.front().sound, session.actions[1].sound);
}

TEST_F(ActionCatalogueTest, UsetextBuildsOneLinePerParagraph) {
    struct Case {
        const char* name;
        const char* content;
        std::vector<TextLine> expected;
    };
    // A missing box attribute keeps its default, but an empty one reads as 0: the third paragraph
    // has x="" and no y, so its box starts at 0, 40, and " 90px" gives a height of 90. A usetext
    // without a direct p still gives one line without text, whereas a p of blanks gives an empty
    // text. A p outside usetext gives no line.
    const Case cases[] = {
        {"several lines with attributes",
         R"(<usetext><p x="1" y="2" w="3" h="4" speaker="5" smallspeaker="1">First</p>
              <p>Second</p><p speaker="-2" x="" h=" 90px">Third</p></usetext>)",
         {line("First", 5, 1, 1, 2, 3, 4), line("Second"), line("Third", -2, 0, 0, 40, 240, 90)}},
        {"trimmed, inner new lines kept", "<usetext><p>\n   Hello\n  world \t\n</p></usetext>",
         {line("Hello\n  world")}},
        {"entities resolved", "<usetext><p> a &amp; b &lt;c&gt; </p></usetext>", {line("a & b <c>")}},
        {"no p", "<usetext>just words<q>quoted</q></usetext>", {line(kNone)}},
        {"empty usetext", "<usetext/>", {line(kNone)}},
        {"p without content", "<usetext><p speaker=\"3\"/><p>shown</p></usetext>", {line(kNone, 3), line("shown")}},
        {"p of blanks", "<usetext><p> \n </p></usetext>", {line("")}},
        {"upper-case P ignored", "<usetext><P>loud</P></usetext>", {line(kNone)}},
        {"nested p ignored", "<usetext><q><p>deep</p></q><p>top</p></usetext>", {line("top")}},
        {"p under action ignored", "<p>stray</p>", {}},
        {"stray p beside usetext", "<p>stray</p><usetext><p>kept</p></usetext><p>late</p>", {line("kept")}},
        {"second usetext replaces", "<usetext><p>old</p><p>older</p></usetext><usetext><p>new</p></usetext>",
         {line("new")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActionDef& action = actionOne(c.content);
        // The counts must agree before the loop uses one index for both lists.
        ASSERT_EQ(action.text.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            expectLine(action.text[i], c.expected[i]);
        }
    }
}

TEST_F(ActionCatalogueTest, DebugLogCarriesGameTextUnchanged) {
    // The percent signs would come out changed if the text were used as a print format.
    const std::string log = logOfLoading(R"(<action id="3"><usetext><p>Say %s%n 100%</p><p/><p>%d%%</p></usetext>
        <doaction id="1"/></action>)");
    // The whole log is compared, so order and blank lines count. In "3: usetext loaded 3 lines"
    // the first 3 is the action's id and the second the number of paragraphs; the empty p counts
    // as one and prints a blank line.
    EXPECT_EQ(log,
              "loading actions.xml\n"
              "loading usetext\n"
              "Say %s%n 100%\n"
              "\n"
              "%d%%\n"
              "3: usetext loaded 3 lines\n"
              "adding command: doaction\n"
              "command added\n"
              "actions.xml loaded\n");
}

TEST_F(ActionCatalogueTest, DebugLogFramesTheSoundAndCountsNoLinesForAnEmptyUsetext) {
    game.write("sounds/%s%n.wav", wavText(0.1));
    // The empty usetext is logged with 0 lines, although the action still receives one line
    // without text, as the case "empty usetext" above shows.
    const std::string log = logOfLoading("<action id=\"4\"><sound>%s%n.wav</sound><usetext/></action>");
    const size_t loading = log.find("loading action sound\n");
    const size_t name = log.find("%s%n.wav");
    const size_t loaded = log.find("action sound loaded\n");
    // The positions must be real before they are compared: npos is the largest size_t, so a
    // missing name would otherwise pass as coming after "loading action sound".
    ASSERT_NE(loading, std::string::npos) << log;
    ASSERT_NE(name, std::string::npos) << log;
    ASSERT_NE(loaded, std::string::npos) << log;
    EXPECT_LT(loading, name);
    EXPECT_LT(name, loaded);
    EXPECT_NE(log.find("loading usetext\n4: usetext loaded 0 lines\n"), std::string::npos) << log;
    // The percent signs must also survive on the way to the file, or the sound would not be found.
    EXPECT_NE(session.actions[4].sound, nullptr);
}

TEST_F(ActionCatalogueTest, SoundWithoutTextNamesNoFileInTheLog) {
    const std::string log = logOfLoading("<action id=\"1\"><sound vol=\"4\"/></action>");
    EXPECT_NE(log.find("actions.xml:2: warning: action 1: sound without a file name"), std::string::npos) << log;
    EXPECT_FALSE(session.actions[1].soundName);
}

TEST_F(ActionCatalogueTest, UnreadableFileGivesOneEmptyActionAndOneErrorLine) {
    struct Case {
        const char* name;
        const char* content;   // nullptr: no file at all
        const char* expected;  // part of the error line besides the file name
    };
    const Case cases[] = {
        {"missing", nullptr, "actions.xml"},
        {"mismatched tags", "<actions>\n<action id=\"1\">\n</actions>\n", "(line 3)"},
        {"empty", "", "Document is empty"},
        {"not xml", "just some words\n", "(line 1)"},
        {"two roots", "<a/>\n<b/>\n", "(line 2)"},
        {"unclosed attribute", "<actions><action id=\"1><execl exe=\"%s%n\"/></action></actions>", "(line 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the case before, so that "missing" really has none whatever its
        // place in the table.
        std::filesystem::remove(game.at("actions.xml"));
        if (c.content) game.write("actions.xml", c.content);
        // Fills the table with five actions, one with a stale name, so that a failed load which
        // left the old table in place would be noticed.
        session.actions.assign(5, ActionDef{});
        session.actions[0].soundName = "stale";
        session.actionCount = 5;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        loadActionCatalogue();
        // Both captures are ended before the first check that can leave the test, so none stays
        // open after a failure.
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(session.actionCount, 1);
        ASSERT_EQ(session.actions.size(), 1u);
        expectEmpty(session.actions[0]);
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_NE(errors.find(game.at("actions.xml")), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        // The error goes to standard error alone; nothing may appear on standard output while the
        // debug log is off.
        EXPECT_EQ(output, "");
    }
}

TEST_F(ActionCatalogueTest, NegativeAndHugeIdsAreSkipped) {
    struct Case {
        const char* id;
        int count;
    };
    // 65535 is the largest id kept and gives 65536 slots; 65536 is already skipped. A count of 3
    // means that the table ends at the good action, id 2, so a skipped id does not enlarge it.
    const Case cases[] = {
        {"-1", 3}, {"-2000000000", 3}, {"2000000000", 3}, {"99999999999", 3}, {"65536", 3}, {"65535", 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string log = logOfLoading(std::string("<action id=\"2\"><execl exe=\"good\"/></action><action id=\"") +
                                             c.id + "\"><execl exe=\"hostile\"/></action>");
        ASSERT_EQ(session.actionCount, c.count);
        ASSERT_EQ(session.actions.size(), static_cast<size_t>(c.count));
        ASSERT_EQ(session.actions[2].commands.size(), 1u);
        EXPECT_EQ(session.actions[2].commands[0].param1, "good");
        expectEmpty(session.actions[0]);
        const bool kept = c.count == 65536;
        // Adding up the commands of all slots shows that a skipped action was not stored under
        // some other id, for example after being cut to the range.
        size_t commands = 0;
        for (const ActionDef& action : session.actions) commands += action.commands.size();
        EXPECT_EQ(commands, kept ? 2u : 1u);
        if (kept) {
            EXPECT_EQ(session.actions.back().commands.at(0).param1, "hostile");
        }
        // Compares two truths: "skipped" must be in the log when the id is refused and must be
        // absent when it is kept.
        EXPECT_EQ(log.find("skipped") != std::string::npos, !kept) << log;
        if (!kept) {
            EXPECT_NE(log.find("actions.xml:2: error: action "), std::string::npos) << log;
            // Only the good action's command is read.
            EXPECT_EQ(log.find("adding command"), log.rfind("adding command")) << log;
        }
    }
}

}  // namespace
