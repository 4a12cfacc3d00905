// The menu inside the game, its settings and the keys screen, driven by pushed keys.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "build_config.h"
#include "config_home.h"
#include "controls.h"
#include "game_hooks.h"
#include "key_hint.h"
#include "list_menu.h"
#include "menu_hooks.h"
#include "preferences.h"
#include "screen_fixture.h"
#include "screens.h"
#include "session_state.h"
#include "settings_screen.h"
#include "speech.h"
#include "speech_synth.h"
#include "test_files.h"

namespace {

// Thrown by the exit hook: the player would end there.
struct PlayerLeft : std::runtime_error {
    PlayerLeft() : std::runtime_error("the player ended") {}
};

TEST(MenuSelection, MovesAndWrapsAroundBothEnds) {
    struct Case {
        int from, count;
        bool up, down;
        int expected;
    };
    // Down from 4 of 5 wraps to 0 and up from 0 wraps to 4. Up and down held together cancel out,
    // and an empty menu keeps selection 0.
    const Case cases[] = {{0, 5, false, true, 1}, {4, 5, false, true, 0}, {0, 5, true, false, 4},
                          {2, 5, true, false, 1}, {1, 5, true, true, 1},  {0, 0, false, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(moveMenuSelection(c.from, c.count, c.up, c.down), c.expected) << c.from << " of " << c.count;
    }
}

class GameMenuTest : public ScreenTest {
protected:
    // Preferences and hooks outlive a single test, so they are put back to their defaults here and
    // again in TearDown. Both ways out of the player throw, which unwinds showGameMenu back to the
    // test instead of ending the test program.
    void SetUp() override {
        ScreenTest::SetUp();
        currentPreferences() = Preferences{};
        session.controls = defaultControls();
        session.gameName = "Test game";
        gameHooks().exitGame = [](const std::optional<std::string>&) { throw PlayerLeft(); };
        gameHooks().quitPlayer = [] { throw PlayerLeft(); };
        menuHooks() = MenuHooks{};
    }
    void TearDown() override {
        menuHooks() = MenuHooks{};
        currentPreferences() = Preferences{};
        ScreenTest::TearDown();
    }

    // The folder where the tests look for preferences.ini and controls.ini. As a member it exists
    // before SetUp runs and outlives TearDown.
    ConfigHome home;
};

// SDL names the keys once its video runs, as the fixture has it.
TEST_F(GameMenuTest, TheKeyHintNamesTheKeysActuallyBound) {
    Controls controls = defaultControls();
    EXPECT_EQ(keyHintText(controls, choiceHints(), false), "Return: choose   Escape: back");
    controls.keys[static_cast<std::size_t>(Control::Use)] = {SDLK_e};
    // With no key left for Menu, the hint falls back to the button bound to it.
    controls.keys[static_cast<std::size_t>(Control::Menu)] = {};
    EXPECT_EQ(keyHintText(controls, choiceHints("quit"), false), "E: choose   button 2: quit");
    EXPECT_EQ(keyHintText(controls, {{Control::GameMenu, "menu"}}, true), "Start: menu");
}

TEST_F(GameMenuTest, ContinueAndEscapeBothCloseIt) {
    // Return closes the menu because Continue is selected when it opens; the other two close it
    // from whatever line is selected.
    for (const SDLKey key : {SDLK_RETURN, SDLK_ESCAPE, SDLK_F10}) {
        script({{key}});
        EXPECT_NO_THROW(showGameMenu()) << key;
        // The closing key must not stay set as input, or the game would act on it as well.
        EXPECT_EQ(session.inputMenu + session.inputGameMenu + session.inputUse, 0);
        EXPECT_EQ(pixel(session.gameSurface.get(), 160, 120), 0u) << "the frame is composed again afterwards";
    }
}

TEST_F(GameMenuTest, WithSpeechOnEachLineSelectedIsSpoken) {
    // The sound libraries eSpeak NG loads keep their runtime files in the scratch folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because changing the environment may invalidate the pointer getenv
    // returned. Afterwards the pointer only tells whether the variable was set at all, so that an
    // unset one is unset again rather than left empty.
    const std::string oldRuntime = runtime ? runtime : "";
    setEnvironment("XDG_RUNTIME_DIR", home.scratch.path().c_str());
    setSpeechEnabled(true);
    // The record counts over the whole run, so only the difference between two readings belongs to
    // this menu.
    const SpeechRecord before = speechRecord();
    script({{SDLK_DOWN}, {SDLK_ESCAPE}});
    showGameMenu();
    const SpeechRecord after = speechRecord();
    // Speech ends before the variable is restored, so the sound libraries keep their scratch
    // folder until they are shut down.
    setSpeechEnabled(false);
    shutdownSpeech();
    setEnvironment("XDG_RUNTIME_DIR", runtime ? oldRuntime.c_str() : nullptr);
    EXPECT_EQ(after.texts, before.texts + 2) << "Continue, then Settings";
    EXPECT_EQ(after.lastText, "Settings");
}

// Up from Continue, the first line, wraps to Quit, the last. Choosing it reaches one of the
// fixture's exit hooks, whose exception passes through showGameMenu.
TEST_F(GameMenuTest, QuitLeavesAsTheExitDialogsYesDoes) {
    // Continue, Settings, Quit: the slots and the selector have no hooks here.
    script({{SDLK_UP}, {SDLK_RETURN}});
    EXPECT_THROW(showGameMenu(), PlayerLeft);
}

TEST_F(GameMenuTest, TheSlotsAndSelectorEntriesShowOnlyWithTheirHooks) {
    int slots = 0, selector = 0;
    menuHooks().showSaveSlots = [&slots] { ++slots; };
    menuHooks().backToSelector = [&selector] { ++selector; };
    // Continue, Settings, Save slots, Back to the selector, Quit.
    script({{SDLK_DOWN}, {SDLK_DOWN}, {SDLK_RETURN}, {SDLK_DOWN}, {SDLK_RETURN}});
    // After the slots the menu is still open on the same line, so one Down reaches the selector
    // entry. Choosing that entry closes the menu, as the script has no later key to do so.
    showGameMenu();
    EXPECT_EQ(slots, 1);
    EXPECT_EQ(selector, 1);
}

TEST_F(GameMenuTest, AVolumeChangedInTheSettingsIsKeptAndWritten) {
    // Settings, music one step down, then back twice.
    script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_LEFT}, {SDLK_LEFT}, {SDLK_DOWN}, {SDLK_RIGHT}, {SDLK_ESCAPE},
            {SDLK_ESCAPE}});
    showGameMenu();
    EXPECT_EQ(currentPreferences().musicVolume, 80);
    EXPECT_EQ(currentPreferences().soundVolume, 100) << "already at the top";
    // Comparing with the text of the current preferences shows that the file and the values in
    // memory agree.
    EXPECT_EQ(readWholeFile(home.file("preferences.ini")), preferencesText(currentPreferences()));
}

TEST_F(GameMenuTest, TheTextOptionsCallTheirHooks) {
    std::vector<std::string> calls;
    menuHooks().applyLargeText = [&calls](bool on) { calls.push_back(on ? "large" : "normal"); };
    menuHooks().applySpeech = [&calls](bool on) { calls.push_back(on ? "speech" : "quiet"); };
    // The position of the larger text line in the settings, counted from 0, and so the number of
    // Down presses that reach it.
    const int textLine = kHandheld ? 2 : 5;  // after the volumes (and the window's lines and the keys)
    std::vector<std::vector<SDLKey>> keys{{SDLK_DOWN}, {SDLK_RETURN}};
    for (int i = 0; i < textLine; ++i) keys.push_back({SDLK_DOWN});
    keys.push_back({SDLK_RETURN});                 // larger text on
    if (speechBuilt()) {
        keys.push_back({SDLK_DOWN});
        keys.push_back({SDLK_RETURN});             // speech on
        // Left turns off what Return turned on, so the speech hook is called once for each change.
        keys.push_back({SDLK_LEFT});               // speech off
    }
    keys.push_back({SDLK_ESCAPE});
    keys.push_back({SDLK_ESCAPE});
    script(keys);
    showGameMenu();
    // A build without speech offers no such line.
    const std::vector<std::string> expected =
        speechBuilt() ? std::vector<std::string>{"large", "speech", "quiet"} : std::vector<std::string>{"large"};
    EXPECT_EQ(calls, expected);
    // The hooks above only record their calls, so the settings screen itself must have stored
    // these values.
    EXPECT_TRUE(currentPreferences().largeText);
    EXPECT_FALSE(currentPreferences().speech);
}

// Runs the game menu through Settings and Keys and buttons to the Up line,
// chooses it, presses `answer` for its new key, then goes back to the game.
std::vector<std::vector<SDLKey>> rebindUpWith(SDLKey answer) {
    std::vector<std::vector<SDLKey>> keys{{SDLK_DOWN}, {SDLK_RETURN}};
    for (int i = 0; i < 4; ++i) keys.push_back({SDLK_DOWN});
    // The first Return opens the keys screen and the second chooses its first line, Up. The three
    // Escapes leave the keys screen, the settings and the game menu in turn; an Escape given as
    // the answer ends only the wait, so all three are still needed.
    keys.insert(keys.end(), {{SDLK_RETURN}, {SDLK_RETURN}, {answer}, {SDLK_ESCAPE}, {SDLK_ESCAPE}, {SDLK_ESCAPE}});
    return keys;
}

TEST_F(GameMenuTest, AKeyPressedInTheKeysScreenIsWrittenToControlsIni) {
    if (kHandheld) GTEST_SKIP() << "the handheld's buttons are its own";
    script(rebindUpWith(SDLK_w));
    showGameMenu();
    EXPECT_EQ(session.controls.keysOf(Control::Up), std::vector<SDLKey>{SDLK_w});
    const std::string text = readWholeFile(home.file("controls.ini"));
    EXPECT_EQ(text, controlsText(session.controls));
    // The literal text pins the file format, which the comparison with controlsText alone would
    // not notice changing.
    EXPECT_NE(text.find("[keys]\nup = \"w\"\n"), std::string::npos) << text;
}

TEST_F(GameMenuTest, EscapeWhileWaitingForAKeyKeepsTheBinding) {
    if (kHandheld) GTEST_SKIP() << "the handheld's buttons are its own";
    script(rebindUpWith(SDLK_ESCAPE));
    showGameMenu();
    EXPECT_EQ(session.controls.keysOf(Control::Up), std::vector<SDLKey>{SDLK_UP});
    // A cancelled wait writes nothing, so the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(home.file("controls.ini")));
}

TEST_F(GameMenuTest, APressedKeyReplacesTheKeysAButtonOnlyWhereButtonsAreTaken) {
    Controls controls = defaultControls();
    // A BindingPress says first whether it is a key, then gives the key and the button number;
    // only the one that applies counts.
    EXPECT_TRUE(bindPressed(controls, Control::Use, BindingPress{true, SDLK_e, 0}));
    EXPECT_EQ(controls.keysOf(Control::Use), std::vector<SDLKey>{SDLK_e});
    EXPECT_TRUE(bindPressed(controls, Control::GameMenu, BindingPress{false, SDLK_UNKNOWN, 9}));
    EXPECT_EQ(controls.buttonsOf(Control::GameMenu), std::vector<int>{9});
    // A refused press returns false and leaves the binding alone: Up takes no button, and the
    // comma is not accepted as a key.
    EXPECT_FALSE(bindPressed(controls, Control::Up, BindingPress{false, SDLK_UNKNOWN, 3}));
    EXPECT_FALSE(bindPressed(controls, Control::Up, BindingPress{true, SDLK_COMMA, 0}));
    EXPECT_EQ(controls.keysOf(Control::Up), std::vector<SDLKey>{SDLK_UP});
}

TEST_F(GameMenuTest, TheGameStandsStillWhileTheMenuIsOpen) {
    Uint32 now = 1000;
    // Each reading moves the clock on by 100, so the first gives 1100 and time passes without real
    // waiting.
    gameClock().ticks = [&now] { return now += 100; };
    session.delayedActions[0].actionList = std::string("<sound>a</sound>");
    session.delayedActions[0].due = 1500;
    session.animationCounter = 7;
    // Two passes without a key let time go by before Return chooses Continue.
    script({{}, {}, {SDLK_RETURN}});
    showGameMenu();
    const int paused = static_cast<int>(now) - 1100;  // from the first reading to the last
    // The due time moves by the length of the pause. If the last reading were 1500, the pause
    // would be 400 and the action would be due at 1900 instead of 1500, as far ahead as before.
    EXPECT_EQ(session.delayedActions[0].due, 1500 + paused);
    EXPECT_EQ(session.animationCounter, 7);
}

}  // namespace
