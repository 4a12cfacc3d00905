// A whole sitting on a small game, recorded and replayed in process: keys
// pushed onto SDL's queue (dummy video) by a script that follows the frame
// timer, steps, text boxes, a random action list, a delayed action, a
// cutscene with a timed pause and a teleport, then the exit dialog. The
// replay, at normal speed and fast, must end with the same frames, the same
// save.ini and the same saved maps; real time is faked, so nothing sleeps.
// Each sitting runs in a child process: the player ends through exit().
#include <gtest/gtest.h>

#include "build_config.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folders.h"
#include "frame_crc.h"
#include "leave_status.h"
#include "main_loop.h"
#include "options.h"
#include "png_decode.h"
#include "png_writer.h"
#include "posix_only.h"
#include "sdl_handles.h"
#include "sitting.h"
#include "sitting_file.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// A key press or release.
SDL_Event key(SDLKey sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

// Events pushed once the frame timer has been waited for `afterFrames` more times.
struct Step {
    int afterFrames;
    SDL_Event event;
};

// The sitting's script: Continue on the title, the sign used three times (a
// text box each, a random list, a delayed action), a step down onto the
// trigger (cutscene with a fade and a pause, teleport into the hut), and
// leaving through the exit dialog.
const std::vector<Step> kScript = {
    {36, key(SDLK_RETURN, true)},  {1, key(SDLK_RETURN, false)},   // Continue
    {5, key(SDLK_RETURN, true)},   {1, key(SDLK_RETURN, false)},   // the sign
    {20, key(SDLK_RETURN, true)},  {1, key(SDLK_RETURN, false)},   // again
    {20, key(SDLK_RETURN, true)},  {1, key(SDLK_RETURN, false)},   // and again
    {5, key(SDLK_DOWN, true)},     {30, key(SDLK_DOWN, false)},    // onto the trigger
    {150, key(SDLK_ESCAPE, true)}, {1, key(SDLK_ESCAPE, false)},   // the exit dialog
    {3, key(SDLK_DOWN, true)},     {1, key(SDLK_DOWN, false)},     // "Yes"
    {3, key(SDLK_RETURN, true)},
};

// The fake real time of the child process and what the sitting asked of it.
struct FakeTime {
    Uint32 now = 5000;
    int frames = 0;
    long long slept = 0;
    bool scripted = false;
    std::size_t nextStep = 0;
    int framesSinceStep = 0;
    std::string report;  // where the counts are written at exit
};

FakeTime fake;

// Pushes the script's events whose turn has come (in the recorded sitting only).
void followScript() {
    if (!fake.scripted) return;
    fake.framesSinceStep += 1;
    while (fake.nextStep < kScript.size() && fake.framesSinceStep >= kScript[fake.nextStep].afterFrames) {
        SDL_Event event = kScript[fake.nextStep++].event;
        SDL_PushEvent(&event);
        fake.framesSinceStep = 0;
    }
}

// Writes the counts of frames and slept milliseconds for the test to read.
void writeReport() {
    if (fake.report.empty()) return;
    std::ofstream(fake.report) << fake.frames << " " << fake.slept << "\n";
}

// Real time that costs nothing: every wait for a key is answered by Return
// after 1250 ms; a recorded sitting follows the script.
void useFakeTime(const std::string& report, bool scripted) {
    fake = FakeTime{};
    fake.report = report;
    fake.scripted = scripted;
    std::atexit(writeReport);
    sittingTime().now = [] { return fake.now; };
    sittingTime().frame = [] {
        fake.frames += 1;
        fake.now += 33;
        followScript();
    };
    sittingTime().sleep = [](Uint32 ms) {
        fake.slept += ms;
        fake.now += ms;
    };
    sittingTime().waitEvent = [](SDL_Event* event) {
        for (const bool down : {true, false}) {
            SDL_Event answer = key(SDLK_RETURN, down);
            SDL_PushEvent(&answer);
        }
        fake.now += 1250;
        return SDL_WaitEvent(event);
    };
}

// Plays the game of the player's folder `folder` with `args` as the player does
// from its own folder; never returns.
[[noreturn]] void play(const std::string& folder, const std::vector<std::string>& args, const std::string& report) {
    std::vector<const char*> argv = {"quon-player"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    copyArguments(static_cast<int>(argv.size()), argv.data());
    currentFolders() = portableFolders();
    prepareSitting();
    if (chdir(folder.c_str()) != 0) std::exit(99);
    useFakeTime(report, sittingMode() == SittingMode::Record);
    playFromProgramDirectory();
}

// A PNG of `w` x `h` pixels, one colour per 16-pixel column band from `colours`.
std::string picture(int w, int h, const std::vector<Uint32>& colours) {
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    for (size_t i = 0; i < colours.size(); ++i) {
        SDL_Rect band{static_cast<Sint16>(i * 16), 0, 16, static_cast<Uint16>(h)};
        SDL_FillRect(surface.get(), &band, colours[i]);
    }
    std::string bytes;
    encodePng(surface.get(), bytes);
    return bytes;
}

// The saved game the sitting starts from: the hero in the field before the sign.
constexpr const char* kStartSave =
    "[general]\nzone=\"field\"\nherox=1\nheroy=2\nhero_dir=0\nhero_id=3\n[inventory]\nitem0=5\n";

// The player's folder with the font and the game "walkabout" with its saved game.
class SittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.write("fonts/dejavusans.ttf", readWholeFile(QUON_TEST_FONT));
        game("game.ini", "[general]\ngame_name=\"Walkabout\"\ngame_author=\"Tests\"\ninitial_zone=\"field\"\n");
        game("objects.xml",
             "<objects>\n"
             "<object id=\"1\"><name>Grass</name><walkable/><image x=\"0\" y=\"0\">tiles.png</image></object>\n"
             "<object id=\"2\"><name>Wall</name><image x=\"1\" y=\"0\">tiles.png</image></object>\n"
             "<object id=\"3\"><name>Hero</name><image>hero.png</image></object>\n"
             "<object id=\"4\"><name>Sign</name><image x=\"2\" y=\"0\">tiles.png</image><use action=\"4\"/></object>\n"
             "<object id=\"5\"><name>Red flower</name><image x=\"3\" y=\"0\">tiles.png</image></object>\n"
             "<object id=\"6\"><name>Blue flower</name><image x=\"4\" y=\"0\">tiles.png</image></object>\n"
             "<object id=\"7\"><name>Gold flower</name><image x=\"5\" y=\"0\">tiles.png</image></object>\n"
             "</objects>\n");
        game("actions.xml",
             "<actions>\n"
             "<action id=\"3\"><cutscene image=\"intro.png\" transition=\"fade\" duration=\"0.5\"/>"
             "<teleport zone=\"hut\" x=\"2\" y=\"2\" dir=\"1\"/></action>\n"
             "<action id=\"4\"><usetext><p>Welcome to the field.</p></usetext><doaction id=\"10;11;12\"/>"
             "<doaction id=\"5\" delay=\"1500\"/></action>\n"
             "<action id=\"5\"><change from=\"hut.0,0\" to=\"5\"/></action>\n"
             "<action id=\"10\"><change from=\"field.5,0\" to=\"5\"/></action>\n"
             "<action id=\"11\"><change from=\"field.6,0\" to=\"6\"/></action>\n"
             "<action id=\"12\"><change from=\"field.7,0\" to=\"7\"/></action>\n"
             "</actions>\n");
        game("zones/field.ini", "[general]\nwidth=8\nheight=5\nhero_x=1\nhero_y=2\nhero_dir=0\nhero_id=3\n");
        game("zones/field.map",
             "1,1,1,1,1,1,1,1,\n1,1,1,1,1,1,1,1,\n1,1,4,1,1,1,1,1,\n1,1,1,1,1,1,1,1,\n2,2,2,2,2,2,2,2,\n1,3,3\n");
        game("zones/hut.ini", "[general]\nwidth=5\nheight=5\nhero_x=2\nhero_y=2\nhero_id=3\n");
        game("zones/hut.map", "2,2,2,2,2,\n2,1,1,1,2,\n2,1,1,1,2,\n2,1,1,1,2,\n2,2,2,2,2,\n");
        game("images/tiles.png", picture(96, 16, {0x30a030, 0x606060, 0xc08040, 0xe02020, 0x2040e0, 0xe0c020}));
        game("images/hero.png", picture(64, 64, {0xffffff, 0xffe0c0, 0xc0e0ff, 0x202020}));
        game("cutscenes/intro.png", picture(320, 240, std::vector<Uint32>(20, 0x8040c0)));
        game("save/save.ini", kStartSave);
    }

    // Writes file `relative` of the game.
    void game(const std::string& relative, const std::string& content) { player.write("walkabout/" + relative, content); }

    // The saved files of the game as they are now, by name.
    std::vector<SavedFile> saveFolder() const {
        std::vector<SavedFile> files;
        for (const auto& entry : fs::directory_iterator(player.at("walkabout/save"))) {
            // The save folder's lock file is no saved file.
            if (entry.path().filename().string()[0] == '.') continue;
            // Nor is the slot's information: its time played and date belong to the session.
            if (entry.path().filename().string() == "slot.ini") continue;
            files.push_back({entry.path().filename().string(), readWholeFile(entry.path().string())});
        }
        std::sort(files.begin(), files.end(), [](const SavedFile& a, const SavedFile& b) { return a.name < b.name; });
        return files;
    }

    // Records the sitting into `recording` and reads it back.
    Recording record() {
        EXPECT_EXIT(play(player.path(), {"-game", "walkabout", "-record", recording}, ""), ::testing::ExitedWithCode(kLeaveStatus),
                    "");
        RecordingResult read = readRecordingFile(recording);
        EXPECT_TRUE(read.recording) << read.error;
        return read.recording.value_or(Recording{});
    }

    // The frames and slept milliseconds a replay reported.
    std::pair<int, long long> pacing() const {
        int frames = -1;
        long long slept = -1;
        std::ifstream(report) >> frames >> slept;
        return {frames, slept};
    }

    ScratchDir player;
    ScratchDir out;
    std::string recording = out.at("sitting.txt");
    std::string report = out.at("pacing.txt");
};

// The content of saved file `name`, or "" when there is none.
std::string savedFile(const std::vector<SavedFile>& files, const std::string& name) {
    for (const SavedFile& file : files) {
        if (file.name == name) return file.content;
    }
    return std::string();
}

TEST_F(SittingTest, ARecordedSittingReplaysTheSameAtNormalSpeedAndFast) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    const Recording recorded = record();

    // What the sitting did, as the recording tells it.
    EXPECT_EQ(recorded.game, "walkabout");
    EXPECT_EQ(recorded.arguments, (std::vector<std::string>{"-game", "walkabout"}));
    ASSERT_EQ(recorded.startFiles.size(), 1u);
    EXPECT_EQ(recorded.startFiles[0].content, kStartSave);
    ASSERT_TRUE(recorded.end);
    EXPECT_EQ(recorded.end->kind, EndKind::Exit);
    EXPECT_GE(recorded.screens.size(), 5u);
    int waits = 0;
    long long waited = 0;
    for (const RecordedItem& item : recorded.items) {
        if (item.kind != ItemKind::Wait) continue;
        waits += 1;
        waited += item.ms;
    }
    EXPECT_EQ(waits, 4) << "the logo and three text boxes";
    EXPECT_EQ(waited, 4 * 1250);
    // The end files are the save folder the sitting left.
    const std::vector<SavedFile> saved = saveFolder();
    ASSERT_EQ(recorded.endFiles.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(recorded.endFiles[i].name, saved[i].name);
        EXPECT_EQ(recorded.endFiles[i].content, saved[i].content);
    }
    EXPECT_NE(savedFile(saved, "save.ini").find("zone=\"hut\""), std::string::npos) << savedFile(saved, "save.ini");
    const std::string field = savedFile(saved, "field.map");
    EXPECT_NE(field.substr(0, 16), "1,1,1,1,1,1,1,1,") << "a random flower grew: " << field;
    EXPECT_EQ(savedFile(saved, "hut.map").substr(0, 2), "5,") << "the delayed action changed the hut";

    // Replayed at normal speed: every check matches, and the waits were waited.
    fs::remove_all(player.at("walkabout/save"));
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-screenshots", out.at("frames")}, report),
                ::testing::ExitedWithCode(0), "");
    const auto [frames, slept] = pacing();
    EXPECT_GT(frames, 150);
    EXPECT_GE(slept, waited + 500) << "the waits for keys and the cutscene's pause";
    EXPECT_FALSE(fs::exists(player.at("walkabout/save"))) << "a replay writes into a scratch folder only";
    for (const RecordedScreen& screen : recorded.screens) {
        char name[32];
        std::snprintf(name, sizeof name, "frames/frame-%06d.png", screen.frame);
        EXPECT_TRUE(fs::is_regular_file(out.at(name))) << name;
    }

    // Fast: the same, waiting for nothing.
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, report), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(pacing(), (std::pair<int, long long>{0, 0}));
}

TEST_F(SittingTest, AReplayThatEndsDifferentlySaysWhatDiffered) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    Recording recorded = record();
    ASSERT_GE(recorded.screens.size(), 2u);
    recorded.screens[1].state ^= 1;
    for (SavedFile& file : recorded.endFiles) {
        if (file.name == "save.ini") file.content += "[extra]\nkey=1\n";
    }
    std::ofstream(recording, std::ios::trunc) << recordingText(recorded);
    const std::string frame = std::to_string(recorded.screens[1].frame);
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, ""), ::testing::ExitedWithCode(1),
                "replay: frame " + frame + " looks different from the recording in the game's state.*"
                "replay: save/save.ini differs from the recording.*-\\[extra\\]");
}

TEST_F(SittingTest, EachCheckedFrameHoldsTheGameStateAndThePicture) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    const Recording recorded = record();
    EXPECT_EQ(recorded.version, 2);
    ASSERT_GE(recorded.screens.size(), 3u);
    // SDL's dummy driver offers a palette; the player draws in true colour
    // (16 bits on the handheld, 32 on the desktop), so the picture is kept.
    const std::string depth = kHandheld ? "565 320x240 " : "888 320x240 ";
    for (const RecordedScreen& screen : recorded.screens) {
        EXPECT_EQ(screen.picture.rfind(depth, 0), 0u) << screen.frame << ": " << screen.picture;
        EXPECT_GT(screen.picture.size(), depth.size() + 1) << screen.frame;
    }
    // The hero walks and the zone changes: the states of the checked frames differ.
    EXPECT_NE(recorded.screens.front().state, recorded.screens.back().state);
    EXPECT_NE(recorded.screens.front().state, 0u);
}

TEST_F(SittingTest, AReplayOfAGameChangedSinceNamesTheFirstFrameThatDiffers) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    const Recording recorded = record();
    ASSERT_GE(recorded.screens.size(), 3u);
    // A flower in the hut: the first checked frame (in the field) looks as it
    // did, a later one (in the hut) does not, and the replay plays on to its end.
    game("zones/hut.map", "2,2,2,2,2,\n2,7,1,1,2,\n2,1,1,1,2,\n2,1,1,1,2,\n2,2,2,2,2,\n");
    std::string later;
    for (std::size_t i = 1; i < recorded.screens.size(); ++i) {
        later += (later.empty() ? "" : "|") + std::to_string(recorded.screens[i].frame);
    }
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, ""), ::testing::ExitedWithCode(1),
                "replay: frame (" + later + ") looks different from the recording.*"
                "replay: save/hut.map differs from the recording");
}

TEST_F(SittingTest, ARecordingCutShortReplaysAsFarAsItGoes) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    Recording recorded = record();
    ASSERT_GE(recorded.screens.size(), 3u);
    // Killed after its third CRC: nothing later survives.
    const int cut = recorded.screens[2].frame;
    recorded.end.reset();
    recorded.endFiles.clear();
    recorded.screens.resize(3);
    while (!recorded.items.empty() && recorded.items.back().stamp.frame > cut) recorded.items.pop_back();
    std::ofstream(recording, std::ios::trunc) << recordingText(recorded);
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, ""), ::testing::ExitedWithCode(0), "");
}

TEST_F(SittingTest, ARecordingOfAnotherGameOrOneThatCannotBeReadEndsWithStatusTwo) {
    std::ofstream(recording) << "quon-player recording 1\ngame elsewhere\narguments -game elsewhere\nseed 1\nclock 0\n";
    EXPECT_EXIT(play(player.path(), {"-replay", recording}, ""), ::testing::ExitedWithCode(2),
                "the recording is of the game \"elsewhere\", which is not beside the player");
    std::ofstream(recording, std::ios::trunc) << "quon-player recording 3\n";
    EXPECT_EXIT(play(player.path(), {"-replay", recording}, ""), ::testing::ExitedWithCode(2),
                "sitting.txt:1: error: recording version 3 is newer than this player's 2");
    EXPECT_EXIT(play(player.path(), {"-replay", out.at("none.txt")}, ""), ::testing::ExitedWithCode(2),
                "none.txt:1: error: cannot read the recording");
}

// The CRC-32 of the picture in the PNG file `path`, as a version-1 recording keeps it.
Uint32 pictureCrc(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    DecodedPicture decoded = decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(decoded.surface) << path << ": " << decoded.problem;
    return surfaceCrc(decoded.surface.get());
}

TEST_F(SittingTest, AVersion1RecordingReplaysWithItsCrcChecks) {
    SKIP_ON_WINDOWS("fork: the death test's child writes into its parent's scratch folder");
    // A version-1 recording of the sitting: the same events, each checked
    // frame's CRC taken from the picture a replay saves of it.
    Recording recorded = record();
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast", "-screenshots", out.at("frames")}, ""),
                ::testing::ExitedWithCode(0), "");
    recorded.version = 1;
    for (RecordedScreen& screen : recorded.screens) {
        char name[32];
        std::snprintf(name, sizeof name, "frames/frame-%06d.png", screen.frame);
        screen.crc = pictureCrc(out.at(name));
        screen.state = 0;
        screen.picture.clear();
    }
    std::ofstream(recording, std::ios::trunc) << recordingText(recorded);
    ASSERT_EQ(readWholeFile(recording).substr(0, 24), "quon-player recording 1\n");
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, ""), ::testing::ExitedWithCode(0), "");

    // One CRC changed: that frame is said to look different, as version 1 says it.
    ASSERT_GE(recorded.screens.size(), 2u);
    recorded.screens[1].crc ^= 1;
    std::ofstream(recording, std::ios::trunc) << recordingText(recorded);
    EXPECT_EXIT(play(player.path(), {"-replay", recording, "-fast"}, ""), ::testing::ExitedWithCode(1),
                "replay: frame " + std::to_string(recorded.screens[1].frame) +
                    " looks different from the recording \\(screen [0-9a-f]{8}, recorded [0-9a-f]{8}\\)");
}

// Starts a sitting recorded into `path`; ends with 3 when it plays on unrecorded, 4 when recorded.
[[noreturn]] void startRecordingInto(const std::string& path) {
    const char* args[] = {"quon-player", "-game", "walkabout", "-record", path.c_str()};
    copyArguments(5, args);
    prepareSitting();
    std::exit(sittingMode() == SittingMode::Live ? 3 : 4);
}

TEST_F(SittingTest, ARecordingThatCannotBeWrittenLeavesTheSittingUnrecorded) {
    EXPECT_EXIT(startRecordingInto(out.at("no/such/folder/r.txt")), ::testing::ExitedWithCode(3),
                "cannot record to .*r.txt: No such file or directory: playing on unrecorded");
}

TEST_F(SittingTest, ARecordingReplacesOnlyAFormerRecordingNeverAUsersFileOrALink) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    const std::string notes = out.write("notes.txt", "my own notes\n");
    EXPECT_EXIT(startRecordingInto(notes), ::testing::ExitedWithCode(3),
                "cannot record to .*notes.txt: it is a file of another kind, which is not replaced");
    std::filesystem::create_symlink(notes, out.at("link.txt"));
    EXPECT_EXIT(startRecordingInto(out.at("link.txt")), ::testing::ExitedWithCode(3),
                "cannot record to .*link.txt: it is a link, which is never followed");
    EXPECT_EQ(readWholeFile(notes), "my own notes\n");
    const std::string former = out.write("former.txt", std::string(kRecordingMark) + "1\ngame walkabout\n");
    EXPECT_EXIT(startRecordingInto(former), ::testing::ExitedWithCode(4), "");
}

}  // namespace
