// The inventory screen: its list geometry, navigation, the gliding selected
// name, and using an item on the cell in front of the hero.
#include <algorithm>

#include "action_runner.h"
#include "build_config.h"
#include "command_table.h"
#include "dialog_frame.h"
#include "object_catalogue.h"
#include "screen_fixture.h"
#include "screens.h"
#include "session_state.h"

namespace {

// An inventory holding ids 1..count in its first slots.
std::array<int, kInventorySlots> carrying(int count) {
    // The braces set every slot to 0, which marks it empty. The count must not exceed
    // kInventorySlots, as the loop does not check it.
    std::array<int, kInventorySlots> items{};
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = i + 1;
    return items;
}

TEST(InventoryLines, CountsTextLinesInTheScreenMinusFortyAsUnsigned16Bit) {
    // 240 - 40 leaves 200, and 200 / 15 gives 13 whole lines.
    EXPECT_EQ(inventoryLineCount(240, 15), 13);
    EXPECT_EQ(inventoryLineCount(240, 0), 0) << "no font: nothing fits, no division by zero";
    EXPECT_EQ(inventoryLineCount(240, 250), 0);
    // 30 - 40 is -10, which is 65526 as an unsigned 16-bit number, so the result is 4368 lines and
    // not a negative count.
    EXPECT_EQ(inventoryLineCount(30, 15), 65526 / 15) << "a screen below 40 lines wraps around";
}

TEST(InventoryNavigation, MovesScrollsAndWraps) {
    constexpr int kShown = 12;  // 13 lines of height 15 on 240 lines, one kept free
    struct Case {
        const char* what;
        int carried;
        InventoryCursor from;
        bool up;
        int top, line;
    };
    const Case cases[] = {
        {"down within the list", 13, {0, 3}, false, 0, 4},
        {"down on the bottom line scrolls by one", 13, {0, 11}, false, 1, 11},
        {"down on the last carried item goes to the first", 13, {1, 11}, false, 0, 0},
        {"down from slot 99 goes to slot 0", 100, {88, 11}, false, 0, 0},
        {"up within the list", 13, {0, 3}, true, 0, 2},
        {"up on the top line scrolls back", 13, {1, 0}, true, 0, 0},
        {"up on the first item shows the last on the bottom line", 13, {0, 0}, true, 1, 11},
        {"up on the first of few items selects the last on its line", 3, {0, 0}, true, 0, 2},
        {"up on the first of 100 items", 100, {0, 0}, true, 88, 11},
        {"one listed line: down", 5, {2, 0}, false, 3, 0},
        {"one listed line: up from the first", 5, {0, 0}, true, 4, 0},
    };
    for (const Case& c : cases) {
        // Neither value is one that a restarted glide has (30 and -1), so the checks below can
        // tell a restart from a glide left alone.
        session.labelScroll = 7;
        session.labelScrollStep = 1;
        InventoryCursor cursor = c.from;
        // The start of the case's description chooses how many lines are listed, so rewording it
        // changes what is tested.
        const int shown = std::string(c.what).rfind("one listed line", 0) == 0 ? 1 : kShown;
        if (c.up) {
            moveInventoryUp(cursor, shown, carrying(c.carried));
        } else {
            moveInventoryDown(cursor, shown, carrying(c.carried));
        }
        EXPECT_EQ(cursor.top, c.top) << c.what;
        EXPECT_EQ(cursor.line, c.line) << c.what;
        EXPECT_EQ(session.labelScroll, c.up ? 30 : 7) << c.what << ": only up restarts the glide";
        EXPECT_EQ(session.labelScrollStep, c.up ? -1 : 1) << c.what;
    }
    // These tests have no fixture to reset the shared session, so they put it back themselves.
    session = SessionState{};
}

TEST(InventoryGlide, ShortNameStaysLongNameGlidesAndReturns) {
    session = SessionState{};
    session.labelScroll = 30;
    session.labelScrollStep = -1;
    // A name 260 wide drawn at 20 ends at 280, inside the right margin at 300, so neither its
    // place nor the counter moves.
    EXPECT_EQ(glideSelectedName(260), 20);
    EXPECT_EQ(session.labelScroll, 30);

    std::vector<int> xs;
    // The 80 passes make one full trip out and back, after which the counter and its direction are
    // as at the start and the glide can repeat.
    for (int pass = 0; pass < 80; ++pass) xs.push_back(glideSelectedName(300));
    // The counter falls from 30 by 1 a pass, while the name is never drawn further right than 20.
    // Passes 0 to 10 (counter 30 to 20) therefore all give 20, and pass 11 is the first to give
    // 19.
    EXPECT_EQ(std::count(xs.begin(), xs.begin() + 11, 20), 11) << "rests at the left first";
    EXPECT_EQ(xs[11], 19);
    // At 0 a name 300 wide ends at 300, which is 20 short of the screen's width of 320.
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 0) << "right end 20 pixels from the edge";
    EXPECT_EQ(xs.back(), 20);
    EXPECT_EQ(session.labelScroll, 30) << "one full round trip";
    EXPECT_EQ(session.labelScrollStep, -1);
    session = SessionState{};
}

class InventoryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        session.inventoryName = "Inventory";
        // Ids 0 to 9 exist, but only 1, 7 and 8 have names; other tests rely on 5 being nameless
        // and 5000 being outside the list.
        session.objects.resize(10);
        session.objects[1].name = "Rock";
        session.objects[7].name = "Key";
        session.objects[8].name = "Lamp";
        // Using key 7 on the rock adds object 2, using lamp 8 on it adds object 3.
        session.objects[1].uses = {UseRule{7, "0"}, UseRule{8, "1"}};
        session.actions.resize(2);
        session.actions[0].commands = {readCommand("inventoryadd", std::string("2"))};
        session.actions[1].commands = {readCommand("inventoryadd", std::string("3"))};
        // The count is kept apart from the vector and has to match its size.
        session.actionCount = 2;
        session.currentZone.width = 5;
        session.currentZone.height = 5;
        // Every cell holds object 1, the rock, so the hero faces one wherever the faced cell lies
        // inside the zone.
        session.currentZone.cells.assign(25, 1);
        session.heroX = 2;
        session.heroY = 2;
        // Filling slots 0 and 1 makes slot 2 the first free one, where inventoryadd puts its
        // object and where added() looks for it.
        session.inventory[0] = 7;
        session.inventory[1] = 8;
    }

    // The ids the inventory holds from slot 2 on (what the uses added).
    int added() const { return session.inventory[2]; }
};

TEST_F(InventoryTest, UseAppliesTheSelectedItemToTheFacedCell) {
    struct Case {
        int dir;
        int cellX, cellY;
    };
    // From the hero at (2, 2), directions 0 to 3 face right, down, left and up.
    const Case cases[] = {{0, 3, 2}, {1, 2, 3}, {2, 1, 2}, {3, 2, 1}};
    for (const Case& c : cases) {
        // Without clearing the slot, the 2 added by an earlier direction would let a later one
        // pass that used nothing.
        session.inventory[2] = 0;
        session.heroDir = c.dir;
        script({{SDLK_RETURN}});
        EXPECT_NO_THROW(showInventory());
        // Using an item closes the screen at once, so just one frame is presented.
        EXPECT_EQ(presented_, 1u);
        EXPECT_EQ(session.useCellX, c.cellX) << "dir " << c.dir;
        EXPECT_EQ(session.useCellY, c.cellY) << "dir " << c.dir;
        EXPECT_EQ(added(), 2) << "key 7 used, dir " << c.dir;
    }
    EXPECT_EQ(session.inputUse + session.inputMenu + session.inputInventory, 0);
    EXPECT_EQ(pixel(session.gameSurface.get(), 160, 120), 0u);
}

TEST_F(InventoryTest, UnknownDirectionKeepsTheUseCell) {
    session.heroDir = 7;
    // Cell (4, 0) is not next to the hero, so finding it afterwards shows that it was kept and not
    // worked out anew. It also holds a rock, so the use still adds object 2.
    session.useCellX = 4;
    session.useCellY = 0;
    script({{SDLK_RETURN}});
    showInventory();
    EXPECT_EQ(session.useCellX, 4);
    EXPECT_EQ(session.useCellY, 0);
    EXPECT_EQ(added(), 2);
}

TEST_F(InventoryTest, DownThenUseAppliesTheSecondItem) {
    session.heroDir = 0;
    script({{SDLK_DOWN}, {SDLK_RETURN}});
    showInventory();
    EXPECT_EQ(presented_, 2u);
    EXPECT_EQ(added(), 3);
}

TEST_F(InventoryTest, FacingTheZoneEdgeUsesNothingAndCloses) {
    // Facing left from column 0 gives column -1. That cell is stored as it is, but no object is
    // looked up there and the screen still closes after one frame.
    session.heroX = 0;
    session.heroDir = 2;
    script({{SDLK_RETURN}});
    EXPECT_NO_THROW(showInventory());
    EXPECT_EQ(presented_, 1u);
    EXPECT_EQ(session.useCellX, -1);
    EXPECT_EQ(added(), 0);
}

TEST_F(InventoryTest, TheOpeningKeysCloseItAndEmptyInventoryIgnoresMoves) {
    for (SDLKey closer : {SDLK_RCTRL, SDLK_ESCAPE}) {
        session.inventory = {};
        // With nothing carried, Return has no item to use and leaves the screen open, so all four
        // steps are presented and only the last key closes it.
        script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_UP}, {closer}});
        EXPECT_NO_THROW(showInventory());
        EXPECT_EQ(presented_, 4u);
        EXPECT_EQ(session.inputMenu + session.inputInventory + session.inputUse, 0);
    }
}

TEST_F(InventoryTest, DrawsTheTitleAndTheListInThePanel) {
    // A plain blue panel lets the checks count as ink whatever pixel has another colour.
    session.fontBackground = RgbaColor{0, 0, 255, 255};
    const int h = TTF_FontHeight(session.gameFont.get());
    bool checked = false;
    // The frame has to be examined while it is presented, since gameSurface is black again once
    // the screen has closed.
    onPresent = [&](size_t) {
        SDL_Surface* frame = session.gameSurface.get();
        auto inked = [&](int top, int bottom) {
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 20; x < 100; ++x) count += pixel(frame, x, y) != 0x0000ffu;
            return count;
        };
        // The title starts at 10 and the list at 15 + h, each item taking h rows, so the second
        // item starts at 15 + 2 * h. Columns 20 to 99 stay clear of the picture's column, which
        // starts at 200.
        EXPECT_GT(inked(10, 10 + h), 20) << "title";
        EXPECT_GT(inked(15 + h, 15 + 2 * h), 20) << "first item";
        EXPECT_GT(inked(15 + 2 * h, 15 + 3 * h), 20) << "second item";
        EXPECT_EQ(inked(15 + 3 * h, 200), 0) << "nothing below the carried items";
        checked = true;
    };
    script({{SDLK_RCTRL}});
    showInventory();
    // The checks above sit in a callback, so this makes sure that it ran at all.
    EXPECT_TRUE(checked);
}

// The selected object's picture (its first frame, doubled) and description
// stand in a column at the panel's right; the key line at its bottom.
TEST_F(InventoryTest, ShowsTheSelectedObjectsPictureDescriptionAndKeys) {
    session.fontBackground = RgbaColor{0, 0, 255, 255};
    // Key 7: a strip of two frames, magenta then green; lamp 8: no picture.
    session.objects[7].image.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 16, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(session.objects[7].image.get(), nullptr, 0xff00ff);
    SDL_Rect second{16, 0, 16, 16};
    SDL_FillRect(session.objects[7].image.get(), &second, 0x00ff00);
    session.objects[7].description = "A small brass key, cold in the hand.";
    const int h = TTF_FontHeight(session.gameFont.get());
    const int left = 320 * 5 / 8;
    std::vector<int> pictureSeen, textInk, keyInk;
    onPresent = [&](size_t) {
        SDL_Surface* frame = session.gameSurface.get();
        // A frame of 16 by 16 reaches 30 pixels right and down only when doubled to 32 by 32, so
        // this pixel tests the scaling too.
        pictureSeen.push_back(pixel(frame, left + 30, 15 + h + 30) == 0xff00ffu);
        // Column 33 lies just past the doubled frame, where the green one would appear if the
        // whole strip were drawn.
        EXPECT_NE(pixel(frame, left + 33, 15 + h + 10), 0x00ff00u) << "only the first frame";
        int ink = 0;
        // The rows start 40 below the picture's top, past its 32 rows. The mask drops the blue
        // channel, so the background counts as nothing and only the text is counted.
        for (int y = 15 + h + 40; y < 200; ++y)
            for (int x = left; x < 300; ++x) ink += (pixel(frame, x, y) & 0xffff00u) != 0;
        textInk.push_back(ink);
        int keys = 0;
        for (int y = 240 - 10 - h; y < 230; ++y)
            for (int x = 20; x < 200; ++x) keys += (pixel(frame, x, y) & 0xffff00u) != 0;
        keyInk.push_back(keys);
    };
    script({{SDLK_DOWN}, {SDLK_RCTRL}});
    showInventory();
    ASSERT_EQ(pictureSeen.size(), 2u);
    EXPECT_EQ(pictureSeen[0], 1) << "the key's picture, doubled";
    EXPECT_GT(textInk[0], 50) << "the key's description";
    EXPECT_EQ(pictureSeen[1], 0) << "the lamp has no picture";
    // No ink here also shows that the key's description from the frame before has been painted
    // over.
    EXPECT_EQ(textInk[1], 0) << "nor a description";
    EXPECT_GT(keyInk[0], 50) << "the key line";
    // The game's picture is left as it was.
    EXPECT_EQ(session.objects[7].image->flags & SDL_SRCALPHA, 0u);
}

// (SDL names keys only once its video has started, as the fixture does.)
TEST_F(InventoryTest, TheKeyLineNamesTheKeysBoundNow) {
    Controls controls = defaultControls();
    if (kHandheld) {
        EXPECT_EQ(inventoryKeyLine(controls), "B: use   A, Start: leave") << "the handheld's fixed buttons";
        return;
    }
    // Only the first key of Use is named, so Return does not appear in the line.
    controls.keys[static_cast<size_t>(Control::Use)] = {SDLK_SPACE, SDLK_RETURN};
    controls.keys[static_cast<size_t>(Control::Inventory)] = {SDLK_RCTRL};
    controls.keys[static_cast<size_t>(Control::Menu)] = {SDLK_ESCAPE};
    EXPECT_EQ(inventoryKeyLine(controls), "Space: use   Right Ctrl, Escape: leave");
    controls.keys[static_cast<size_t>(Control::Menu)] = {SDLK_RCTRL};
    EXPECT_EQ(inventoryKeyLine(controls), "Space: use   Right Ctrl: leave") << "one key for both said once";
    // A control without keys is left out, even though keyHintText would name its button instead;
    // with no keys at all the line is empty.
    controls.keys[static_cast<size_t>(Control::Use)].clear();
    controls.keys[static_cast<size_t>(Control::Inventory)].clear();
    EXPECT_EQ(inventoryKeyLine(controls), "Right Ctrl: leave");
    controls.keys[static_cast<size_t>(Control::Menu)].clear();
    EXPECT_EQ(inventoryKeyLine(controls), "");
}

TEST_F(InventoryTest, NamelessAndUnknownItemsShowAsQuestionMarks) {
    // The checks below need 5000 to be an id without a name, so this is made certain first.
    ASSERT_FALSE(objectFor(5000).name);
    EXPECT_EQ(inventoryItemName(7), "Key");
    EXPECT_EQ(inventoryItemName(5), "?");
    EXPECT_EQ(inventoryItemName(5000), "?");
    EXPECT_EQ(inventoryItemName(-3), "?");
    session.objects[7].name = "";
    session.inventoryName.clear();
    // One item of each kind: an empty name, no name, an id beyond the list and a negative id. The
    // keys below select each of them in turn, so every kind is drawn as the selected item too.
    session.inventory = {7, 5, 5000, -3};
    session.heroDir = 0;
    script({{SDLK_DOWN}, {SDLK_DOWN}, {SDLK_DOWN}, {SDLK_UP}, {SDLK_RCTRL}});
    EXPECT_NO_THROW(showInventory());
    EXPECT_EQ(presented_, 5u);
}

TEST_F(InventoryTest, WithoutAFontNothingIsListedButNavigationWorks) {
    session.gameFont.reset();
    // The messages checked below are debug output, so it is switched on before the screen opens.
    session.debugEnabled = 1;
    session.heroDir = 0;
    ::testing::internal::CaptureStdout();
    script({{SDLK_DOWN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showInventory());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(added(), 3);
    // The first and last places found are equal when the text occurs once, but also when it is
    // missing, so the next check demands that it is there. Two frames are drawn, so a message for
    // each frame would fail here.
    EXPECT_EQ(log.find("no font"), log.rfind("no font")) << "reported once per screen: " << log;
    EXPECT_NE(log.find("inventory: no font"), std::string::npos);
    EXPECT_EQ(log.find("inventory: shown\n"), log.rfind("inventory: shown\n")) << "said once per screen: " << log;
    EXPECT_NE(log.find("inventory: shown\n"), std::string::npos);
}

TEST_F(InventoryTest, AFontTooTallListsNothingButNavigationWorks) {
    session.gameFont.reset(TTF_OpenFont(kTestFontPath, 150));
    ASSERT_TRUE(session.gameFont);
    // Fewer than 2 lines means that none is left for the list once one is kept free. The test
    // would prove nothing with a shorter font, so the height is checked first.
    ASSERT_LT(inventoryLineCount(240, TTF_FontHeight(session.gameFont.get())), 2);
    session.heroDir = 0;
    script({{SDLK_UP}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showInventory());
    EXPECT_EQ(added(), 3) << "up from the first item selects the last (lamp)";
}

}  // namespace
