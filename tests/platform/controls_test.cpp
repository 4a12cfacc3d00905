// The controls file read from memory: key names (SDL's, case and blanks ignored),
// lists, inputs it leaves out, mistakes reported with their line and skipped,
// joystick buttons, bad input of any size; then where the file is looked for.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "build_config.h"
#include "controls.h"
#include "controls_file.h"
#include "file_system.h"
#include "key_names.h"
#include "posix_only.h"
#include "test_files.h"

namespace {

// Starts SDL's video part, which knows the key names.
class ControlsTest : public ::testing::Test {
protected:
    // SDL_GetKeyName answers from a table that the video part fills in, so a name looked up before
    // this call would not be found.
    void SetUp() override { SDL_Init(SDL_INIT_VIDEO); }
    void TearDown() override { SDL_Quit(); }

    // Parses `text` as "c.ini", keeping the reports.
    Controls parse(const std::string& text) {
        // A test may parse several times; clearing first means `reports` holds the lines of the
        // latest call only, which the checks after a second parse rely on.
        reports.clear();
        return parseControls(text, "c.ini", [this](const std::string& line) { reports.push_back(line); });
    }

    // Filled through the callback that parse() hands over, in the order the mistakes are found.
    // Read it after parse(), since the next call empties it.
    std::vector<std::string> reports;
};

using KeyList = std::vector<std::pair<Control, std::vector<SDLKey>>>;
using ButtonList = std::vector<std::pair<Control, std::vector<int>>>;

// A row states only what differs from the defaults. An input missing from `keys` or `buttons` is
// therefore expected to keep its default list, not to be empty.
struct ControlsCase {
    std::string name;
    std::string text;
    KeyList keys;                      // inputs whose keys differ from the defaults
    ButtonList buttons;                // inputs whose buttons differ from the defaults
    // Compared whole and in order, so an extra, missing or reordered line fails the row.
    std::vector<std::string> reports;  // the standard-error lines
};

// Combines the fixture with WithParamInterface rather than TestWithParam, which would bring in a
// second ::testing::Test base beside the one ControlsTest already has.
class ControlsTable : public ControlsTest, public ::testing::WithParamInterface<ControlsCase> {};

// Builds the full expected bindings from the defaults plus the row's differences and compares them
// all, so a row also catches a change to an input it does not list. With "menu = q", for example,
// Menu must be {SDLK_q} and Use must still hold its default keys.
TEST_P(ControlsTable, BindsAndReports) {
    Controls expected = defaultControls();
    // The row's list replaces the default one instead of extending it: binding an input drops its
    // default keys. The enum value is the index into the array.
    for (const auto& [control, keys] : GetParam().keys) expected.keys[static_cast<std::size_t>(control)] = keys;
    for (const auto& [control, buttons] : GetParam().buttons) {
        expected.buttons[static_cast<std::size_t>(control)] = buttons;
    }
    // Must run before `reports` is compared, because this call fills it.
    const Controls read = parse(GetParam().text);
    EXPECT_EQ(read.keys, expected.keys);
    EXPECT_EQ(read.buttons, expected.buttons);
    EXPECT_EQ(reports, GetParam().reports);
}

// Blanks are ignored inside a name as well as around it, so "  RightCtrl\t" finds the key SDL
// calls "right ctrl". "[5]" in quotes is the keypad's 5, not a group. Inside quotes # and ; are
// key names, while a # after the closing quote starts a comment. Each row's name becomes part of
// its test's name, so it must be unique within the suite and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Names, ControlsTable,
    ::testing::Values(
        ControlsCase{"SdlNames",
                     "[keys]\nup = w\ndown = s\nleft = \"left ctrl\"\nright = \"page up\"\nuse = return\n"
                     "inventory = \"right ctrl\"\nmenu = f1\nfullscreen = \"[5]\"\nscreenshot = \"print screen\"\n",
                     {{Control::Up, {SDLK_w}},
                      {Control::Down, {SDLK_s}},
                      {Control::Left, {SDLK_LCTRL}},
                      {Control::Right, {SDLK_PAGEUP}},
                      {Control::Use, {SDLK_RETURN}},
                      {Control::Inventory, {SDLK_RCTRL}},
                      {Control::Menu, {SDLK_F1}},
                      {Control::Fullscreen, {SDLK_KP5}},
                      {Control::Screenshot, {SDLK_PRINT}}},
                     {},
                     {}},
        ControlsCase{"CaseAndBlanksIgnored",
                     "[keys]\nuse = \"Right Ctrl\"\ninventory = RIGHT CTRL\nmenu = \"  RightCtrl\t\"\nup = \"W\"\n",
                     {{Control::Use, {SDLK_RCTRL}},
                      {Control::Inventory, {SDLK_RCTRL}},
                      {Control::Menu, {SDLK_RCTRL}},
                      {Control::Up, {SDLK_w}}},
                     {},
                     {}},
        ControlsCase{"CommentMarksQuoted",
                     "[keys]\nuse = \"#\"\nmenu = \";\"   # the semicolon\ninventory = \"/\"\n",
                     {{Control::Use, {SDLK_HASH}}, {Control::Menu, {SDLK_SEMICOLON}}, {Control::Inventory, {SDLK_SLASH}}},
                     {},
                     {}},
        ControlsCase{"GroupAndInputCaseIgnored", "[Keys]\nUSE = x\n", {{Control::Use, {SDLK_x}}}, {}, {}}),
    [](const auto& info) { return info.param.name; });

// The order written is the order kept. "a, A,, a ," splits into a, A, an empty item, a and another
// empty item; the empty ones vanish without a report and the repeats collapse to a single SDLK_a.
// Repeats are dropped within one input only: Space may serve both use and inventory.
INSTANTIATE_TEST_SUITE_P(
    Lists, ControlsTable,
    ::testing::Values(
        ControlsCase{"SeveralKeysInOrder", "[keys]\nuse = \"Return, Space, e\"\n",
                     {{Control::Use, {SDLK_RETURN, SDLK_SPACE, SDLK_e}}}, {}, {}},
        ControlsCase{"UnquotedListLosesOnlyBlanks", "[keys]\nuse = Return, Left Alt\n",
                     {{Control::Use, {SDLK_RETURN, SDLK_LALT}}}, {}, {}},
        ControlsCase{"RepeatsAndEmptyItemsDropped", "[keys]\nuse = \"a, A,, a ,\"\n", {{Control::Use, {SDLK_a}}}, {},
                     {}},
        ControlsCase{"MissingInputsKeepDefaults", "[keys]\nmenu = q\n", {{Control::Menu, {SDLK_q}}}, {}, {}},
        ControlsCase{"EmptyFile", "", {}, {}, {}},
        ControlsCase{"EveryInput",
                     "# ~/.config/quon-player/controls.ini\n[keys]\nup = \"Up, w\"\ndown = \"Down, s\"\n"
                     "left = \"Left, a\"\nright = \"Right, d\"\nuse = \"Return, Space, e\"\n"
                     "inventory = \"Right Ctrl, Tab, i\"\nmenu = \"Escape\"\nfullscreen = \"F11\"\n"
                     "screenshot = \"F12\"\nreload = \"F5, r\"\n\n"
                     "[joystick]\nuse = 0\ninventory = 1\nmenu = \"2, 9\"\n",
                     {{Control::Up, {SDLK_UP, SDLK_w}},
                      {Control::Down, {SDLK_DOWN, SDLK_s}},
                      {Control::Left, {SDLK_LEFT, SDLK_a}},
                      {Control::Right, {SDLK_RIGHT, SDLK_d}},
                      {Control::Use, {SDLK_RETURN, SDLK_SPACE, SDLK_e}},
                      {Control::Inventory, {SDLK_RCTRL, SDLK_TAB, SDLK_i}},
                      {Control::Menu, {SDLK_ESCAPE}},
                      {Control::Fullscreen, {SDLK_F11}},
                      {Control::Screenshot, {SDLK_F12}},
                      {Control::Reload, {SDLK_F5, SDLK_r}}},
                     {{Control::Use, {0}}, {Control::Inventory, {1}}, {Control::Menu, {2, 9}}},
                     {}},
        ControlsCase{"SameKeyForTwoInputs", "[keys]\nuse = Space\ninventory = Space\n",
                     {{Control::Use, {SDLK_SPACE}}, {Control::Inventory, {SDLK_SPACE}}}, {}, {}}),
    [](const auto& info) { return info.param.name; });

// A bad number costs only itself: "256, -1, 2x, 7" gives three reports and leaves {7}. When
// nothing valid is left, as with 1000, a further report follows and the default buttons stay. Up
// is an input in [keys] but unknown here, because only use, inventory and menu take buttons.
INSTANTIATE_TEST_SUITE_P(
    Joystick, ControlsTable,
    ::testing::Values(
        ControlsCase{"Buttons", "[joystick]\nuse = 3\ninventory = \"4, 5\"\nmenu = 0\n", {},
                     {{Control::Use, {3}}, {Control::Inventory, {4, 5}}, {Control::Menu, {0}}}, {}},
        ControlsCase{"BadNumbers", "[joystick]\nuse = \"256, -1, 2x, 7\"\nmenu = 1000\n", {},
                     {{Control::Use, {7}}},
                     {"c.ini:2: \"256\" is not a joystick button (0 to 255) for use: ignored",
                      "c.ini:2: \"-1\" is not a joystick button (0 to 255) for use: ignored",
                      "c.ini:2: \"2x\" is not a joystick button (0 to 255) for use: ignored",
                      "c.ini:3: \"1000\" is not a joystick button (0 to 255) for menu: ignored",
                      "c.ini:3: menu has no valid button: it keeps its default buttons"}},
        ControlsCase{"OnlyThreeInputsHaveButtons", "[joystick]\nup = 1\n", {}, {},
                     {"c.ini:2: unknown input \"up\" in [joystick]: ignored"}}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ControlsTable,
    ::testing::Values(
        ControlsCase{"UnknownKeyRestKept", "# mine\n[keys]\nuse = \"Nonsense, Space\"\nmenu = q\n",
                     {{Control::Use, {SDLK_SPACE}}, {Control::Menu, {SDLK_q}}}, {},
                     {"c.ini:3: unknown key \"Nonsense\" for use: ignored"}},
        ControlsCase{"NoValidKeyKeepsDefaults", "[keys]\nuse = Nonsense\nmenu =\nup = q\n",
                     {{Control::Up, {SDLK_q}}}, {},
                     {"c.ini:2: unknown key \"Nonsense\" for use: ignored",
                      "c.ini:2: use has no valid key: it keeps its default keys",
                      "c.ini:3: menu has no valid key: it keeps its default keys"}},
        ControlsCase{"CommaKeyHasNoName", "[keys]\nuse = \",\"\n", {}, {},
                     {"c.ini:2: use has no valid key: it keeps its default keys"}},
        ControlsCase{"UnknownInput", "[keys]\njump = Space\nuse = e\n", {{Control::Use, {SDLK_e}}}, {},
                     {"c.ini:2: unknown input \"jump\" in [keys]: ignored"}},
        ControlsCase{"UnknownGroup", "[mouse]\nuse = 1\n\n[keys]\nuse = e\n", {{Control::Use, {SDLK_e}}}, {},
                     {"c.ini:1: unknown group [mouse] (only [keys] and [joystick]): its lines are ignored"}},
        ControlsCase{"BeforeAnyGroup", "use = e\n[keys]\nmenu = q\n", {{Control::Menu, {SDLK_q}}}, {},
                     {"c.ini:1: \"use\" stands before [keys] or [joystick]: ignored"}},
        ControlsCase{"NotAnEntry", "[keys]\nuse Return\n[keys\nmenu = q\n", {{Control::Menu, {SDLK_q}}}, {},
                     {"c.ini:2: not a [group] or an \"input = keys\" line: ignored",
                      "c.ini:3: not a [group] or an \"input = keys\" line: ignored"}},
        ControlsCase{"BoundTwiceFirstKept", "[keys]\nuse = a\n\nUse = b\n", {{Control::Use, {SDLK_a}}}, {},
                     {"c.ini:4: use is bound twice: the first binding is kept"}},
        ControlsCase{"ControlBytesShownAsQuestionMarks", std::string("[keys]\nuse = \"a\x01\x7f\"\n"), {}, {},
                     {"c.ini:2: unknown key \"a??\" for use: ignored",
                      "c.ini:2: use has no valid key: it keeps its default keys"}}),
    [](const auto& info) { return info.param.name; });

// Checks what every parse must leave: each input with a key (the window's and
// the reload key on the desktop only), no key twice in one input, buttons
// within 0 to 255.
void expectUsable(const Controls& controls) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        const bool window =
            control == Control::Fullscreen || control == Control::Screenshot || control == Control::Reload;
        // On the handheld these three inputs may have no key, since there is no window to act on;
        // the other inputs need one on either platform.
        if (!window || !kHandheld) {
            EXPECT_FALSE(controls.keys[i].empty()) << controlName(control);
        }
        // An input without buttons passes, as most inputs have none; only the numbers present are
        // checked.
        for (const int button : controls.buttons[i]) EXPECT_TRUE(button >= 0 && button <= 255);
    }
}

TEST_F(ControlsTest, BinaryInputKeepsUsableBindingsAndFewReports) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 50; ++round) {
        // Starting inside a group lets the noise reach the entry handling; without a header its
        // lines would be dropped as standing before any group. Odd rounds try keys, even rounds
        // buttons.
        std::string text = round % 2 ? "[keys]\n" : "[joystick]\n";
        // The cast keeps eight bits of each random number, so zero bytes, line feeds and quotes
        // can turn up too.
        for (int i = 0; i < 4000; ++i) text.push_back(static_cast<char>(random()));
        expectUsable(parse(text));
        // The one extra line is the closing notice that further mistakes are not shown.
        EXPECT_LE(reports.size(), static_cast<std::size_t>(kMaxControlsReports + 1));
    }
}

TEST_F(ControlsTest, AMegabyteLineCostsOnlyItsBadName) {
    const std::string junk(1000000, 'x');
    // The valid Space before the junk must survive, and so must the next line.
    Controls read = parse("[keys]\nuse = \"Space, " + junk + "\"\nmenu = q\n");
    EXPECT_EQ(read.keysOf(Control::Use), std::vector<SDLKey>{SDLK_SPACE});
    EXPECT_EQ(read.keysOf(Control::Menu), std::vector<SDLKey>{SDLK_q});
    ASSERT_EQ(reports.size(), 1u);
    // A long name is cut to its first 40 characters and "...", so a million bytes of junk do not
    // end up in the report.
    EXPECT_EQ(reports[0], "c.ini:2: unknown key \"" + std::string(40, 'x') + "...\" for use: ignored");

    // Each round adds 10 characters, so this makes nearly 100,000 pairs of names that must shrink
    // to two keys. The trailing comma leaves an empty item, which is not reported.
    std::string many = "[keys]\nuse = ";
    while (many.size() < 1000000) many += "a, Space, ";
    read = parse(many);
    EXPECT_EQ(read.keysOf(Control::Use), (std::vector<SDLKey>{SDLK_a, SDLK_SPACE})) << "each key is kept once";
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsTest, ReportsStopAfterTheLimit) {
    std::string text = "[keys]\n";
    // Each line is one mistake, so the test needs kMaxControlsReports to stay below 100; otherwise
    // the closing notice would not appear.
    for (int i = 0; i < 100; ++i) text += "jump" + std::to_string(i) + " = a\n";
    parse(text);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kMaxControlsReports + 1));
    EXPECT_EQ(reports.back(), "c.ini: more mistakes are not shown");
}

TEST_F(ControlsTest, WrittenBindingsReadBackTheSame) {
    // After the C++ escapes the value reads "\", \\, #, ;, /, Right Ctrl": within quotes the file
    // itself uses a backslash before a quote or a backslash. These are the names controlsText()
    // must quote or escape to be read back.
    const Controls read = parse("[keys]\nuse = \"\\\", \\\\, #, ;, /, Right Ctrl\"\nmenu = \"[+], =\"\n"
                                "[joystick]\nuse = \"9, 1\"\n");
    EXPECT_EQ(read.keysOf(Control::Use),
              (std::vector<SDLKey>{SDLK_QUOTEDBL, SDLK_BACKSLASH, SDLK_HASH, SDLK_SEMICOLON, SDLK_SLASH, SDLK_RCTRL}));
    EXPECT_TRUE(reports.empty());
    // This parse clears `reports`, so the first reading's reports are checked before it and the
    // written text's after it.
    const Controls again = parse(controlsText(read));
    EXPECT_TRUE(reports.empty()) << controlsText(read);
    EXPECT_EQ(again.keys, read.keys);
    EXPECT_EQ(again.buttons, read.buttons);
}

TEST_F(ControlsTest, EveryKeySdlNamesIsFoundByItsName) {
    int named = 0;
    for (int key = SDLK_FIRST; key < SDLK_LAST; ++key) {
        const std::string name = keyName(static_cast<SDLKey>(key));
        // SDL gives this name to codes that have no key name, so there is nothing to look up.
        if (name == "unknown key") continue;
        ++named;
        // This also requires names to be unique: if two keys shared one, the lookup could return
        // only one of them.
        EXPECT_EQ(keyFromName(name), static_cast<SDLKey>(key)) << name;
    }
    // Guards against an empty pass: if the names were not loaded, the loop would skip each code
    // and check nothing.
    EXPECT_GT(named, 200);
}

// `xdg` and `home` are passed straight to controlsFileCandidates, so these cases leave the process
// environment alone; nullptr stands for an unset variable.
struct CandidateCase {
    std::string name;
    const char* xdg;
    const char* home;
    std::vector<std::string> paths;
};

class ControlsCandidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(ControlsCandidates, AreLookedForInThisOrder) {
    EXPECT_EQ(controlsFileCandidates(GetParam().xdg, GetParam().home), GetParam().paths);
}

// An XDG folder that is unset, empty or relative falls back to .config under the home folder.
// Without a home either, only controls.ini in the current folder is left, which otherwise comes
// last.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlsCandidates,
    ::testing::Values(
        CandidateCase{"XdgSet", "/x/cfg", "/home/u", {"/x/cfg/quon-player/controls.ini", "controls.ini"}},
        CandidateCase{"XdgUnset", nullptr, "/home/u", {"/home/u/.config/quon-player/controls.ini", "controls.ini"}},
        CandidateCase{"XdgEmpty", "", "/home/u", {"/home/u/.config/quon-player/controls.ini", "controls.ini"}},
        CandidateCase{"XdgRelative", "cfg", "/home/u", {"/home/u/.config/quon-player/controls.ini", "controls.ini"}},
        CandidateCase{"NoHome", nullptr, nullptr, {"controls.ini"}},
        CandidateCase{"EmptyHome", nullptr, "", {"controls.ini"}}),
    [](const auto& info) { return info.param.name; });

// Runs loadControls in a scratch player folder with XDG_CONFIG_HOME set to a scratch folder.
class LoadControlsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        oldDir_ = std::filesystem::current_path();
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        // Copied at once, because the text getenv returns may change when the variable is set
        // below.
        if (xdg) oldXdg_ = xdg;
        // Kept apart from oldXdg_, which is empty both for an unset variable and for one set to
        // nothing.
        hadXdg_ = xdg != nullptr;
        // The folder must exist before it can become the current one.
        std::filesystem::create_directories(scratch.at("player"));
        std::filesystem::current_path(scratch.at("player"));
        setEnvironment("XDG_CONFIG_HOME", scratch.at("config").c_str());
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the process has left the scratch folder by the
        // time `scratch` goes.
        std::filesystem::current_path(oldDir_);
        if (hadXdg_) {
            setEnvironment("XDG_CONFIG_HOME", oldXdg_.c_str());
        } else {
            setEnvironment("XDG_CONFIG_HOME", nullptr);
        }
        ControlsTest::TearDown();
    }

    // Loads the controls; the standard-error text lands in `errors`.
    Controls load() {
        ::testing::internal::CaptureStderr();
        Controls controls = loadControls();
        // Replaced by each load, so check `errors` in a statement after the load() it belongs to.
        errors = ::testing::internal::GetCapturedStderr();
        return controls;
    }

    ScratchDir scratch;
    std::string errors;

private:
    std::filesystem::path oldDir_;
    std::string oldXdg_;
    bool hadXdg_ = false;
};

// Adds one file at a time, so each step shows which place wins. The files are not merged: once the
// config folder has one, the player's folder no longer counts.
TEST_F(LoadControlsTest, TheConfigFolderComesFirstThenThePlayersFolder) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME, the configuration folder of POSIX desktops");
    EXPECT_EQ(load().keys, defaultControls().keys) << "no file anywhere";
    EXPECT_EQ(errors, "");
    scratch.write("player/controls.ini", "[keys]\nuse = b\n");
    EXPECT_EQ(load().keysOf(Control::Use), std::vector<SDLKey>{SDLK_b}) << "the player's folder";
    const std::string mine = scratch.write("config/quon-player/controls.ini", "[keys]\nuse = c\njump = d\n");
    EXPECT_EQ(load().keysOf(Control::Use), std::vector<SDLKey>{SDLK_c}) << "the config folder wins";
    // The report carries the full path of the file read, as write() returned it.
    EXPECT_EQ(errors, mine + ":3: unknown input \"jump\" in [keys]: ignored\n");
}

TEST_F(LoadControlsTest, AFileThatCannotBeReadGivesTheDefaults) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME, the configuration folder of POSIX desktops");
    // A valid file in the second place, to show that an unreadable first file leads to the
    // defaults and not to this one.
    scratch.write("player/controls.ini", "[keys]\nuse = b\n");
    // The 15 bytes before the # signs push the file just over the limit.
    const std::string mine = scratch.write("config/quon-player/controls.ini",
                                           "[keys]\nuse = c\n" + std::string(kMaxControlsFileBytes, '#'));
    EXPECT_EQ(load().keys, defaultControls().keys);
    EXPECT_EQ(errors, mine + ": the controls file is too large: the default keys are used\n");
    // The file has to go first, since create_directory cannot replace it with a folder of the same
    // name.
    std::filesystem::remove(mine);
    std::filesystem::create_directory(mine);
    EXPECT_EQ(load().keys, defaultControls().keys);
    EXPECT_EQ(errors, mine + ": the controls file is not a regular file: the default keys are used\n");
}

}  // namespace
