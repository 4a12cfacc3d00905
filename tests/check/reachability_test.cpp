// The check of what the hero can reach: small games made from the clean game,
// each with one thing no path reaches (or one reached only by a roundabout way),
// the games shipped with the player, and a zone of a million cells.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checked_game.h"
#include "text.h"

namespace {

// A game made from the clean one with some files changed, and what its check says.
struct ReachCase {
    const char* name;
    std::map<std::string, std::string> changes;  // path -> changed text; "" removes the file
    std::vector<std::string> expected;            // "FILE:LINE: warning: words", one per finding
};

// The clean game's file `path` with `from` replaced by `to`.
std::string edited(const std::string& path, const std::string& from, const std::string& to) {
    const std::string original = cleanGame()[path];
    const std::string changed = replaced(original, from, to);
    EXPECT_NE(changed, original) << path << ": " << from;
    return changed;
}

// The room made six cells wide, with a second floor cell at 4,1 behind a wall,
// and `triggers` after its own.
std::map<std::string, std::string> wideRoom(const std::string& triggers) {
    return {{"zones/room.ini", edited("zones/room.ini", "width = 4", "width = 6")},
            {"zones/room.map", "2,2,2,2,2,2,\n2,1,1,2,1,2,\n2,2,2,2,2,2,\n1,1,2\n2,1,3\n" + triggers}};
}


// The clean game's actions with `actions` added at the end (from line 7 on).
std::string moreActions(const std::string& actions) {
    return replaced(cleanGame()["actions.xml"], "</actions>", actions + "</actions>");
}

// `changes` with action 2 (the wall's use) doing `commands` after its text, and `actions` added.
std::map<std::string, std::string> withActionTwo(std::map<std::string, std::string> changes,
                                                 const std::string& commands, const std::string& actions = "") {
    changes["actions.xml"] = replaced(moreActions(actions), "<p>Stone.</p></usetext>",
                                      "<p>Stone.</p></usetext>" + commands);
    return changes;
}

// The wall, used with inventory object 5, performs `list`.
std::string wallUsedWithFive(const std::string& list) {
    return edited("objects.xml", "<use action=\"2\"/>", "<use action=\"2\"/><use user=\"5\" action=\"" + list + "\"/>");
}

// A second zone of 3 x 3 cells with one floor cell in the middle.
const std::map<std::string, std::string> kCellar = {{"zones/cellar.ini", "[general]\nwidth = 3\nheight = 3\n"},
                                                    {"zones/cellar.map", "2,2,2,\n2,1,2,\n2,2,2,\n"}};

// A map of the room with `triggers` instead of its own.
std::string roomWith(const std::string& cells, const std::string& triggers) {
    return cells + triggers;
}

const std::string kRoomCells = "2,2,2,2,\n2,1,1,2,\n2,2,2,2,\n";
const std::string kAction7 = "\t<action id=\"7\"><usetext><p>Later.</p></usetext></action>\n";

// `base` with `more` added.
std::map<std::string, std::string> joined(std::map<std::string, std::string> base,
                                          const std::map<std::string, std::string>& more) {
    for (const auto& [path, text] : more) base[path] = text;
    return base;
}

const std::vector<ReachCase>& cases() {
    static const std::vector<ReachCase> table = {
        {"ZoneNoPathReaches", kCellar, {"zones/cellar.ini:1: warning: no path reaches zone \"cellar\""}},
        {"ZoneReachedOnlyByATeleportOfAnInventoryUse",
         joined(kCellar,
                {{"objects.xml", wallUsedWithFive("7")},
                 {"actions.xml", replaced(moreActions("\t<action id=\"7\"><teleport zone=\"cellar\" x=\"1\" y=\"1\"/>"
                                                      "</action>\n"),
                                          "delay=\"500\"/>", "delay=\"500\"/><inventoryadd id=\"5\"/>")}}),
         {}},
        {"TriggerWalledIn", wideRoom("4,1,2\n"),
         {"zones/room.map:6: warning: trigger at 4,1 never fires: no path lets the hero step onto that cell"}},
        {"TriggerOnAWall", {{"zones/room.map", roomWith(kRoomCells, "1,1,2\n2,1,3\n3,1,2\n")}},
         {"zones/room.map:6: warning: trigger at 3,1 never fires"}},
        {"TriggerOnTheStartCellOnly", {{"zones/room.map", roomWith("2,2,2,2,\n2,1,2,2,\n2,2,2,2,\n", "1,1,2\n2,1,3\n")}},
         {"zones/room.map:4: warning: trigger at 1,1 never fires", "zones/room.map:5: warning: trigger at 2,1",
          "actions.xml:5: warning: action 3 never runs", "actions.xml:6: warning: action 4 never runs",
          "zones/hall.ini:1: warning: no path reaches zone \"hall\""}},
        {"TriggerReachedAfterAChangeOpensTheWall", withActionTwo(wideRoom("4,1,2\n"), "<change from=\"room.3,1\" to=\"1\"/>"),
         {}},
        {"TriggerReachedAfterTheUsedWallOpens", withActionTwo(wideRoom("4,1,2\n"), "<change from=\"!this\" to=\"1\"/>"),
         {}},
        {"TriggerReachedAfterAChangeFromATrigger",
         withActionTwo(wideRoom("4,1,2\n"), "<change from=\"!this.3,!this+2\" to=\"1\"/>"), {}},
        {"AChangeElsewhereOpensNothingHere", withActionTwo(wideRoom("4,1,2\n"), "<change from=\"hall.1,0\" to=\"1\"/>"),
         {"zones/room.map:6: warning: trigger at 4,1 never fires"}},
        {"InventoryObjectUsedButNeverAdded", {{"objects.xml", wallUsedWithFive("2")}},
         {"objects.xml:4: warning: use user=5 never happens: object 5 never gets into the inventory"}},
        {"InventoryObjectAddedOnlyWhereNoPathLeads",
         {{"objects.xml", wallUsedWithFive("2")},
          {"actions.xml", moreActions("\t<action id=\"7\"><inventoryadd id=\"5\"/></action>\n")}},
         {"objects.xml:4: warning: use user=5 never happens", "actions.xml:7: warning: action 7 never runs"}},
        {"InventoryObjectTakenButNeverAdded", withActionTwo({}, "<inventorydel id=\"5\"/>"),
         {"actions.xml:4: warning: inventorydel id=5 takes nothing"}},
        {"InventoryObjectAddedByADelayedAction",
         withActionTwo({{"objects.xml", wallUsedWithFive("7")}}, "<doaction id=\"8\" delay=\"10\"/>",
                       kAction7 + "\t<action id=\"8\"><inventoryadd id=\"5\"/></action>\n"),
         {}},
        {"ActionReachedOnlyThroughDoaction", withActionTwo({}, "<doaction id=\"7\"/>", kAction7), {}},
        {"ActionReachedOnlyThroughADelayedAction", withActionTwo({}, "<doaction id=\"7;-1\" delay=\"3000\"/>", kAction7),
         {}},
        {"ActionReachedOnlyByATeleportsAfterAction",
         {{"actions.xml", replaced(moreActions(kAction7), "action=\"2\"/></action>", "action=\"7\"/></action>")}}, {}},
        {"ActionNothingReaches",
         {{"actions.xml", moreActions("\t<action id=\"7\"><doaction id=\"8\"/></action>\n"
                                      "\t<action id=\"8\"><usetext><p>Never.</p></usetext></action>\n")}},
         {"actions.xml:7: warning: action 7 never runs", "actions.xml:8: warning: action 8 never runs"}},
        {"ActionReachedByAWalkOnUse",
         {{"objects.xml", edited("objects.xml", "<walkable/>", "<walkable/><use user=\"-1\" action=\"7\"/>")},
          {"actions.xml", moreActions(kAction7)}},
         {}},
    };
    return table;
}

}  // namespace

TEST(Reachability, EachCaseGivesItsFindingsWithFileAndLine) {
    for (const ReachCase& reach : cases()) {
        SCOPED_TRACE(reach.name);
        const CheckedGame game(reach.changes);
        int status = -1;
        const std::string report = game.check(status);
        for (const std::string& expected : reach.expected) {
            EXPECT_NE(report.find(game.path() + "/" + expected), std::string::npos) << expected << "\n" << report;
        }
        const std::size_t count = reach.expected.size();
        EXPECT_NE(report.find(formatText(": 0 errors, %zu warning%s\n", count, count == 1 ? "" : "s")),
                  std::string::npos)
            << report;
        EXPECT_EQ(status, kCheckClean);
    }
}

namespace {

// A zone of `size` x `size` cells, walls around, whose inner cells are floor
// (object 1), or in every other row object 6, which the hero opens by using it.
std::string bigMap(int size, bool doors) {
    std::string map;
    map.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 2 + 64);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool wall = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            map += wall ? "2," : (doors && y % 2 == 0 ? "6," : "1,");
        }
        map += '\n';
    }
    return map;
}

}  // namespace

TEST(Reachability, AZoneOfAMillionCellsIsFollowedToItsFarCorner) {
    const int size = 1000;
    for (const bool doors : {false, true}) {
        SCOPED_TRACE(doors ? "rows of doors" : "open floor");
        const std::string corner = std::to_string(size - 2);
        const CheckedGame game(std::map<std::string, std::string>{
            {"zones/room.ini", replaced(replaced(cleanGame()["zones/room.ini"], "width = 4", "width = 1000"),
                                        "height = 3", "height = 1000")},
            {"zones/room.map", bigMap(size, doors) + "1,1,2\n2,1,3\n" + corner + "," + corner + ",2\n0,0,2\n"},
            {"objects.xml", replaced(cleanGame()["objects.xml"], "</objects>",
                                     "\t<object id=\"6\"><image x=\"1\" y=\"0\">tiles.png</image>"
                                     "<use action=\"7\"/></object>\n</objects>")},
            {"actions.xml", replaced(cleanGame()["actions.xml"], "</actions>",
                                     "\t<action id=\"7\"><change from=\"!this\" to=\"1\"/></action>\n</actions>")},
        });
        int status = -1;
        const std::string report = game.check(status);
        EXPECT_NE(report.find(game.path() + "/zones/room.map:1004: warning: trigger at 0,0 never fires"),
                  std::string::npos)
            << report;
        // Action 7 is used only on the doors.
        EXPECT_EQ(report.find("action 7 never runs") == std::string::npos, doors) << report;
        EXPECT_NE(report.find(doors ? ": 0 errors, 1 warning\n" : ": 0 errors, 2 warnings\n"), std::string::npos)
            << report;
    }
}
