// The reload key (F5 with -debug, desktop): the game's files edited on disk
// while the frame loop runs, F5 pushed as an SDL event, and the zone, the
// pictures and the action texts read again at the frame's safe point, with the
// hero, the inventory and the delayed actions kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "action_catalogue.h"
#include "action_runner.h"
#include "build_config.h"
#include "frame.h"
#include "object_catalogue.h"
#include "test_pictures.h"
#include "world_fixture.h"

namespace {

// Red channels of the pictures: floor, wall, and the floor after its file is edited.
constexpr Uint32 kFloor = 0x404040;
constexpr Uint32 kWall = 0x808080;
constexpr Uint32 kNewFloor = 0xc0c0c0;

// Objects: 1 floor, 2 wall, 3 the hero, 4 a key.
constexpr const char* kObjects =
    "<objects>\n"
    "  <object id=\"1\"><walkable/><image>floor.png</image></object>\n"
    "  <object id=\"2\"><image>wall.png</image></object>\n"
    "  <object id=\"3\"><name>Pip</name></object>\n"
    "  <object id=\"4\"><name>key</name></object>\n"
    "</objects>\n";

// Action 1 says something; action 2, the delayed one, hands the hero a wall.
std::string actionsSaying(const std::string& words) {
    return "<actions>\n"
           "  <action id=\"1\"><usetext><p>" +
           words +
           "</p></usetext></action>\n"
           "  <action id=\"2\"><inventoryadd id=\"2\"/></action>\n"
           "</actions>\n";
}

// Floor everywhere in a 5 x 4 zone; the zone starts the hero at (1, 1).
const std::vector<std::string> kFloorRows = {"1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"};

// A game on disk loaded as a session starts it: catalogues, zone "a", the hero
// at (3, 2) facing left as object 3, a key carried and action 2 delayed.
class ReloadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr);
        writePicture("floor.png", kFloor);
        writePicture("wall.png", kWall);
        dir.write("game/game.ini", "[general]\ninitial_zone=a\n");
        dir.write("game/objects.xml", kObjects);
        dir.write("game/actions.xml", actionsSaying("Old words"));
        writeZone("a", kFloorRows, 1, 1);
        loadObjectCatalogue();
        loadActionCatalogue();
        loadZone("a", 3, 2, 3);
        session.heroId = 3;
        session.debugEnabled = 1;
        session.inventory[0] = 4;
        session.delayedActions[0] = DelayedAction{"2", static_cast<int>(now) + 60000, 3, 2, "a"};
    }

    // Writes a 16 x 16 picture of one colour into the game's images.
    void writePicture(const std::string& name, Uint32 colour) {
        SurfacePtr picture = makeSurface(16, 16, colour);
        dir.write("game/images/" + name, pngOfSurface(picture.get(), false));
    }
    // Pushes a press and release of `key` and runs two frames: the first reads
    // the key, the second starts at the safe point. Returns the debug log.
    std::string press(SDLKey key = SDLK_F5) {
        for (const Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
        }
        return framesLogged(2);
    }
    // Runs `count` frames and returns what they wrote to the debug log.
    std::string framesLogged(int count) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < count; ++i) runFrame();
        return testing::internal::GetCapturedStdout();
    }
    // Red channel of the middle of cell (column, row) of the centred 5 x 4 zone.
    int cellRed(int column, int row) const { return red(120 + 16 * column + 8, 88 + 16 * row + 8); }
    // Whether the reload key works in this build and run.
    static bool reloads() { return !kHandheld && session.debugEnabled; }
};

TEST_F(ReloadTest, AnEditedCellShowsAfterF5) {
    framesLogged(1);
    ASSERT_EQ(cellRed(2, 0), 0x40);
    writeZone("a", {"1,1,2,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    const std::string log = press();
    if (!reloads()) {
        EXPECT_EQ(session.currentZone.cellAt(2, 0), 1) << "the handheld has no reload key";
        return;
    }
    EXPECT_EQ(session.currentZone.cellAt(2, 0), 2);
    framesLogged(1);
    EXPECT_EQ(cellRed(2, 0), 0x80) << log;
}

TEST_F(ReloadTest, TheSavedCopyOfTheMapIsTheOneReadAgain) {
    dir.write("game/save/a.map", "1,1,1,1,2\n1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1\n");
    writeZone("a", {"2,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 1);
    EXPECT_EQ(session.currentZone.cellAt(4, 0), 2);
}

TEST_F(ReloadTest, AnEditedPictureShowsAfterF5) {
    framesLogged(1);
    ASSERT_EQ(cellRed(0, 0), 0x40);
    writePicture("floor.png", kNewFloor);
    press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    framesLogged(1);
    EXPECT_EQ(cellRed(0, 0), 0xc0);
}

TEST_F(ReloadTest, AnEditedActionTextShowsWhenTheActionRunsAfterF5) {
    dir.write("game/actions.xml", actionsSaying("New words"));
    press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
    testing::internal::CaptureStdout();
    performActionList("1", -1, -1, std::nullopt);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("New words"), std::string::npos) << log;
    EXPECT_EQ(log.find("Old words"), std::string::npos) << log;
}

TEST_F(ReloadTest, TheHeroTheInventoryAndTheDelayedActionsStay) {
    // The new catalogue no longer defines the hero's or the key's object.
    dir.write("game/objects.xml",
              "<objects><object id=\"1\"><walkable/><image>floor.png</image></object></objects>\n");
    const std::string log = press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    EXPECT_EQ(session.objects.size(), 2u) << "the new catalogue is in use";
    EXPECT_EQ(session.heroX, 3);
    EXPECT_EQ(session.heroY, 2);
    EXPECT_EQ(session.heroDir, 2);
    EXPECT_EQ(session.heroId, 3);
    EXPECT_EQ(session.inventory[0], 4);
    EXPECT_EQ(session.inventory[1], 0);
    EXPECT_EQ(session.delayedActions[0].actionList, "2");
    EXPECT_EQ(session.delayedActions[0].due, static_cast<int>(now) + 60000);
    EXPECT_EQ(session.delayedActions[0].zone, "a");
    EXPECT_FALSE(session.delayedActions[1].actionList);
    EXPECT_NE(log.find("objects.xml: error: after the reload, hero object 3 is not defined"), std::string::npos)
        << log;
    EXPECT_NE(log.find("objects.xml: error: after the reload, carried object 4 is not defined"), std::string::npos)
        << log;
    // The game goes on: the hero walks, the delayed action fires in time.
    session.inputLeft = 1;
    framesLogged(16);
    session.inputLeft = 0;
    EXPECT_EQ(session.heroX, 2);
    now += 60000;
    framesLogged(1);
    EXPECT_FALSE(session.delayedActions[0].actionList) << "the delayed action fired";
    EXPECT_EQ(session.inventory[1], 2);
}

TEST_F(ReloadTest, ABrokenCatalogueKeepsTheOneInUse) {
    dir.write("game/objects.xml", "<objects><object id=\"1\">");
    dir.write("game/actions.xml", "<actions><action");
    writeZone("a", {"2,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    testing::internal::CaptureStderr();
    const std::string log = press();
    testing::internal::GetCapturedStderr();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    EXPECT_NE(log.find("objects.xml:1: error: cannot be read ("), std::string::npos) << log;
    EXPECT_NE(log.find("): the reload keeps the objects in use"), std::string::npos) << log;
    EXPECT_NE(log.find("actions.xml: error: cannot be read: the reload keeps the actions in use"), std::string::npos)
        << log;
    EXPECT_NE(log.find("check: "), std::string::npos) << "the checker's report follows: " << log;
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 2) << "the zone is read again all the same";
    ASSERT_EQ(session.objects.size(), 5u);
    EXPECT_EQ(session.objects[4].name, "key");
    ASSERT_EQ(session.actions.size(), 3u);
    EXPECT_EQ(session.actions[1].text.at(0).text, "Old words");
    framesLogged(1);
    EXPECT_EQ(cellRed(0, 0), 0x80) << "the old pictures draw the new cell";
}

TEST_F(ReloadTest, TheLogCarriesTheCheckersFindings) {
    dir.write("game/objects.xml", std::string(kObjects).replace(std::string(kObjects).find("wall.png"), 8,
                                                                "gone.png"));
    const std::string log = press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    EXPECT_NE(log.find("check: " + session.GameDir + "/objects.xml:3: "), std::string::npos) << log;
    EXPECT_NE(log.find("gone.png"), std::string::npos) << log;
    EXPECT_NE(log.find("reload done"), std::string::npos) << log;
}

TEST_F(ReloadTest, WithoutDebugF5DoesNothing) {
    session.debugEnabled = 0;
    writeZone("a", {"2,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    press();
    framesLogged(3);
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 1);
    EXPECT_FALSE(session.reloadRequested);
}

TEST_F(ReloadTest, TheReloadWaitsUntilTheHeroStandsOnACell) {
    writeZone("a", {"2,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    session.inputLeft = 1;
    framesLogged(1);
    session.inputLeft = 0;
    ASSERT_EQ(session.heroMoving, 1);
    press();
    if (!reloads()) GTEST_SKIP() << "the handheld has no reload key";
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 1) << "not in the middle of a step";
    EXPECT_TRUE(session.reloadRequested);
    framesLogged(14);
    EXPECT_EQ(session.heroX, 2);
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 2) << "read once the step ended";
    EXPECT_EQ(session.heroY, 2);
    EXPECT_FALSE(session.reloadRequested);
}

TEST_F(ReloadTest, F5WhileATextBoxWaitsDoesNotEndItAndReloadsAfterwards) {
    writeZone("a", {"2,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1", "1,1,1,1,1"}, 1, 1);
    for (const SDLKey sym : {SDLK_F5, SDLK_RETURN, SDLK_a}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        SDL_PushEvent(&key);
    }
    testing::internal::CaptureStdout();
    performActionList("1", -1, -1, std::nullopt);
    testing::internal::GetCapturedStdout();
    SDL_Event rest{};
    ASSERT_EQ(SDL_PollEvent(&rest), 1);
    if (!reloads()) {
        EXPECT_EQ(rest.key.keysym.sym, SDLK_RETURN) << "F5 is any key";
        return;
    }
    EXPECT_EQ(rest.key.keysym.sym, SDLK_a) << "F5 did not end the wait, Return did";
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 1);
    framesLogged(1);
    EXPECT_EQ(session.currentZone.cellAt(0, 0), 2);
}

}  // namespace
