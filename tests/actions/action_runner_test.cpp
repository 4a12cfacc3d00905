// Performing actions: the choice within a list, sounds, the commands with their
// addressing, the inventory, delayed actions, teleports, object uses and the
// limits that keep bad game data harmless.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "action_catalogue.h"
#include "action_hooks.h"
#include "band_rows.h"
#include "action_runner.h"
#include "build_config.h"
#include "command_table.h"
#include "file_io.h"
#include "frame.h"
#include "later_writes.h"
#include "leave_status.h"
#include "platform.h"
#include "posix_only.h"
#include "saved_game.h"
#include "test_sounds.h"
#include "world_fixture.h"

namespace {

// A command with its arguments, read as the catalogue reads it.
ActionCommand command(const std::string& name, std::optional<std::string> p1 = std::nullopt,
                      std::optional<std::string> p2 = std::nullopt, std::optional<std::string> p3 = std::nullopt,
                      std::optional<std::string> p4 = std::nullopt, std::optional<std::string> p5 = std::nullopt) {
    // Arguments left out stay nullopt, so a test can tell a missing argument from an empty one:
    // "doaction" without a delay runs its list at once, while a delay of "" puts it into the table
    // of delayed actions.
    return readCommand(name, p1, p2, p3, p4, p5);
}

// A world with an action table the test fills and the mixer open.
class ActionTest : public WorldTest {
protected:
    // The table holds ids 0 to 39, so an id such as 999 lies outside it. "here" is 5 by 5 with its
    // start at (2, 2), "cave" is 4 wide and 5 high with its start at (1, 1). The random source
    // reads nextRandom when it is called, so a test may change the pick between two performs.
    void SetUp() override {
        WorldTest::SetUp();
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        session.actions.resize(40);
        session.actionCount = 40;
        gameClock().random = [this] { return nextRandom; };
        writeZone("here", {"1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 2, 2);
        writeZone("cave", {"1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 1, 1);
        loadZone("here", 0, 0, 0);
    }
    // The order matters: the channels stop before the chunks they play are released, and the
    // session drops its sounds before Mix_CloseAudio shuts the mixer they were loaded for.
    void TearDown() override {
        Mix_HaltChannel(-1);
        session.actions.clear();
        session.soundCache.clear();
        session.defaultUseSound.reset();
        Mix_CloseAudio();
        WorldTest::TearDown();
    }
    // Defines action `id` with these commands.
    void define(int id, std::vector<ActionCommand> commands) { session.actions[id].commands = std::move(commands); }
    // Loads a sound chunk from a WAV written into the game's folder.
    static ChunkPtr makeChunk(int samples = 11025) {
        // The length is handed over in seconds: 11025 samples / 11025.0 gives 1.0. The mixer
        // decodes the text into a buffer of its own during the call, so the local string may go
        // when the function returns; the final 1 makes it close the SDL_RWops too.
        const std::string wav = wavText(samples / 11025.0);
        return ChunkPtr(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    }
    // The value handed out for every draw. The expected picks fit its remainder by the number of
    // ids in the list: 8 with "5;7;12" is 8 % 3 = 2, the third id.
    int nextRandom = 0;
};

// One list, the draw that decides it and the id that must have run.
struct ListCase {
    std::string list;
    int random;
    int heroId;  // -1: no action ran
};

// The suite holds parameterised tests and a plain TEST_F side by side; the plain one has no
// parameter, so it must not call GetParam().
class ActionLists : public ActionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ActionLists, PickOneIdAtRandom) {
    // Each action writes its own id into heroId, which makes the hero's id tell which action ran.
    // It starts at -1, a value none of the three writes.
    for (int id : {5, 7, 12}) define(id, {command("changehero", std::to_string(id))});
    session.heroId = -1;
    nextRandom = GetParam().random;
    performActionList(GetParam().list, -1, -1, std::nullopt);
    EXPECT_EQ(session.heroId, GetParam().heroId);
}

// Empty parts are dropped, so ";;7;" holds the single id 7 whatever the draw. -1 counts as a
// choice that does nothing: "5;-1" with draw 1 leaves heroId alone. Ids outside the table (999,
// -7) are ignored, and "12abc" is read up to its last digit as 12.
INSTANTIATE_TEST_SUITE_P(Table, ActionLists,
                         ::testing::Values(ListCase{";;7;", 0, 7}, ListCase{";;7;", 5, 7}, ListCase{"5;-1", 0, 5},
                                           ListCase{"5;-1", 1, -1}, ListCase{"5;7;12", 8, 12}, ListCase{"", 0, -1},
                                           ListCase{";;;", 0, -1}, ListCase{"x", 0, -1}, ListCase{"999", 0, -1},
                                           ListCase{"-7", 0, -1}, ListCase{"12abc", 0, 12}));

TEST_F(ActionLists, FiveOrNothingAboutHalfTheTimeWithTheRealGenerator) {
    // The real generator takes the place of the fixture's fixed draw; the fixed seed makes the
    // sequence repeatable with a given C library.
    gameClock() = systemClock();
    std::srand(1234);
    // The item is added and taken away again, so 400 rounds don't fill the inventory.
    define(5, {command("inventoryadd", "1"), command("inventorydel", "1"), command("changehero", "5")});
    int ran = 0;
    for (int i = 0; i < 400; ++i) {
        session.heroId = 0;
        performActionList("5;-1", -1, -1, std::nullopt);
        ran += session.heroId == 5;
    }
    // With even odds 400 rounds give 200 hits on average and a standard deviation of sqrt(400 *
    // 0.25) = 10, so the bounds lie six deviations away on either side.
    EXPECT_GT(ran, 140);
    EXPECT_LT(ran, 260);
}

TEST_F(ActionTest, ListsBeyondNinetyNineIdsUseTheFirstNinetyNine) {
    define(3, {command("changehero", "3")});
    // The list names 100 ids, 99 times 3 and then 5. With 99 kept, draw 99 wraps to index 0 and
    // runs action 3; with all 100 it would reach index 99, action 5, which has no commands here
    // and would not set heroId to 3.
    std::string list;
    for (int i = 0; i < 99; ++i) list += "3;";
    list += "5";
    nextRandom = 99;  // would pick the hundredth id if it were kept
    performActionList(list, -1, -1, std::nullopt);
    EXPECT_EQ(session.heroId, 3);
}

// The performs build on each other: sounds started earlier are still playing when the next one is
// counted, so the bell holds channel 0 and the default sound lands on channel 1. Mix_Volume with
// -1 only asks for the volume.
TEST_F(ActionTest, SoundsPlayTheActionsOwnOrTheDefaultAndNoneForMinusOne) {
    ChunkPtr own = makeChunk();
    session.defaultUseSound = std::make_shared<LazySound>(makeChunk());
    session.defaultUseVolume = 77;
    session.actions[1].soundName = "bell.wav";
    session.actions[1].sound = std::make_shared<LazySound>("bell.wav", wavText(1.0));  // decoded when played
    session.actions[1].soundVolume = 33;
    // A name without a loaded sound must stay silent and not fall back to the default sound,
    // unlike action 3, which has no name at all.
    session.actions[2].soundName = "missing.wav";  // failed to load: silent
    const Mix_Chunk* defaultChunk = session.defaultUseSound->chunk();

    performActionList("-1", -1, -1, std::nullopt);
    EXPECT_EQ(Mix_Playing(-1), 0);
    performActionList("2", -1, -1, std::nullopt);
    EXPECT_EQ(Mix_Playing(-1), 0);
    performActionList("1", -1, -1, std::nullopt);
    ASSERT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_GetChunk(0), session.actions[1].sound->chunk());
    EXPECT_EQ(Mix_Volume(0, -1), 33);
    performActionList("3", -1, -1, std::nullopt);  // nothing of its own: the default use sound
    ASSERT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_GetChunk(1), defaultChunk);
    EXPECT_EQ(Mix_Volume(1, -1), 77);
}

struct ChangeCase {
    std::string from;
    int x, y;          // the action's cell
    int cellX, cellY;  // the cell that becomes object 2 in zone "here"; -1: none
};

// The parameter's address is performed from the cell (x, y) of zone "here", so "!this" has both a
// cell and a zone to refer to.
class ChangeAddressing : public ActionTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeAddressing, ChangesTheAddressedCellOfTheCurrentZone) {
    const ChangeCase& c = GetParam();
    define(1, {command("change", c.from, "2")});
    performActionList("1", c.x, c.y, std::string("here"));
    std::vector<int> expected(25, 1);
    // Cells are stored row after row: (3, 4) in a zone five wide is index 4 * 5 + 3 = 23.
    if (c.cellX >= 0) expected[c.cellY * 5 + c.cellX] = 2;
    EXPECT_EQ(session.currentZone.cells, expected);
    // An address that leads nowhere ends the test here, since there is no changed map to compare
    // with the disk.
    if (c.cellX < 0) return;
    std::string saved;
    for (int row = 0; row < 5; ++row) {
        // Each cell is followed by a comma, the last of a row too, so a row of the saved map reads
        // "1,1,1,1,1," before its line break.
        for (int col = 0; col < 5; ++col) saved += std::to_string(expected[row * 5 + col]) + ",";
        saved += "\n";
    }
    finishLaterWrites();  // the map is written behind the game
    EXPECT_EQ(readWholeFile(dir.at("game/save/here.map")), saved);
    EXPECT_EQ(session.heroX, 2) << "the reload keeps the hero where it is";
    EXPECT_EQ(session.heroY, 2);
}

// Of several moves the last one counts, from the base: "!this+3-1" at 1 gives 1 - 1 = 0. "here."
// without coordinates means the action's own cell, and a third number is ignored. An empty zone
// name, a lone x, a negative coordinate and a move beyond the edge, including those clamped to the
// ends of the int range, change nothing.
INSTANTIATE_TEST_SUITE_P(Table, ChangeAddressing,
                         ::testing::Values(ChangeCase{"!this", 1, 1, 1, 1},
                                           ChangeCase{"!this.!this+1,!this", 1, 1, 2, 1},
                                           ChangeCase{"!this.!this-2,!this+1", 3, 1, 1, 2},
                                           ChangeCase{"!this.!this+3-1,!this", 1, 1, 0, 1},
                                           ChangeCase{"here.3,4", 0, 0, 3, 4},
                                           ChangeCase{"!this.!this+2147483647,1", 1, 1, -1, -1},
                                           ChangeCase{"!this.!this-2147483648,!this", 1, 1, -1, -1},
                                           ChangeCase{"!this.!this+-2147483648,!this", 1, 1, -1, -1},
                                           ChangeCase{"here.3,4,9", 0, 0, 3, 4},
                                           ChangeCase{"here.", 4, 0, 4, 0},
                                           ChangeCase{"!this.!this+9,!this", 1, 1, -1, -1},
                                           ChangeCase{"here.-1,0", 1, 1, -1, -1},
                                           ChangeCase{"here.3", 1, 1, -1, -1},
                                           ChangeCase{".3,4", 1, 1, -1, -1}));

// "cave" is four cells wide, so (3, 4) is the last cell of its last row. The change goes to that
// zone's map on disk, and the absent here.map shows that the current zone was not saved along with
// it.
TEST_F(ActionTest, ChangeInAnotherZoneLeavesTheCurrentZoneAlone) {
    define(1, {command("change", "cave.3,4", "9")});
    performActionList("1", 0, 0, std::string("here"));
    EXPECT_EQ(session.currentZone.name, "here");
    EXPECT_EQ(session.currentZone.cells, std::vector<int>(25, 1));
    EXPECT_EQ(readWholeFile(dir.at("game/save/cave.map")), "1,1,1,1,\n1,1,1,1,\n1,1,1,1,\n1,1,1,1,\n1,1,1,9,\n");
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/here.map")));
}

// With cell (-1, -1) and no zone, the plain "!this" resolves to no cell, while "!this.3,3" falls
// back to the current zone and changes index 3 * 5 + 3 = 18. Just that one cell may differ.
TEST_F(ActionTest, ThisWithoutAZoneMeansTheCurrentZoneButItsOwnCellIsNowhere) {
    define(1, {command("change", "!this", "2"), command("change", "!this.3,3", "2")});
    performActionList("1", -1, -1, std::nullopt);
    std::vector<int> expected(25, 1);
    expected[3 * 5 + 3] = 2;
    EXPECT_EQ(session.currentZone.cells, expected);
}

// The three commands lack the address, the new object and both. The action is given a valid cell
// and zone, so only the missing arguments can be what stops the change.
TEST_F(ActionTest, ChangeWithoutItsArgumentsDoesNothing) {
    define(1, {command("change", std::nullopt, "2"), command("change", "here.1,1"), command("change")});
    performActionList("1", 1, 1, std::string("here"));
    EXPECT_EQ(session.currentZone.cells, std::vector<int>(25, 1));
}

// `after` lists the leading slots expected; the test demands 0 in the slots behind them. An
// inventory expected to be empty is written as {0}.
struct InventoryCase {
    std::vector<int> before;
    std::vector<ActionCommand> commands;
    std::vector<int> after;
};

class Inventory : public ActionTest, public ::testing::WithParamInterface<InventoryCase> {};

TEST_P(Inventory, AddsIntoTheFirstEmptySlotAndRemovesWithoutGaps) {
    std::copy(GetParam().before.begin(), GetParam().before.end(), session.inventory.begin());
    define(1, GetParam().commands);
    performActionList("1", -1, -1, std::nullopt);
    std::vector<int> after(session.inventory.begin(), session.inventory.begin() + GetParam().after.size());
    EXPECT_EQ(after, GetParam().after);
    for (size_t i = GetParam().after.size(); i < session.inventory.size(); ++i) EXPECT_EQ(session.inventory[i], 0);
}

// Removal takes the first match and closes the gap: {4, 5, 4} without 4 becomes {5, 4}. Removing
// an item that isn't there changes nothing, and 0, negative ids and missing arguments add nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Inventory,
    ::testing::Values(InventoryCase{{}, {command("inventoryadd", "4")}, {4}},
                      InventoryCase{{4, 5}, {command("inventoryadd", "4")}, {4, 5, 4}},
                      InventoryCase{{4, 5, 6}, {command("inventorydel", "5")}, {4, 6}},
                      InventoryCase{{4, 5, 4}, {command("inventorydel", "4")}, {5, 4}},
                      InventoryCase{{4}, {command("inventorydel", "9")}, {4}},
                      InventoryCase{{4}, {command("inventorydel", "4")}, {0}},
                      InventoryCase{{4}, {command("inventoryadd", "8"), command("inventorydel", "8")}, {4}},
                      InventoryCase{{}, {command("inventoryadd", "0"), command("inventoryadd", "-3")}, {0}},
                      InventoryCase{{}, {command("inventoryadd"), command("inventorydel")}, {0}}));

TEST_F(ActionTest, AFullInventoryTakesNothingMoreAndTheLastSlotEmptiesOnRemoval) {
    // All 100 slots are taken, so the 9 finds no place and must not overwrite a 3. Removing one 3
    // moves the others up: slot 98 still holds a 3 and slot 99, with nothing behind it to move in,
    // becomes 0.
    session.inventory.fill(3);
    define(1, {command("inventoryadd", "9")});
    define(2, {command("inventorydel", "3")});
    performActionList("1", -1, -1, std::nullopt);
    EXPECT_EQ(std::count(session.inventory.begin(), session.inventory.end(), 9), 0);
    performActionList("2", -1, -1, std::nullopt);
    EXPECT_EQ(session.inventory[98], 3);
    EXPECT_EQ(session.inventory[99], 0);
}

// The clock stands at 1000, so the due times are 1100, 1050 and 1000. At 1200 all three are due,
// and they fire by slot (12, 11, 13), not by due time (13, 11, 12). The empty delay counts as 0
// but still goes through the table.
TEST_F(ActionTest, ThreeDueDelayedActionsFireInSlotOrderOnce) {
    for (int id : {11, 12, 13}) define(id, {command("inventoryadd", std::to_string(id))});
    define(1, {command("doaction", "12", "100"), command("doaction", "11", "50"), command("doaction", "13", "")});
    performActionList("1", 2, 3, std::string("here"));
    EXPECT_EQ(session.delayedActions[0].due, 1100);
    EXPECT_EQ(session.delayedActions[2].due, 1000);
    EXPECT_EQ(session.delayedActions[0].x, 2);
    EXPECT_EQ(session.delayedActions[0].zone.value_or(""), "here");
    now = 1200;
    runDelayedActions();
    EXPECT_EQ(session.inventory[0], 12);
    EXPECT_EQ(session.inventory[1], 11);
    EXPECT_EQ(session.inventory[2], 13);
    EXPECT_EQ(session.inventory[3], 0);
    for (const DelayedAction& slot : session.delayedActions) EXPECT_FALSE(slot.actionList.has_value());
    runDelayedActions();
    EXPECT_EQ(session.inventory[3], 0) << "each fires once";
}

// Requested at 1000 with a delay of 1000, the action is due at 2000: 1999 is still too early, and
// the moment of the due time itself already counts.
TEST_F(ActionTest, ADelayOfASecondFiresInTheFirstFrameASecondLater) {
    define(5, {command("inventoryadd", "5")});
    define(1, {command("doaction", "5", "1000")});
    performActionList("1", -1, -1, std::nullopt);
    for (Uint32 t : {1000u, 1500u, 1999u}) {
        now = t;
        runDelayedActions();
        EXPECT_EQ(session.inventory[0], 0) << t;
    }
    now = 2000;
    runDelayedActions();
    EXPECT_EQ(session.inventory[0], 5);
}

TEST_F(ActionTest, OnlyDueSlotsFireAndTheRestMoveUp) {
    define(5, {command("inventoryadd", "5")});
    define(6, {command("inventoryadd", "6")});
    // The due times are 1500 for action 5 and 1010 for action 6, so at 1100 only the second slot
    // fires. Action 5 keeps slot 0, and the slot behind it must be free again.
    define(1, {command("doaction", "5", "500"), command("doaction", "6", "10")});
    performActionList("1", -1, -1, std::nullopt);
    now = 1100;
    runDelayedActions();
    EXPECT_EQ(session.inventory[0], 6);
    EXPECT_EQ(session.delayedActions[0].actionList.value_or(""), "5");
    EXPECT_FALSE(session.delayedActions[1].actionList.has_value());
}

// Action 1 is performed at time 0, where a delay clamped to 0 would give a due time of 0; the
// table must hold a positive one instead. At 10, action 5 fires and enters action 6 with no delay,
// and the same call of runDelayedActions must still reach that new entry.
TEST_F(ActionTest, ANegativeDelayCountsAsZeroAndAZeroDelayFiresInTheSameWalk) {
    define(6, {command("inventoryadd", "6")});
    define(5, {command("doaction", "6", "0")});
    define(1, {command("doaction", "5", "-500")});
    now = 0;
    performActionList("1", -1, -1, std::nullopt);
    EXPECT_GT(session.delayedActions[0].due, 0) << "a due time is always above 0";
    now = 10;
    runDelayedActions();
    EXPECT_EQ(session.inventory[0], 6);
}

// Each firing enters the action again with a due time that has already come, so a walk that went
// on while anything was due would not return. The walk must end with the entry still in the table.
TEST_F(ActionTest, AnActionThatDelaysItselfByZeroCannotHoldTheFrame) {
    define(5, {command("doaction", "5", "0")});
    define(1, {command("doaction", "5", "0")});
    performActionList("1", -1, -1, std::nullopt);
    now = 5000;
    runDelayedActions();
    EXPECT_TRUE(session.delayedActions[0].actionList.has_value()) << "it waits for the next frame";
}

TEST_F(ActionTest, AFullDelayedTableTakesNothingMore) {
    // The due time lies far ahead of the test's clock, so no slot comes free; the new request must
    // be dropped without replacing an entry.
    for (DelayedAction& slot : session.delayedActions) slot = DelayedAction{"1", 999999, 0, 0, std::nullopt};
    define(1, {command("doaction", "2", "5")});
    performActionList("1", -1, -1, std::nullopt);
    for (const DelayedAction& slot : session.delayedActions) EXPECT_EQ(slot.actionList.value_or(""), "1");
}

// The arguments are zone, x, y, direction and the list to run after the teleport. A later request
// replaces the whole earlier one: the second teleport of action 2 has no list, so the "9" of the
// first must be gone as well. An incomplete request leaves the pending one untouched.
TEST_F(ActionTest, TeleportRequestsAndTheSecondOfTwoWins) {
    session.heroDir = 2;
    define(1, {command("teleport", "cave", "3", "4", "1", "7;8")});
    performActionList("1", -1, -1, std::nullopt);
    EXPECT_EQ(session.teleportState, 1);
    EXPECT_EQ(session.fadeOutCounter, 1);
    EXPECT_EQ(session.teleportZone, "cave");
    EXPECT_EQ(session.teleportX, 3);
    EXPECT_EQ(session.teleportY, 4);
    EXPECT_EQ(session.teleportDir, 1);
    EXPECT_EQ(session.afterTeleportAction.value_or(""), "7;8");
    define(2, {command("teleport", "cave", "1", "1", "0", "9"), command("teleport", "here", "2", "3")});
    performActionList("2", -1, -1, std::nullopt);
    EXPECT_EQ(session.teleportZone, "here");
    EXPECT_EQ(session.teleportDir, 2) << "without a direction the hero keeps its facing";
    EXPECT_FALSE(session.afterTeleportAction.has_value());
    define(3, {command("teleport", "cave", "1")});
    performActionList("3", -1, -1, std::nullopt);
    EXPECT_EQ(session.teleportZone, "here") << "a teleport without y is no request";
}

// Without a delay the inner list runs in the middle of the outer action, whose remaining commands
// then go on.
TEST_F(ActionTest, DoActionWithoutDelayRunsNestedAndSelfReferenceEnds) {
    define(2, {command("changehero", "2")});
    define(1, {command("doaction", "2"), command("inventoryadd", "1")});
    performActionList("1", -1, -1, std::nullopt);
    EXPECT_EQ(session.heroId, 2);
    EXPECT_EQ(session.inventory[0], 1);
    // The item is added before the action performs itself again, so the number of 3s is the number
    // of levels that ran. 64 fit into the 100 slots beside the item already there, so the
    // inventory does not cut the count short.
    define(3, {command("inventoryadd", "3"), command("doaction", "3")});
    performActionList("3", -1, -1, std::nullopt);
    EXPECT_EQ(std::count(session.inventory.begin(), session.inventory.end(), 3), 64) << "64 levels, then skipped";
}

TEST_F(ActionTest, BranchingActionsEndWithinTheBudgetOfNestedPerforms) {
    // Each copy performs itself twice: without a budget that is 2^64 performs.
    define(7, {command("inventoryadd", "7"), command("inventorydel", "7"), command("doaction", "7"),
               command("doaction", "7")});
    // With debugging on, the work done shows up as lines on stdout; counting them bounds the
    // number of performs without touching the game's state.
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    performActionList("7", -1, -1, std::nullopt);
    const std::string log = testing::internal::GetCapturedStdout();
    session.debugEnabled = 0;
    EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 3 * kMaxNestedPerforms);
    EXPECT_NE(log.find("more than 4096 nested actions at once"), std::string::npos);
    // The next top-level perform has a budget of its own.
    define(8, {command("inventoryadd", "8")});
    // Action 8 is reached through a nested perform on purpose: had the spent budget carried over,
    // it would be skipped and slot 0 would stay empty.
    define(9, {command("doaction", "8")});
    performActionList("9", -1, -1, std::nullopt);
    EXPECT_EQ(session.inventory[0], 8);
}

// The three cells have a zero in x, in y and in both, so each coordinate is checked by itself.
// Changing a cell of the current zone reloads it, and the hero must come out with his cell and
// direction as they were.
TEST_F(ActionTest, ChangeKeepsAHeroInColumnOrRowZeroOnHisCell) {
    // "here" starts the hero at (2, 2): a reload that read 0 as "the zone's start" would move him.
    const std::pair<int, int> cells[] = {{0, 3}, {3, 0}, {0, 0}};
    for (const auto& [x, y] : cells) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        session.heroX = x;
        session.heroY = y;
        session.heroDir = 3;
        define(1, {command("change", "here.4,4", "2")});
        performActionList("1", -1, -1, std::nullopt);
        EXPECT_EQ(session.heroX, x);
        EXPECT_EQ(session.heroY, y);
        EXPECT_EQ(session.heroDir, 3);
    }
}

TEST_F(ActionTest, TheSavedGameIsWrittenWithTheMapsAfterTheWholeAction) {
    // The chest opens before the key is given: the save must hold both.
    define(1, {command("change", "!this", "2"), command("inventoryadd", "12"), command("change", "cave.1,1", "2")});
    define(2, {command("doaction", "1")});
    performActionList("2", 1, 1, std::string("here"));
    const std::string saved = readWholeFile(dir.at("game/save/save.ini"));
    EXPECT_NE(saved.find("[inventory]\nitem0=12\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("zone=\"here\""), std::string::npos) << saved;
    EXPECT_TRUE(std::filesystem::exists(dir.at("game/save/here.map")));
    EXPECT_TRUE(std::filesystem::exists(dir.at("game/save/cave.map")));
    // An action that changes no map leaves the saved game as it was.
    std::filesystem::remove(dir.at("game/save/save.ini"));
    define(3, {command("inventoryadd", "13")});
    performActionList("3", 1, 1, std::string("here"));
    EXPECT_FALSE(std::filesystem::exists(dir.at("game/save/save.ini")));
}

// Directions run from 0 to 3; the ends of the int range come out as 3 and 0, and a value within
// the range is kept.
TEST_F(ActionTest, TeleportDirectionsAreClampedWhereTheyAreRead) {
    const std::pair<const char*, int> cases[] = {{"2147483647", 3}, {"-2147483648", 0}, {"2", 2}};
    for (const auto& [written, expected] : cases) {
        SCOPED_TRACE(written);
        define(1, {command("teleport", "cave", "1", "1", written)});
        performActionList("1", -1, -1, std::nullopt);
        EXPECT_EQ(session.teleportDir, expected);
    }
}

TEST_F(ActionTest, UseTakesTheFirstRuleOfTheUserOrMakesTheDefaultSound) {
    session.defaultUseSound = std::make_shared<LazySound>(makeChunk());
    session.objects.resize(5);
    // User 0 has two rules, and only the first, 21, may run. Users -1 and 3 must find their own
    // rules further down the list.
    session.objects[4].uses = {UseRule{0, "21"}, UseRule{0, "22"}, UseRule{-1, "23"}, UseRule{3, "24"}};
    for (int id : {21, 22, 23, 24}) define(id, {command("inventoryadd", std::to_string(id))});
    session.currentZone.setCell(3, 2, 4);
    session.useCellX = 3;
    session.useCellY = 2;
    for (int user : {0, -1, 3}) useObject(user);
    EXPECT_EQ(session.inventory[0], 21);
    EXPECT_EQ(session.inventory[1], 23);
    EXPECT_EQ(session.inventory[2], 24);
    // The actions just run have no sound of their own and so started the default sound; without
    // the halt the check for silence below would count those channels.
    Mix_HaltChannel(-1);
    useObject(-1 - 1);  // walking has no rule here: silence
    // The used cell moves to (0, 2), which holds object 1 instead of object 4.
    session.useCellX = 0;
    useObject(-1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    useObject(0);  // the floor has no rule for the use key: the default sound
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The object's own rule and the zone's trigger both belong to the step from (2, 2) to (3, 2). The
// first frame must run both, the rule first, although the hero has only begun to move. The 15
// frames after it let the step finish, so that a second firing at its end would fill slot 2.
TEST_F(ActionTest, TheWalkOnUseComesBeforeTheTriggerOnceAsTheStepStarts) {
    session.objects[1].uses = {UseRule{-1, "21"}};
    define(21, {command("inventoryadd", "21")});
    define(22, {command("inventoryadd", "22")});
    session.currentZone.triggers[0] = Trigger{3, 2, "22"};
    session.heroDir = 0;
    session.inputRight = 1;
    runFrame();
    EXPECT_EQ(session.heroMoving, 1);
    EXPECT_EQ(session.inventory[0], 21);
    EXPECT_EQ(session.inventory[1], 22);
    session.inputRight = 0;
    for (int i = 0; i < 15; ++i) runFrame();
    EXPECT_EQ(session.heroX, 3);
    EXPECT_EQ(session.inventory[2], 0) << "the step's end fires nothing more";
}

// The "!this" of the action can only resolve to (4, 0) if useObject passes the used cell on.
TEST_F(ActionTest, UseHandsTheCellAndZoneToTheAction) {
    session.objects[1].uses = {UseRule{0, "1"}};
    define(1, {command("change", "!this", "2")});
    session.useCellX = 4;
    session.useCellY = 0;
    useObject(0);
    EXPECT_EQ(session.currentZone.cellAt(4, 0), 2);
}

// The draws pick the list's first part and then action 1, so the percent signs pass through both
// the reading of ids and the naming of an unknown command. Used as a printf format, %s and %n
// would take arguments that were not given.
TEST_F(ActionTest, GameTextReachesTheLogUnchanged) {
    session.debugEnabled = 1;
    define(1, {command("%s%n%x")});
    ::testing::internal::CaptureStdout();
    performActionList("%s%n;1", -1, -1, std::nullopt);
    nextRandom = 1;
    performActionList("%s%n;1", -1, -1, std::nullopt);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("failed to execute unknown command %s%n%x"), std::string::npos) << out;
}

// Text boxes stand on the last composed frame with its description band taken
// off (its text would show through a box over it); a picture shown since (a
// cutscene's) is left as it is.
TEST_F(ActionTest, TextBoxesStandOnTheFrameWithoutTheBandButKeepACutscenesPicture) {
    session.snapshotSurface = makeSurface(320, 240, 0);
    session.labelSurface = makeSurface(100, 15, 0xffffff);
    // Pure red marks the band: a pixel of 0xff0000 near the lower edge means that the band is
    // there.
    session.fontBackground = RgbaColor{255, 0, 0, 255};
    session.actions[1].text.resize(1);
    session.actions[1].text[0].text = "Hello.";
    actionHooks().takeBandOffUnderText = [] { takeBandOff(session.gameSurface.get()); };
    // Reads a pixel as four bytes, as these surfaces need it, and masks the top byte so that only
    // the colour is compared.
    auto at = [](SDL_Surface* s, int x, int y) {
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4) &
               0xffffffu;
    };
    // Return is queued before the action runs, so that a box waiting for a key finds it there and
    // the test goes on.
    auto showText = [] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&key);
        performActionList("1", -1, -1, std::nullopt);
    };
    // Row 234, five rows above the lowest row of the picture, 239, which lies within the band.
    const int bandRow = 240 - 5 - 1;
    composeGameFrame();
    // A copy is needed because the hook takes the band off the game's surface itself, so the frame
    // as composed could not be compared afterwards.
    SurfacePtr withBand = makeSurface(320, 240, 0);
    SDL_BlitSurface(session.gameSurface.get(), nullptr, withBand.get(), nullptr);
    ASSERT_EQ(at(withBand.get(), 5, bandRow), 0xff0000u) << "the band in the game's frame";
    showText();
    EXPECT_NE(at(session.snapshotSurface.get(), 5, bandRow), 0xff0000u) << "no band under the text box";
    EXPECT_EQ(at(session.snapshotSurface.get(), 160, 100), at(withBand.get(), 160, 100)) << "the zone as it was";

    composeGameFrame();
    // The picture is drawn over the frame after it was composed, so what the band covered no
    // longer belongs to what is on the surface; putting those rows back would cut a strip into the
    // picture.
    SDL_FillRect(session.gameSurface.get(), nullptr, 0x123456);  // a cutscene's picture
    showText();
    EXPECT_EQ(at(session.snapshotSurface.get(), 5, bandRow), 0x123456u) << "the picture stays whole";
    // The hook and the remembered band rows are kept outside the session, so they are put back by
    // hand before another test uses them.
    actionHooks() = defaultActionHooks();
    forgetBandRows();
}

using ActionDeathTest = ActionTest;

// The child process ends inside the action, and what it changed in memory is lost to the parent.
// The saved game is on disk, so the parent can check it after the exit.
TEST_F(ActionDeathTest, ExeclWithoutAProgramEndsLikeTheExitDialog) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    // The "fast" style forks and goes straight on in the child, with the world set up by the
    // fixture, instead of starting the test program anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    define(1, {command("execl")});
    EXPECT_EXIT(performActionList("1", -1, -1, std::nullopt), ::testing::ExitedWithCode(kLeaveStatus), "");
    EXPECT_TRUE(savedGameExists());
}

TEST_F(ActionDeathTest, EndgameSavesAndStartsTheGameAgainOnItsTitle) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string record = dir.at("started.txt");
    platform().replaceProcess = [record](const std::string&, const std::vector<std::string>& args) {
        std::ofstream out(record);
        for (const std::string& arg : args) out << arg << "|";
    };
    define(1, {command("endgame"), command("changehero", "2")});
    // The mocked start returns, as a failed one does: status 1.
    EXPECT_EXIT(performActionList("1", -1, -1, std::nullopt), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(savedGameExists());
    EXPECT_EQ(readWholeFile(record), std::string(kPlayerFileName) + "|-game|" + session.GameDir + "|");
}

// The renames of the writer, counted; the one numbered `failingRename` fails.
int renames = 0;
// Counted from 1. At 0 no rename fails, since the counter is raised before it is compared.
int failingRename = 0;
int countedRename(const char* from, const char* to) {
    // Fails as the system call does, with errno set and -1 returned, and leaves both files where
    // they are.
    if (++renames == failingRename) return errno = EIO, -1;
    return ::rename(from, to);
}

// Each round starts without a save folder and lets the next rename fail: the first, then the
// second and so on. The loop has no bound of its own; it ends with the first round whose save
// needs fewer renames than the one meant to fail.
TEST_F(ActionTest, AnActionThatGivesAnItemAndChangesCellsIsContinuedWithAllOfItOrNone) {
    define(1, {command("inventoryadd", "6"), command("change", "cave.1,1", "4"), command("change", "here.2,2", "5")});
    for (failingRename = 1;; ++failingRename) {
        SCOPED_TRACE("rename " + std::to_string(failingRename) + " fails");
        std::filesystem::remove_all(dir.at("game/save"));
        loadZone("here", 0, 0, 0);
        session.inventory[0] = 0;
        renames = 0;
        writerCalls().rename = countedRename;
        testing::internal::CaptureStderr();
        performActionList("1", -1, -1, std::nullopt);
        testing::internal::GetCapturedStderr();
        // The real calls return before the saved game is read back, so that restoring it is
        // neither counted nor made to fail.
        resetWriterCalls();
        // True when the save got as far as the rename chosen to fail.
        const bool failed = renames >= failingRename;
        // Continue: the saved game restored, the zone loaded from its saved map.
        session.inventory[0] = 0;
        if (savedGameExists()) restoreSavedGame();
        loadZone("here", 0, 0, 0);
        loadOtherZoneMap("cave");
        // The item is the measure for the rest: both changed cells must be there exactly when it
        // is, so a save that holds only some of the three is caught whichever part is missing.
        const bool item = session.inventory[0] == 6;
        EXPECT_EQ(session.currentZone.cellAt(2, 2) == 5, item);
        EXPECT_EQ(session.otherZone.cellAt(1, 1) == 4, item);
        if (!failed) {
            EXPECT_TRUE(item) << "the action was saved once no rename failed";
            break;
        }
        EXPECT_FALSE(item) << "a failed save leaves the former saved game (here: none)";
    }
    // The loop leaves failingRename one above the number of renames in a complete save; the check
    // makes sure that several stages were really made to fail.
    EXPECT_GT(failingRename, 3) << "the journal and each of the three files were renamed into place";
}

}  // namespace
