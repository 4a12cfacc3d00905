// The checker judges a game's sounds and music as the player does: only Ogg
// Vorbis and PCM WAV files whose header matches their size, then decoded; any
// other file is an error naming it, its reference and the reason.
#include <gtest/gtest.h>

#include <string>

#include "checked_game.h"
#include "media_check.h"
#include "test_files.h"
#include "test_ogg.h"

namespace {

// The demo game's folder, whose sounds and music are Ogg Vorbis.
const std::string kDemoGame = std::string(QUON_GAMES_DIR) + "/mossbrook";

const char* const kHugeDataReason = "its chunk \"data\" declares 4294967280 bytes where 980 follow";

TEST(MediaCheck, WavDeclaringHugeDataIsAnErrorWhereverItIsNamed) {
    CheckedGame game;
    game.write("music/tune.wav", wavOfHugeDeclaredData());
    game.write("sounds/tock.wav", wavOfHugeDeclaredData());
    game.write("sounds/wind.wav", wavOfHugeDeclaredData());
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(status, kCheckErrors);
    const std::string sound = std::string("is not a sound the player can play: ") + kHugeDataReason;
    for (const std::string& line : {
             "zones/room.ini:9: error: music \"music/tune.wav\" is not music the player can play: " +
                 std::string(kHugeDataReason),
             "zones/room.ini:10: error: ambient \"sounds/wind.wav\" " + sound,
             "actions.xml:6: error: sound \"sounds/tock.wav\" " + sound,
             "game.ini:9: error: default_use_sound \"sounds/tock.wav\" " + sound,
             "objects.xml:6: error: ambient sound \"sounds/wind.wav\" " + sound,
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
}

// Music files of formats the player does not play, and the reason the check gives.
struct MusicCase {
    const char* what;
    std::string bytes;
    const char* reason;
};

class RefusedMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(RefusedMusic, IsAnErrorWithItsReason) {
    CheckedGame game;
    game.write("music/tune.wav", GetParam().bytes);
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(status, kCheckErrors);
    const std::string line = std::string("zones/room.ini:9: error: music \"music/tune.wav\" is not music the player "
                                         "can play: ") + GetParam().reason;
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RefusedMusic,
    ::testing::Values(
        MusicCase{"Empty", "", "it is empty"},
        MusicCase{"Midi", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), "it is a MIDI file"},
        MusicCase{"Mp3", "ID3\x04\0\0\0\0\0\0", "it is an MP3 file"},
        MusicCase{"Flac", std::string("fLaC\0\0\0\x22", 8), "it is a FLAC file"},
        MusicCase{"NotWave", std::string("RIFF\x04\0\0\0AVI ", 12), "it is a RIFF file but not a WAVE file"},
        MusicCase{"NoFormat", riffWave({{"data", "ab"}}), "its data chunk comes before any fmt chunk"},
        MusicCase{"FormatCut", riffWave({{"fmt ", std::string("\x01\0\x01\0", 4)}, {"data", "ab"}}),
                  "its fmt chunk is 4 bytes, shorter than 16"},
        MusicCase{"VorbisHeaderAlone", vorbisHeaderOnly(), "the mixer cannot open it"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MediaCheck, DemoGameOggAndTestWavFilesAreClean) {
    CheckedGame game;
    game.write("music/tune.wav", readWholeFile(kDemoGame + "/music/village.ogg"));
    game.write("sounds/tock.wav", readWholeFile(kDemoGame + "/sounds/tock.ogg"));
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(status, kCheckClean) << report;
}

TEST(MediaCheck, ContentIsJudgedEvenWithoutDecoding) {
    ScratchDir dir;
    const std::string huge = dir.write("huge.wav", wavOfHugeDeclaredData());
    const std::string header = dir.write("header.ogg", vorbisHeaderOnly());
    EXPECT_EQ(soundProblem(huge, false), kHugeDataReason);
    EXPECT_EQ(musicProblem(huge, false), kHugeDataReason);
    EXPECT_EQ(soundProblem(header, false), "") << "taken by its content; only decoding finds it broken";
    EXPECT_EQ(musicProblem(dir.at("missing.ogg"), false), "it cannot be read (missing)");
}

// Sounds decoded whole past the cap at the checker's mixer (22050 Hz stereo,
// as the player's): an error wherever a sound or ambient names them; the same
// file as music, which is streamed, is clean.
TEST(MediaCheck, SoundPastTheDecodedCapIsAnErrorButNotAsMusic) {
    CheckedGame game;
    game.write("music/tune.wav", wavPastTheCap());
    game.write("sounds/tock.wav", wavPastTheCap());
    game.write("sounds/wind.wav",
               withOggGranule(readWholeFile(kDemoGame + "/sounds/chest.ogg"), -1, std::int64_t{1} << 40));
    int status = -1;
    const std::string report = game.check(status);
    EXPECT_EQ(status, kCheckErrors);
    const std::string longWav = "is not a sound the player can play: it would take 64.1 MiB decoded for the mixer "
                                "(22050 Hz, 2 channels), more than the 64 MiB a sound effect or ambient sound may take";
    const std::string endlessOgg = "is not a sound the player can play: it would take 4194304.0 MiB decoded for the "
                                   "mixer (22050 Hz, 2 channels), more than the 64 MiB a sound effect or ambient sound "
                                   "may take";
    for (const std::string& line : {
             "zones/room.ini:10: error: ambient \"sounds/wind.wav\" " + endlessOgg,
             "actions.xml:6: error: sound \"sounds/tock.wav\" " + longWav,
             "game.ini:9: error: default_use_sound \"sounds/tock.wav\" " + longWav,
             "objects.xml:6: error: ambient sound \"sounds/wind.wav\" " + endlessOgg,
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
    EXPECT_EQ(report.find("music/tune.wav"), std::string::npos) << report;
}

// Without a mixer the size is judged for the worst output format; with the
// checker's mixer, for its own.
TEST(MediaCheck, DecodedSizeIsJudgedForTheMixerThatIsOpen) {
    ScratchDir dir;
    const std::string sound = dir.write("long.wav", wavOfSilence(1, 22050, 8, 2000000));
    EXPECT_EQ(soundProblem(sound, false), "it would take 68.7 MiB decoded for the mixer (192000 Hz, 2 channels), more "
                                          "than the 64 MiB a sound effect or ambient sound may take");
    EXPECT_EQ(musicProblem(sound, false), "");
    const CheckMixer mixer;
    ASSERT_TRUE(mixer.ready());
    EXPECT_EQ(soundProblem(sound, true), "");
}

}  // namespace
