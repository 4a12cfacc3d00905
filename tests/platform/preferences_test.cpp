// The preferences file: its text read back as the same choices, each kind of
// damage told in one line with the defaults kept, and where it is written.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL.h>

#include "config_home.h"
#include "controls_file.h"
#include "posix_only.h"
#include "preferences.h"
#include "test_files.h"

namespace {

TEST(PreferencesText, ReadsBackAsTheSameChoices) {
    Preferences changed;
    changed.musicVolume = 40;
    // Zero is the lowest volume the parser accepts, so this shows that a silent setting survives
    // as a value and does not come back as the default of 100.
    changed.soundVolume = 0;
    changed.windowScale = 3;
    changed.fullscreen = true;
    changed.largeText = true;
    changed.speech = true;
    for (const Preferences& choices : {Preferences{}, changed}) {
        // Any reported line fails the test, so text that parses correctly but still draws a
        // complaint does not pass.
        const auto read = parsePreferences(preferencesText(choices), "p.ini", [](const std::string& line) {
            ADD_FAILURE() << line;
        });
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == choices) << preferencesText(choices);
    }
}

TEST(PreferencesText, IsTheDocumentedLayout) {
    Preferences choices;
    choices.musicVolume = 80;
    choices.windowScale = 2;
    // The whole text is compared, which fixes the order of groups and keys, the spacing and the
    // final newline. The effects line comes from soundVolume, left unset here, so defaults are
    // written out too.
    EXPECT_EQ(preferencesText(choices),
              "[sound]\nmusic = 80\neffects = 100\n[window]\nscale = 2\nfullscreen = no\n[text]\nlarge = no\n"
              "speech = no\n");
}

TEST(PreferencesText, AMissingEntryKeepsItsDefault) {
    // Only music is given: it becomes 30, while the absent effects key and the absent [window]
    // group leave their fields as a new Preferences has them.
    const auto read = parsePreferences("[sound]\nmusic = 30\n", "p.ini", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->musicVolume, 30);
    EXPECT_EQ(read->soundVolume, 100);
    EXPECT_FALSE(read->fullscreen);
}

TEST(PreferencesText, DamageIsOneLineAndNoChoices) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"[sound]\nmusic = 101\n", "[sound] music = \"101\" is not a number from 0 to 100"},
        {"[sound]\nmusic = loud\n", "[sound] music = \"loud\" is not a number from 0 to 100"},
        {"[sound]\neffects = -5\n", "[sound] effects = \"-5\" is not a number from 0 to 100"},
        {"[window]\nscale = 9\n", "[window] scale = \"9\" is not a number from 0 to 8"},
        {"[window]\nfullscreen = maybe\n", "[window] fullscreen = \"maybe\" is not yes or no"},
        {"[text]\nbig = yes\n", "[text] big is not a preference"},
        {"music = 3\n", "\"music\" stands before any [group]"},
        {"[sound]\nmusic = 5\nthis is not a line\n", "line 3 is not a [group] or a \"key = value\" line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        const auto read = parsePreferences(c.text, "p.ini", [&lines](const std::string& line) { lines.push_back(line); });
        // One fault rejects the whole text: in the last case even the valid "music = 5" before it
        // is not handed back.
        EXPECT_FALSE(read) << c.text;
        ASSERT_EQ(lines.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(lines[0].rfind("p.ini: damaged (", 0), 0u) << lines[0];
        if (c.problem) {
            EXPECT_EQ(lines[0], std::string("p.ini: damaged (") + c.problem + "): the default settings are used");
        }
    }
}

class PreferencesFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own ConfigHome.
    ConfigHome home;
};

TEST_F(PreferencesFileTest, WrittenInTheConfigFolderAndReadBack) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME, the configuration folder of POSIX desktops");
    // This has to run before the save below, while there is still no file to load.
    EXPECT_TRUE(loadPreferences() == Preferences{}) << "no file";
    Preferences choices;
    choices.soundVolume = 70;
    choices.speech = true;
    ASSERT_TRUE(savePreferences(choices));
    EXPECT_EQ(readWholeFile(home.file("preferences.ini")), preferencesText(choices));
    EXPECT_TRUE(loadPreferences() == choices);
    EXPECT_FALSE(std::filesystem::exists(home.scratch.at("quon-player/settings.ini"))) << "settings.ini is the user's";
}

TEST_F(PreferencesFileTest, ADamagedFileGivesOneLineAndTheDefaults) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME, the configuration folder of POSIX desktops");
    // The returned path is kept because the report on stderr is expected to begin with it.
    const std::string path = home.scratch.write("quon-player/preferences.ini", "[sound]\nmusic = 400\n");
    ::testing::internal::CaptureStderr();
    const Preferences read = loadPreferences();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read == Preferences{});
    EXPECT_EQ(errors, path + ": damaged ([sound] music = \"400\" is not a number from 0 to 100): the default settings "
                             "are used\n");
    // A folder now takes the file's place, so loading fails for a reason other than damaged text.
    // The file must go first, as a folder cannot be created under a name already in use.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(loadPreferences() == Preferences{});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(path + ": the preferences file is "), std::string::npos);
}

TEST_F(PreferencesFileTest, TheControlsAreWrittenAsControlsIniReadsThem) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME, the configuration folder of POSIX desktops");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // SDL names the keys once its video runs
    Controls controls = defaultControls();
    // The assignment replaces the whole list of keys for Up, leaving w as its single key and the
    // other controls at their defaults.
    controls.keys[static_cast<std::size_t>(Control::Up)] = {SDLK_w};
    ASSERT_TRUE(saveControls(controls));
    const std::string text = readWholeFile(home.file("controls.ini"));
    EXPECT_EQ(text, controlsText(controls));
    EXPECT_NE(text.find("up = \"w\"\n"), std::string::npos) << text;
    // Parsing the names back into keys needs SDL's key names too, so it is done before SDL_Quit.
    EXPECT_EQ(parseControls(text, "c.ini", nullptr).keys, controls.keys);
    SDL_Quit();
}

}  // namespace
