// Every sound and music file a game names reaches the mixer only after its
// content was judged: a refused file is a missing sound or no music, with a
// debug line naming the file and the reason, on every path the player takes
// (action and default use sounds, object and zone ambients, sounds decoded
// ahead, zone music); music plays from the bytes that were judged.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <functional>
#include <string>

#include "checked_sound.h"
#include "game_music.h"
#include "ini.h"
#include "mixer_fixture.h"
#include "session_state.h"
#include "sound.h"
#include "sounds_ahead.h"
#include "test_files.h"
#include "test_ogg.h"
#include "test_sounds.h"

namespace {

// The demo game's folder, whose sounds and music are Ogg Vorbis.
const std::string kDemoGame = std::string(QUON_GAMES_DIR) + "/mossbrook";

// A scratch game folder, the mixer open as start-up opens it and the debug log on.
class CheckedSoundTest : public GameSoundTest {
protected:
    void TearDown() override {
        if (iniIsOpen()) iniClose();
        dropDecodedAhead();
        GameSoundTest::TearDown();
    }

    // Loads a zone file with the INI text `ini` the way zone loading holds it open.
    void enterZone(const std::string& ini) {
        iniOpen(game.write("zones/zone.ini", ini));
        startZoneMusic();
        iniClose();
    }

    // The debug lines of a refused file followed by the missing file's line.
    std::string refusal(const std::string& relative, const std::string& reason) const {
        return relative + ": error: refused: " + reason + "\n" + relative + ": error: failed to load: it is not played\n";
    }
};

// The smallest file that showed the fault: 1 KiB of WAV whose data chunk declares 0xFFFFFFF0 bytes.
const char* const kHugeDataReason = "its chunk \"data\" declares 4294967280 bytes where 980 follow";

TEST_F(CheckedSoundTest, WavDeclaringHugeDataAsMusicIsNoMusic) {
    game.write("music/huge.wav", wavOfHugeDeclaredData());
    const std::string log = logOf([this] { enterZone("[sound]\nmusic = \"huge.wav\"\n"); });
    EXPECT_EQ(log, refusal("music/huge.wav", kHugeDataReason));
    EXPECT_EQ(session.currentMusic, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(session.currentMusicName, "huge.wav") << "not tried again, as a missing file";
}

TEST_F(CheckedSoundTest, WavDeclaringHugeDataAsASoundIsMissing) {
    game.write("sounds/huge.wav", wavOfHugeDeclaredData());
    std::string log = logOf([] { EXPECT_EQ(loadSound("huge.wav", 2, 3, 1), nullptr); });
    EXPECT_EQ(log, refusal("sounds/huge.wav", kHugeDataReason)) << "an action's or an object's sound";
    log = logOf([this] { enterZone("[sound]\nambient = \"huge.wav\"\n"); });
    EXPECT_EQ(log, refusal("sounds/huge.wav", kHugeDataReason)) << "the zone's ambient sound";
    EXPECT_EQ(session.zoneAmbientSound, nullptr);
    log = logOf([] { EXPECT_EQ(readGameSound("huge.wav"), nullptr); });
    EXPECT_EQ(log, "sounds/huge.wav: error: refused: " + std::string(kHugeDataReason) + "\n")
        << "the default use sound (its caller says it failed to load)";
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(CheckedSoundTest, RefusedSoundIsNotDecodedAhead) {
    game.write("sounds/huge.wav", wavOfHugeDeclaredData());
    game.write("sounds/bell.wav", wavText(0.1));
    const std::string log = logOf([] {
        startDecodingAhead(gameSoundsToDecodeAhead());
        waitUntilDecodedAhead();
    });
    EXPECT_EQ(log, "") << "decoding ahead says nothing: the first play does";
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/huge.wav"), wavOfHugeDeclaredData()), nullptr);
    EXPECT_NE(takeDecodedAhead(game.at("sounds/bell.wav"), wavText(0.1)), nullptr);
}

// Files of formats the player does not play, each refused on every path.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

const RefusedCase kRefused[] = {
    {"empty.wav", "", "it is empty"},
    {"song.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), "it is a MIDI file, neither Ogg Vorbis nor WAV"},
    {"song.mod", std::string(1080, '\0') + "M.K." + std::string(64, '\0'), "it is a MOD file"},
    {"video.avi", std::string("RIFF\x04\0\0\0AVI ", 12), "it is a RIFF file but not a WAVE file"},
    {"opus.ogg", vorbisHeaderOnly().replace(28, 8, "OpusHead"), "its Ogg stream does not start with a Vorbis identification header"},
    {"adpcm.wav", riffWave({{"fmt ", wavFormat(1, 11025, 4, 2)}, {"data", "ab"}}), "its samples are coded as format 2, not as PCM"},
};

TEST_F(CheckedSoundTest, FilesOfOtherFormatsAreMissingSoundsAndNoMusic) {
    for (const RefusedCase& c : kRefused) {
        game.write(std::string("sounds/") + c.name, c.bytes);
        game.write(std::string("music/") + c.name, c.bytes);
        std::string log = logOf([&] { EXPECT_EQ(loadSound(c.name, -1, -1, 0), nullptr) << c.name; });
        EXPECT_NE(log.find(std::string("sounds/") + c.name + ": error: refused: " + c.reason), std::string::npos)
            << log;
        log = logOf([&] { enterZone(std::string("[sound]\nmusic = \"") + c.name + "\"\n"); });
        EXPECT_NE(log.find(std::string("music/") + c.name + ": error: refused: " + c.reason), std::string::npos)
            << log;
        EXPECT_NE(log.find(std::string("music/") + c.name + ": error: failed to load"), std::string::npos) << log;
        EXPECT_EQ(session.currentMusic, nullptr) << c.name;
    }
    EXPECT_TRUE(session.soundCache.empty());
}

TEST_F(CheckedSoundTest, DemoGameSoundsAndMusicStillPlay) {
    const ChunkPtr sound = decodeSoundChunk(readWholeFile(kDemoGame + "/sounds/coin.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_GT(sound->alen, 0u);
    GameMusic music = GameMusic::fromBytes(readWholeFile(kDemoGame + "/music/cottage.ogg"));
    ASSERT_TRUE(music);
    EXPECT_EQ(Mix_GetMusicType(music.get()), MUS_OGG);
    EXPECT_EQ(Mix_PlayMusic(music.get(), -1), 0) << Mix_GetError();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music.reset();
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "freeing the music halts it first";
}

TEST_F(CheckedSoundTest, WavMusicPlaysFromTheBytesItWasJudgedBy) {
    game.write("music/tune.wav", wavText(0.5));
    enterZone("[sound]\nmusic = \"tune.wav\"\n");
    ASSERT_NE(session.currentMusic, nullptr);
    EXPECT_EQ(Mix_GetMusicType(session.currentMusic.get()), MUS_WAV);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Its file changed or gone: the music goes on from the bytes it keeps.
    game.write("music/tune.wav", wavOfHugeDeclaredData());
    std::filesystem::remove(game.at("music/tune.wav"));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    GameMusic moved = std::move(session.currentMusic);
    EXPECT_EQ(session.currentMusic, nullptr);
    EXPECT_NE(moved, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "moving the owner keeps the music";
}

TEST_F(CheckedSoundTest, MusicThatPassesTheCheckButDoesNotOpenIsNoMusic) {
    EXPECT_FALSE(GameMusic::fromBytes(vorbisHeaderOnly()));
    EXPECT_FALSE(GameMusic::fromBytes(wavOfHugeDeclaredData()));
    EXPECT_EQ(decodeSoundChunk(vorbisHeaderOnly()), nullptr);
    EXPECT_EQ(decodeSoundChunk(wavOfHugeDeclaredData()), nullptr);
}

// Sounds whose decoded size passes the cap at the player's mixer (22050 Hz
// stereo), and the reason given: the smallest WAV (2.7 MB of 4000 Hz mono), and
// an 8 KB Ogg Vorbis file whose last page claims 2^40 samples.
struct PastTheCapCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

const PastTheCapCase kPastTheCap[] = {
    {"long.wav", wavPastTheCap(),
     "it would take 64.1 MiB decoded for the mixer (22050 Hz, 2 channels), more than the 64 MiB a sound effect or "
     "ambient sound may take"},
    {"endless.ogg", withOggGranule(readWholeFile(kDemoGame + "/sounds/chest.ogg"), -1, std::int64_t{1} << 40),
     "it would take 4194304.0 MiB decoded for the mixer (22050 Hz, 2 channels), more than the 64 MiB a sound effect "
     "or ambient sound may take"},
};

TEST_F(CheckedSoundTest, SoundPastTheDecodedCapIsMissingOnEveryPath) {
    for (const PastTheCapCase& c : kPastTheCap) {
        const std::string relative = std::string("sounds/") + c.name;
        game.write(relative, c.bytes);
        std::string log = logOf([&] { EXPECT_EQ(loadSound(c.name, 2, 3, 1), nullptr); });
        EXPECT_EQ(log, refusal(relative, c.reason)) << "an action's or an object's sound";
        log = logOf([&] { enterZone(std::string("[sound]\nambient = \"") + c.name + "\"\n"); });
        EXPECT_EQ(log, refusal(relative, c.reason)) << "the zone's ambient sound";
        EXPECT_EQ(session.zoneAmbientSound, nullptr);
        log = logOf([&] { EXPECT_EQ(readGameSound(c.name), nullptr); });
        EXPECT_EQ(log, relative + ": error: refused: " + c.reason + "\n") << "the default use sound";
        EXPECT_EQ(decodeSoundChunk(c.bytes), nullptr);
    }
    EXPECT_TRUE(session.soundCache.empty());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(CheckedSoundTest, SoundPastTheDecodedCapIsNotDecodedAhead) {
    for (const PastTheCapCase& c : kPastTheCap) game.write(std::string("sounds/") + c.name, c.bytes);
    const std::string log = logOf([] {
        startDecodingAhead(gameSoundsToDecodeAhead());
        waitUntilDecodedAhead();
    });
    EXPECT_EQ(log, "");
    for (const PastTheCapCase& c : kPastTheCap) {
        EXPECT_EQ(takeDecodedAhead(game.at(std::string("sounds/") + c.name), c.bytes), nullptr) << c.name;
    }
}

TEST_F(CheckedSoundTest, SoundOneFrameShortOfTheCapIsTaken) {
    game.write("sounds/long.wav", wavAtTheCap());
    const std::string log = logOf([] { EXPECT_NE(loadSound("long.wav", -1, -1, 0), nullptr); });
    EXPECT_EQ(log, "loaded " + game.path() + "/sounds/long.wav\n");
}

// Music is streamed, never decoded whole: a file past the sounds' cap plays as music.
TEST_F(CheckedSoundTest, MusicIsNotBoundedByTheDecodedCap) {
    game.write("music/long.wav", wavPastTheCap());
    const std::string log = logOf([this] { enterZone("[sound]\nmusic = \"long.wav\"\n"); });
    EXPECT_EQ(log, "");
    ASSERT_NE(session.currentMusic, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

}  // namespace
