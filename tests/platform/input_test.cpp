// Events pushed onto SDL's queue and the input flags they leave: keyboard through
// the default and a custom controls file, joystick axes, hat and buttons of both
// builds, the window's keys and resizing, and the wait for a key.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "controls.h"
#include "input.h"
#include "leave_status.h"
#include "session_fixture.h"

namespace {

// Builds a key event, with the modifier keys held in `mod`.
SDL_Event key(SDLKey sym, bool down, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
// Builds a window resize event.
SDL_Event resize(int w, int h) {
    SDL_Event e{};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    return e;
}
// Builds a joystick axis event.
SDL_Event axis(Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = which;
    e.jaxis.value = value;
    return e;
}
// Builds a joystick hat event.
SDL_Event hat(Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.value = value;
    return e;
}
// Builds a joystick button event of joystick `which`.
SDL_Event button(Uint8 which, Uint8 number, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    // The number of the joystick matters: on the handheld build joystick 0 is the device's own
    // controls, so button 0 there means up, while button 0 of joystick 1 means use.
    e.jbutton.which = which;
    e.jbutton.button = number;
    return e;
}

// The seven flags as a text "udlr use inv menu", e.g. "0100 1 0 0".
std::string flags() {
    // The values are printed as stored, so a flag counted up to 2 instead of set to 1 would fail a
    // comparison. inputGameMenu is not part of the text; its test reads it directly.
    return std::to_string(session.inputUp) + std::to_string(session.inputDown) + std::to_string(session.inputLeft) +
           std::to_string(session.inputRight) + " " + std::to_string(session.inputUse) + " " +
           std::to_string(session.inputInventory) + " " + std::to_string(session.inputMenu);
}

// Pushes events onto SDL's queue and polls them; the window calls are counted
// into `window` ("F" fullscreen, "S" screenshot, "R<w>x<h>" resize).
class InputTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // SDL's event queue starts together with the video subsystem, so this must come before any
        // event is pushed.
        SDL_Init(SDL_INIT_VIDEO);
        SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE);
        // Replaces the real window actions with notes in `window`, so a test can check which were
        // asked for and in what order without the window changing.
        windowCalls().toggleFullscreen = [this] { window += "F"; };
        windowCalls().saveScreenshot = [this] { window += "S"; };
        windowCalls().resizeWindow = [this](int w, int h) {
            window += "R" + std::to_string(w) + "x" + std::to_string(h);
        };
    }
    void TearDown() override {
        // Must happen before the fixture goes away: the calls set in SetUp hold a pointer to it,
        // and left in place they would write into a destroyed string.
        resetWindowCalls();
        SDL_Quit();
        SessionTest::TearDown();
    }
    // All events are queued before the one pollInput, so a check sees the state after the last of
    // them and not the steps between. Flags and held keys carry over from one push to the next,
    // which the tests with several pushes rely on.
    void push(const std::vector<SDL_Event>& events) {
        // Works on a copy because SDL_PushEvent takes a pointer to a non-const event; SDL copies
        // the event into its queue.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        pollInput();
    }
    // Binds as the controls file `text` does.
    void useControls(const std::string& text) {
        // A line reported by the parser fails the test, so a mistake in a test's own controls text
        // cannot pass as a key that does nothing.
        session.controls = parseControls(text, "c.ini", [](const std::string& line) { ADD_FAILURE() << line; });
    }

    // Grows in the order of the calls and is not emptied between pushes, so later checks must
    // include the earlier calls.
    std::string window;
};

// Has one expectation for both builds. An event that the handheld and the desktop treat
// differently belongs in ButtonCase or KeyCase, which have a column for each.
struct EventCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::string expected;  // flags after the events
};

// Several tables feed this one test. Their prefixes, such as Keys and Hat, keep rows of the same
// name apart: both of these have a row Up.
class InputTable : public InputTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(InputTable, LeavesTheseFlags) {
    push(GetParam().events);
    EXPECT_EQ(flags(), GetParam().expected);
}

// Escape sets inventory and menu together, but its release ends only the menu, so "0 1 1" becomes
// "0 1 0". Directions replace each other: Right after Up leaves "0001", not "1001". Releasing a
// direction that is not the current one changes nothing, as with Up released while Down is held.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputTable,
    ::testing::Values(
        EventCase{"ReturnDown", {key(SDLK_RETURN, true)}, "0000 1 0 0"},
        EventCase{"ReturnUp", {key(SDLK_RETURN, true), key(SDLK_RETURN, false)}, "0000 0 0 0"},
        EventCase{"EscapeDown", {key(SDLK_ESCAPE, true)}, "0000 0 1 1"},
        EventCase{"EscapeUpKeepsInventory", {key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)}, "0000 0 1 0"},
        EventCase{"RightCtrl", {key(SDLK_RCTRL, true)}, "0000 0 1 0"},
        EventCase{"RightCtrlUp", {key(SDLK_RCTRL, true), key(SDLK_RCTRL, false)}, "0000 0 0 0"},
        EventCase{"Up", {key(SDLK_UP, true)}, "1000 0 0 0"},
        EventCase{"RightReplacesUp", {key(SDLK_UP, true), key(SDLK_RIGHT, true)}, "0001 0 0 0"},
        EventCase{"LeftThenRelease", {key(SDLK_LEFT, true), key(SDLK_LEFT, false)}, "0000 0 0 0"},
        EventCase{"DownReleaseOfOtherKey", {key(SDLK_DOWN, true), key(SDLK_UP, false)}, "0100 0 0 0"},
        EventCase{"OtherKeysIgnored", {key(SDLK_a, true), key(SDLK_F1, true)}, "0000 0 0 0"}),
    [](const auto& info) { return info.param.name; });

// The threshold of 8000 counts as pushed on both sides, and 7999 as centred. The rows for the
// centre push the stick first, so that there is a flag to clear. Centring one axis leaves the
// other's direction alone: axis 1 at 0 keeps the right set by axis 0. The row with -32768 covers
// the end of the range, whose negation does not fit in 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Axes, InputTable,
    ::testing::Values(EventCase{"RightAt8000", {axis(0, 8000)}, "0001 0 0 0"},
                      EventCase{"CentredAt7999", {axis(0, 8000), axis(0, 7999)}, "0000 0 0 0"},
                      EventCase{"LeftAtMinus8000", {axis(0, -8000)}, "0010 0 0 0"},
                      EventCase{"CentredAtMinus7999", {axis(0, -8000), axis(0, -7999)}, "0000 0 0 0"},
                      EventCase{"DownAt8000", {axis(1, 8000)}, "0100 0 0 0"},
                      EventCase{"UpAtMinus32768", {axis(1, -32768)}, "1000 0 0 0"},
                      EventCase{"VerticalCentreKeepsRight", {axis(0, 9000), axis(1, 0)}, "0001 0 0 0"},
                      EventCase{"OtherAxesIgnored", {axis(2, 30000), axis(3, -30000)}, "0000 0 0 0"}),
    [](const auto& info) { return info.param.name; });

// A diagonal leaves one direction, the horizontal one: RIGHTUP after UP gives "0001". The centre
// releases only what the hat itself held, so a Down key pressed before it keeps its flag.
INSTANTIATE_TEST_SUITE_P(
    Hat, InputTable,
    ::testing::Values(EventCase{"Up", {hat(SDL_HAT_UP)}, "1000 0 0 0"},
                      EventCase{"UpRightEndsRight", {hat(SDL_HAT_UP), hat(SDL_HAT_RIGHTUP)}, "0001 0 0 0"},
                      EventCase{"BackToCentre", {hat(SDL_HAT_UP), hat(SDL_HAT_RIGHTUP), hat(SDL_HAT_CENTERED)},
                                "0000 0 0 0"},
                      EventCase{"DownLeftEndsLeft", {hat(SDL_HAT_LEFTDOWN)}, "0010 0 0 0"},
                      EventCase{"ReleaseOnlyClearsWhatWasHeld", {key(SDLK_DOWN, true), hat(SDL_HAT_CENTERED)},
                                "0100 0 0 0"}),
    [](const auto& info) { return info.param.name; });

// Buttons of any joystick but the handheld's own: 0 use, 1 inventory, 2 menu.
INSTANTIATE_TEST_SUITE_P(
    OtherJoysticks, InputTable,
    ::testing::Values(EventCase{"Use", {button(1, 0, true)}, "0000 1 0 0"},
                      EventCase{"Inventory", {button(2, 1, true)}, "0000 0 1 0"},
                      EventCase{"Menu", {button(3, 2, true)}, "0000 0 0 1"},
                      EventCase{"Released", {button(1, 0, true), button(1, 0, false)}, "0000 0 0 0"},
                      EventCase{"OthersIgnored", {button(1, 5, true), button(1, 13, true)}, "0000 0 0 0"}),
    [](const auto& info) { return info.param.name; });

struct ButtonCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::string handheld;  // flags on the handheld build
    std::string desktop;   // flags on the desktop build
};

class JoystickZero : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(JoystickZero, MapsTheHandheldsControlsOrTheGenericButtons) {
    push(GetParam().events);
    // kHandheld is fixed when the program is built, so one run checks one column; a change to the
    // mapping needs the tests run on both builds.
    EXPECT_EQ(flags(), kHandheld ? GetParam().handheld : GetParam().desktop);
}

// On the handheld, buttons 0, 2, 4 and 6 of joystick 0 are up, left, down and right, and the
// diagonals 1, 3 and 15 do nothing. The desktop reads the same numbers by the generic map, which
// is why the row of diagonals still opens the inventory there through button 1. Button 6 also
// means menu on the desktop, as button 2 does. Start sets none of these seven flags; the game
// menu's test below covers it.
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickZero,
    ::testing::Values(ButtonCase{"B0", {button(0, 0, true)}, "1000 0 0 0", "0000 1 0 0"},
                      ButtonCase{"B1", {button(0, 1, true)}, "0000 0 0 0", "0000 0 1 0"},
                      ButtonCase{"B2", {button(0, 2, true)}, "0010 0 0 0", "0000 0 0 1"},
                      ButtonCase{"B4", {button(0, 4, true)}, "0100 0 0 0", "0000 0 0 0"},
                      ButtonCase{"B6", {button(0, 6, true)}, "0001 0 0 0", "0000 0 0 1"},
                      ButtonCase{"B6Released", {button(0, 6, true), button(0, 6, false)}, "0000 0 0 0", "0000 0 0 0"},
                      ButtonCase{"Start", {button(0, 8, true)}, "0000 0 0 0", "0000 0 0 0"},
                      ButtonCase{"A", {button(0, 12, true)}, "0000 0 1 0", "0000 0 0 0"},
                      ButtonCase{"B", {button(0, 13, true)}, "0000 1 0 0", "0000 0 0 0"},
                      ButtonCase{"StickPress", {button(0, 18, true)}, "0000 1 0 0", "0000 0 0 0"},
                      ButtonCase{"StickReleased", {button(0, 18, true), button(0, 18, false)}, "0000 0 0 0",
                                 "0000 0 0 0"},
                      ButtonCase{"DiagonalsIgnored", {button(0, 1, true), button(0, 3, true), button(0, 15, true)},
                                 "0000 0 0 0", "0000 0 1 0"},
                      ButtonCase{"Select", {button(0, 9, true)}, "0000 0 0 1", "0000 0 0 0"}),
    [](const auto& info) { return info.param.name; });

// The game menu's input: F10, a pad's Start (button 7 of another joystick),
// the handheld's Start (its button 8); released with its key or button.
TEST_F(InputTest, GameMenuHasItsOwnKeyAndStartButton) {
    struct Case {
        std::vector<SDL_Event> events;
        int expected;
    };
    const Case cases[] = {
        {{key(SDLK_F10, true)}, 1},
        {{key(SDLK_F10, true), key(SDLK_F10, false)}, 0},
        {{button(1, 7, true)}, 1},
        {{button(1, 7, true), button(1, 7, false)}, 0},
        {{button(0, 8, true)}, kHandheld ? 1 : 0},
        {{key(SDLK_ESCAPE, true)}, 0},
    };
    for (const Case& c : cases) {
        clearInput();
        // The cases share one fixture, and the first leaves F10 pressed. Flags and the record of
        // held keys are both emptied, so that each case starts with nothing held.
        session.heldSources.clear();
        push(c.events);
        EXPECT_EQ(session.inputGameMenu, c.expected) << c.events.size() << " events";
        // True for the last case alone, where the menu flag must be set although the game menu's
        // stays 0.
        if (!c.events.empty() && c.events[0].type == SDL_KEYDOWN && c.events[0].key.keysym.sym == SDLK_ESCAPE) {
            EXPECT_EQ(session.inputMenu, 1) << "Escape still asks for the exit dialog";
        }
    }
}

// The keys the desktop adds to the handheld's: Space use, Tab inventory, F11
// fullscreen, F12 screenshot, Alt+Return fullscreen (and not use).
struct KeyCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::string handheld;  // flags and window calls on the handheld build
    std::string desktop;   // flags and window calls on the desktop build
};

class DesktopKeys : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DesktopKeys, SetTheseFlagsAndCallTheWindow) {
    push(GetParam().events);
    // The window's notes follow a space, so an expected text without any window call must end in a
    // space.
    EXPECT_EQ(flags() + " " + window, kHandheld ? GetParam().handheld : GetParam().desktop);
}

// Use lasts as long as one of its keys is held: with Return and Space down, releasing Return keeps
// it at 1 and releasing Space ends it. The handheld does not bind Space, so there the release of
// Return is already the end. Alt matters when Return is pressed, not when it is released: a Return
// pressed alone still ends use if Alt is down by then, and the release after Alt+Return does not
// end the use that Space holds. On the handheld Alt+Return is an ordinary Return.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopKeys,
    ::testing::Values(
        KeyCase{"SpaceUses", {key(SDLK_SPACE, true)}, "0000 0 0 0 ", "0000 1 0 0 "},
        KeyCase{"TabOpensTheInventory", {key(SDLK_TAB, true)}, "0000 0 0 0 ", "0000 0 1 0 "},
        KeyCase{"F11Fullscreen", {key(SDLK_F11, true), key(SDLK_F11, false)}, "0000 0 0 0 ", "0000 0 0 0 F"},
        KeyCase{"F12Screenshot", {key(SDLK_F12, true)}, "0000 0 0 0 ", "0000 0 0 0 S"},
        KeyCase{"AltReturnIsFullscreenOnly", {key(SDLK_RETURN, true, KMOD_LALT)}, "0000 1 0 0 ", "0000 0 0 0 F"},
        KeyCase{"RightAltReturnToo", {key(SDLK_RETURN, true, KMOD_RALT)}, "0000 1 0 0 ", "0000 0 0 0 F"},
        KeyCase{"CtrlReturnUses", {key(SDLK_RETURN, true, KMOD_LCTRL)}, "0000 1 0 0 ", "0000 1 0 0 "},
        KeyCase{"Resize", {resize(800, 500)}, "0000 0 0 0 ", "0000 0 0 0 R800x500"},
        KeyCase{"ToggleKeepsAHeldKey", {key(SDLK_RIGHT, true), key(SDLK_RETURN, true), key(SDLK_F11, true)},
                "0001 1 0 0 ", "0001 1 0 0 F"},
        KeyCase{"ReleaseOfAltReturnKeepsUseOfSpace",
                {key(SDLK_SPACE, true), key(SDLK_RETURN, true, KMOD_LALT), key(SDLK_RETURN, false, KMOD_LALT)},
                "0000 0 0 0 ", "0000 1 0 0 F"},
        KeyCase{"UseStaysWhileItsOtherKeyIsHeld",
                {key(SDLK_RETURN, true), key(SDLK_SPACE, true), key(SDLK_RETURN, false)}, "0000 0 0 0 ",
                "0000 1 0 0 "},
        KeyCase{"UseEndsWithItsLastKey",
                {key(SDLK_RETURN, true), key(SDLK_SPACE, true), key(SDLK_RETURN, false), key(SDLK_SPACE, false)},
                "0000 0 0 0 ", "0000 0 0 0 "},
        KeyCase{"ReturnReleasedWithAltStillReleasesUse",
                {key(SDLK_RETURN, true), key(SDLK_RETURN, false, KMOD_LALT)}, "0000 0 0 0 ", "0000 0 0 0 "}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputTest, ACustomFileReplacesTheKeysItNames) {
    // Covers the forms a binding may take: a bare name, a quoted name, and a quoted list of two
    // keys. Fullscreen is left out on purpose, for the check of the defaults further down.
    useControls("[keys]\nuse = Space\nup = \"w, Up\"\ninventory = \"i\"\nmenu = q\nscreenshot = p\n"
                "[joystick]\nuse = 5\n");
    push({key(SDLK_RETURN, true), key(SDLK_TAB, true), key(SDLK_ESCAPE, true), key(SDLK_F12, true)});
    EXPECT_EQ(flags() + " " + window, "0000 0 0 0 ") << "keys no longer bound do nothing";
    push({key(SDLK_SPACE, true), key(SDLK_w, true), key(SDLK_p, true)});
    EXPECT_EQ(flags() + " " + window, "1000 1 0 0 " + std::string(kHandheld ? "" : "S"));
    // w is still held from the push before, so Up joins as a second key for the same input and the
    // release of w must not end it.
    push({key(SDLK_UP, true), key(SDLK_w, false)});
    EXPECT_EQ(flags(), "1000 1 0 0") << "Up still holds up";
    push({key(SDLK_q, true), key(SDLK_q, false)});
    EXPECT_EQ(flags(), "1000 1 1 0") << "a menu key also opens the inventory, which stays";
    push({key(SDLK_F11, true)});
    EXPECT_EQ(window, kHandheld ? "" : "SF") << "inputs the file leaves out keep their defaults";
    push({key(SDLK_SPACE, false)});
    // Drops the flags left by the keys above, so that the next check shows the joystick alone.
    clearInput();
    // Button 0 is the default for use and button 5 the one from the file. Use being on does not
    // tell which of them set it; the release of 5 with 0 still down does, because the flag then
    // falls to 0.
    push({button(1, 0, true), button(1, 5, true)});
    EXPECT_EQ(flags(), "0000 1 0 0");
    push({button(1, 5, false)});
    EXPECT_EQ(flags(), "0000 0 0 0");
}

TEST_F(InputTest, AKeyBoundToTwoInputsPressesAndReleasesBoth) {
    useControls("[keys]\nuse = Space\ninventory = Space\n");
    push({key(SDLK_SPACE, true)});
    // The event has to reach every input bound to its key; stopping at the first match would leave
    // the inventory at 0.
    EXPECT_EQ(flags(), "0000 1 1 0");
    push({key(SDLK_SPACE, false)});
    // Both end here, unlike with a menu key, whose release leaves the inventory set.
    EXPECT_EQ(flags(), "0000 0 0 0");
}

TEST_F(InputTest, VolumeButtonsStepTheHardwareVolume) {
    std::vector<int> sent;
    // Takes the place of the mixer and records each value; returning true tells the caller that
    // the change worked.
    platform().mixerControl = [&](unsigned long, int value) {
        sent.push_back(value);
        return true;
    };
    session.hardwareVolume = 80;
    push({button(0, 16, true), button(0, 16, false), button(0, 17, true), button(0, 17, true)});
    // Buttons 16 and 17 have no meaning on the desktop, so the volume must stay at 80 and nothing
    // may be sent.
    if (!kHandheld) {
        EXPECT_EQ(session.hardwareVolume, 80);
        EXPECT_TRUE(sent.empty());
        return;
    }
    EXPECT_EQ(session.hardwareVolume, 70);
    EXPECT_EQ(session.volumeBarFrames, 60);
    // The volume goes from 80 to 90, back to 80 and down to 70. Each value sent is 80 percent of
    // it, so 90 gives 72, 80 gives 64 and 70 gives 56, with the same level in both of the low
    // bytes. The release of button 16 sends nothing, hence three values for four events.
    EXPECT_EQ(sent, (std::vector<int>{72 | (72 << 8), 64 | (64 << 8), 56 | (56 << 8)}));
}

TEST_F(InputTest, ShoulderButtonsShiftTheTvPictureOnlyOnATv) {
    session.displayWidth = 320;
    // Button 10 is pressed once and 11 twice, so the steps could not cancel out: if they counted
    // at this width, the offset would end at 1 and not at 0.
    push({button(0, 10, true), button(0, 11, true), button(0, 11, true)});
    EXPECT_EQ(session.tvOffsetX, 0);
    session.displayWidth = 720;
    session.tvOffsetX = 20;
    push({button(0, 10, true), button(0, 10, false), button(0, 11, true), button(0, 11, true)});
    // Button 10 takes one away and button 11 adds one, and the release does nothing: 20 - 1 + 1 +
    // 1 = 21.
    EXPECT_EQ(session.tvOffsetX, kHandheld ? 21 : 20);
}

TEST_F(InputTest, ClearInputKeepsTheHat) {
    push({hat(SDL_HAT_UP), key(SDLK_RETURN, true), key(SDLK_ESCAPE, true)});
    clearInput();
    EXPECT_EQ(flags(), "0000 0 0 0");
    // The hat is still pushed, and SDL reports it again only when it moves. Its last position must
    // therefore outlive the clearing, so that the next hat event is compared with the right one.
    EXPECT_EQ(session.previousHat, SDL_HAT_UP);
}

TEST_F(InputTest, WaitForKeyTakesAKeyAlreadyQueuedAndDropsOtherEvents) {
    // The release and the axis movement come first and must not end the wait; the press of Return
    // does.
    std::vector<SDL_Event> events = {key(SDLK_a, false), axis(0, 9000), key(SDLK_RETURN, true), key(SDLK_UP, true)};
    for (SDL_Event e : events) SDL_PushEvent(&e);
    waitForKey();
    // Through pollInput the axis would have set right and Return would have set use, so zeros show
    // that the wait handles its events by itself.
    EXPECT_EQ(flags(), "0000 0 0 0") << "the wait changes no flag";
    SDL_Event rest;
    // Exactly three of the four events were taken; a wait that emptied the queue would lose the
    // press of Up.
    ASSERT_EQ(SDL_PollEvent(&rest), 1);
    EXPECT_EQ(rest.type, SDL_KEYDOWN);
    EXPECT_EQ(rest.key.keysym.sym, SDLK_UP) << "events after the key stay queued";
}

TEST_F(InputTest, WaitForKeyRunsTheWindowKeysWithoutEnding) {
    // F11, the resize, Alt+Return and F12 belong to the window and are carried out during the
    // wait; the key a is the first that may end it on the desktop.
    std::vector<SDL_Event> events = {key(SDLK_F11, true), resize(640, 480), key(SDLK_RETURN, true, KMOD_LALT),
                                     key(SDLK_F12, true), key(SDLK_a, true), key(SDLK_b, true)};
    for (SDL_Event e : events) SDL_PushEvent(&e);
    waitForKey();
    SDL_Event rest;
    ASSERT_EQ(SDL_PollEvent(&rest), 1);
    // F11 is not a window key on the handheld, so it ends the wait at once and the resize is the
    // next event in the queue.
    if (kHandheld) {
        EXPECT_EQ(window, "");
        EXPECT_EQ(rest.type, SDL_VIDEORESIZE) << "the first key ends the wait";
        return;
    }
    // One note for each window event in queue order; the second F comes from Alt+Return.
    EXPECT_EQ(window, "FR640x480FS");
    EXPECT_EQ(rest.key.keysym.sym, SDLK_b) << "the wait ended at the first other key";
    EXPECT_EQ(flags(), "0000 0 0 0");
}

TEST_F(InputTest, WaitForKeyEndsOnAJoystickButton) {
    SDL_Event e = button(3, 7, true);
    SDL_PushEvent(&e);
    // Returning is the whole check: the queue holds nothing else, so a wait that ignored joystick
    // buttons would not come back.
    waitForKey();
    SUCCEED();
}

using InputDeathTest = InputTest;

TEST_F(InputDeathTest, ClosingTheWindowEndsThePlayer) {
    // The child process starts the test program afresh instead of continuing from a fork. SetUp
    // has already started SDL's video, which may run threads, and a fork would carry over only the
    // calling one. gtest also runs suites whose names end in DeathTest before the others.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit ends only the child process. Its status must be kLeaveStatus, and returning from
    // pollInput counts as a failure; the empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            pollInput();
        },
        ::testing::ExitedWithCode(kLeaveStatus), "");
    // waitForKey drops events that are not keys, so closing the window needs a check of its own
    // here: a dropped quit would leave the player waiting.
    EXPECT_EXIT(
        {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            waitForKey();
        },
        ::testing::ExitedWithCode(kLeaveStatus), "");
}

}  // namespace
