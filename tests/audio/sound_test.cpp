// Sounds and music on the dummy audio driver: the cache and its positions,
// the zone music and ambient sound, looping object sounds on the mixer's eight
// channels, one-shot sounds, and where an object sound is heard from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ini.h"
#include "mixer_fixture.h"
#include "player_volume.h"
#include "test_sounds.h"
#include "sound.h"
#include "sounds_ahead.h"
#include "test_files.h"

namespace {

// Sums the left and right loudness of what the mixer sends to the device.
struct StereoMeter {
    // Atomic because the audio thread adds to them while the test's thread reads and resets them.
    std::atomic<long long> left{0}, right{0};
    // Raised last in add(), after both sums, so a reader that sees the count go up also sees that
    // buffer's loudness.
    std::atomic<int> buffers{0};

    // Adds one mixed buffer of signed 16-bit stereo samples (runs on the audio thread).
    static void add(void* meter, Uint8* stream, int length) {
        // SDL_mixer hands back the pointer given to Mix_SetPostMix, which is why this function is
        // static and must be registered with a StereoMeter.
        auto* self = static_cast<StereoMeter*>(meter);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        long long left = 0, right = 0;
        // `length` is in bytes and a sample takes two, so 4096 bytes are 2048 samples or 1024 left
        // and right pairs. Testing i + 1 keeps the loop from reading half a pair.
        for (int i = 0; i + 1 < length / 2; i += 2) {
            left += std::abs(samples[i]);
            right += std::abs(samples[i + 1]);
        }
        self->left += left;
        self->right += right;
        ++self->buffers;
    }
};

// A scratch game folder and the mixer opened as start-up opens it.
class SoundTest : public GameSoundTest {
protected:
    void TearDown() override {
        // The order counts: all channels are halted before the held sounds are released, and the
        // base fixture is torn down last, once nothing here needs the mixer.
        if (iniIsOpen()) iniClose();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        actionSounds.clear();  // released while the mixer is still open
        GameSoundTest::TearDown();
    }

    // Writes "sounds/<name>".
    void writeSound(const std::string& name, double seconds = 0.2) { game.write("sounds/" + name, wavText(seconds)); }
    // Writes "music/<name>".
    void writeMusic(const std::string& name) { game.write("music/" + name, wavText(0.5)); }

    // Loads a zone file with the INI text `ini` the way zone loading holds it open.
    void enterZone(const std::string& ini) {
        // startZoneMusic() reads its settings from the INI file that is open, so the file is
        // closed only afterwards. Every call rewrites the same zone.ini. The previous zone's
        // sounds are not freed here; tests that need that call freeZoneSounds() first.
        iniOpen(game.write("zones/zone.ini", ini));
        startZoneMusic();
        iniClose();
    }

    // Registers a zone object's sound at (x, y) with `volume`, as zone loading does.
    SoundEntry& zoneSound(const std::string& name, int x, int y, int volume) {
        // The last argument, 1, marks the entry as the zone's, so freeZoneSounds() will drop it;
        // action sounds pass 0 and the position (-1, -1).
        SoundEntry* entry = loadSound(name, x, y, 1);
        if (!entry) {
            ADD_FAILURE() << name << " did not load";
            // Static so that the returned reference stays valid after the return; the test is
            // already marked as failed and can run on to its end.
            static SoundEntry none;
            return none;
        }
        entry->volume = volume;
        return *entry;
    }

    // Lets the mixer play a few buffers and returns what they held.
    void measure(StereoMeter& meter) {
        // Starts from zero so that buffers mixed before the latest change of position do not
        // count.
        meter.left = 0;
        meter.right = 0;
        meter.buffers = 0;
        // Waits in steps of 10 ms for four buffers, giving up after about 5 seconds so that a
        // stalled driver fails the test instead of hanging it.
        for (int waited = 0; meter.buffers < 4 && waited < 5000; waited += 10) SDL_Delay(10);
        ASSERT_GE(meter.buffers.load(), 4) << "the audio driver mixed nothing";
    }

    // Each copy shares ownership, so the sound lives on after freeZoneSounds() has removed its
    // cache entry.
    std::vector<SharedSound> actionSounds;  // copies held the way actions hold them
};

// ---- where an object sound is placed ----

struct PlacementCase {
    const char* what;
    // Positive dx puts the hero to the right of the sound and positive dy below it, so the sound
    // itself lies the opposite way.
    int dx, dy;  // hero minus sound, in cells
    // In the terms of Mix_SetPosition: degrees clockwise from straight ahead, and a distance from
    // 0 (near) to 255 (far).
    int angle, distance;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, AngleAndDistance) {
    const PlacementCase& c = GetParam();
    const SoundPlacement p = ambientPlacement(c.dx, c.dy);
    EXPECT_EQ(p.angle, c.angle);
    EXPECT_EQ(p.distance, c.distance);
}

// Distance is 15 per cell in a straight line, rounded down and capped at 255: 16 columns give 240,
// 17 give 255 and 20 would give 300. For (1, 1) it is 15 * 1.414 = 21.2, so 21. Angles may exceed
// 360 because the mixer takes them modulo 360: 455 is 95, to the right, while 275 is to the left.
// For (-3, 1), 431 is 71: right and slightly ahead.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(PlacementCase{"heroRightOfSoundHearsItLeft", 3, 0, 275, 45},
                      PlacementCase{"heroLeftOfSoundHearsItRight", -3, 0, 455, 45},
                      PlacementCase{"heroBelowSoundHearsItAhead", 0, 2, 360, 30},
                      PlacementCase{"heroAboveSoundHearsItBehind", 0, -2, 179, 30},
                      PlacementCase{"heroOnTheSoundsCell", 0, 0, 275, 0},
                      PlacementCase{"oneColumnLeft", -1, 0, 455, 15},
                      PlacementCase{"sixteenColumnsIsNotYetFarthest", 16, 0, 275, 240},
                      PlacementCase{"seventeenColumnsIsFarthest", 17, 0, 275, 255},
                      PlacementCase{"twentyColumnsIsCapped", 20, 0, 275, 255},
                      PlacementCase{"diagonalBelowRight", 1, 1, 315, 21},
                      PlacementCase{"diagonalAboveLeft", -1, -1, 134, 21},
                      PlacementCase{"diagonalJustUnderTheCap", 12, 12, 315, 254},
                      PlacementCase{"mostlyLeftSlightlyBelow", -3, 1, 431, 47},
                      PlacementCase{"hugeOffsetsStayInRange", INT_MAX, INT_MIN, 224, 255}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.what); });

TEST_F(SoundTest, PositioningFarApartCellsDoesNotOverflow) {
    writeSound("far.wav");
    // With the hero at INT_MIN the difference is 2 to the 32 minus 1 in size, more than a 32-bit
    // int holds, so it has to be computed in a wider type or limited first.
    SoundEntry& far = zoneSound("far.wav", INT_MAX, INT_MAX, 50);
    session.heroX = INT_MIN;
    session.heroY = INT_MIN;
    startAmbientObjects();
    ASSERT_GE(far.channel, 0);
    // Positions the channel a second time, since moving the hero takes this path and not the one
    // that starts the loops.
    updateAmbientPositions();
    EXPECT_EQ(Mix_Playing(far.channel), 1);
}

// ---- the cache ----

TEST_F(SoundTest, SoundOnSeveralCellsIsOneEntryAtTheCentreOfTheirBox) {
    writeSound("wind.wav");
    const std::string log = logOf([] {
        SoundEntry* a = loadSound("wind.wav", 2, 3, 1);
        SoundEntry* b = loadSound("wind.wav", 6, 3, 1);
        SoundEntry* c = loadSound("wind.wav", 4, 9, 1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, c);
    });
    ASSERT_EQ(session.soundCache.size(), 1u);
    const SoundEntry& e = session.soundCache.front();
    // The box runs from (2, 3) to (6, 9), so its centre is (4, 6). The average of the three cells
    // would give y = 5, which tells the two rules apart.
    EXPECT_EQ(e.x, 4);
    EXPECT_EQ(e.y, 6);
    EXPECT_EQ(e.minX, 2);
    EXPECT_EQ(e.maxX, 6);
    EXPECT_EQ(e.minY, 3);
    EXPECT_EQ(e.maxY, 9);
    EXPECT_EQ(log, "loaded " + game.path() + "/sounds/wind.wav\n") << "the file is loaded once";
}

TEST_F(SoundTest, BoxCentreRoundsDown) {
    writeSound("drip.wav");
    loadSound("drip.wav", 1, 1, 1);
    SoundEntry* e = loadSound("drip.wav", 4, 2, 1);
    // The columns 1 and 4 give 2.5 and the rows 1 and 2 give 1.5; both halves are dropped.
    EXPECT_EQ(e->x, 2);
    EXPECT_EQ(e->y, 1);
}

TEST_F(SoundTest, EntriesAreNewestFirstAndNamesAreCaseSensitive) {
    for (const char* name : {"a.wav", "b.wav", "B.wav"}) writeSound(name);
    loadSound("a.wav", -1, -1, 0);
    loadSound("b.wav", -1, -1, 0);
    loadSound("B.wav", -1, -1, 0);
    // A repeated request finds the existing entry and leaves it where it is, so "a.wav" stays last
    // instead of moving to the front.
    loadSound("a.wav", -1, -1, 0);
    std::vector<std::string> names;
    for (const SoundEntry& e : session.soundCache) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"B.wav", "b.wav", "a.wav"}));
}

TEST_F(SoundTest, ActionSoundHasNoPositionAndStaysForTheRun) {
    writeSound("click.wav");
    SoundEntry* e = loadSound("click.wav", -1, -1, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, -1);
    EXPECT_EQ(e->y, -1);
    EXPECT_NE(e->sound, nullptr);
    // Only entries marked as the zone's go; this one was registered with 0 and survives.
    freeZoneSounds();
    ASSERT_EQ(session.soundCache.size(), 1u);
    EXPECT_EQ(session.soundCache.front().name, "click.wav");
}

TEST_F(SoundTest, UnloadableFilesAddNothing) {
    game.write("sounds/text.wav", "this is not a sound");
    for (const char* name : {"missing.wav", "text.wav", ""}) {
        const std::string log = logOf([&] { EXPECT_EQ(loadSound(name, 1, 1, 1), nullptr) << name; });
        // A file whose content is no sound also says why.
        const std::string why = std::string(name) == "text.wav"
                                    ? "sounds/text.wav: error: refused: it is a file, neither Ogg Vorbis nor WAV\n"
                                    : "";
        // The reason, when there is one, is logged before the general line that the sound is not
        // played.
        EXPECT_EQ(log, why + "sounds/" + name + ": error: failed to load: it is not played\n");
    }
    EXPECT_TRUE(session.soundCache.empty());
}

TEST_F(SoundTest, FreeZoneSoundsDropsOnlyTheZonesEntries) {
    for (const char* name : {"fire.wav", "bell.wav", "river.wav"}) writeSound(name);
    // Registered first and so last in the cache, behind the two zone entries: removing those must
    // not disturb what follows them.
    loadSound("bell.wav", -1, -1, 0);
    zoneSound("fire.wav", 1, 1, 64);
    zoneSound("river.wav", 5, 0, 64);
    freeZoneSounds();
    ASSERT_EQ(session.soundCache.size(), 1u);
    EXPECT_EQ(session.soundCache.front().name, "bell.wav");
}

TEST_F(SoundTest, ActionRequestOfAnObjectSoundSharesItWithoutMovingIt) {
    writeSound("gong.wav");
    zoneSound("gong.wav", 3, 4, 90);
    // The position (-1, -1) means none and must not enter the box. If it did, minX would become -1
    // and the centre would move from (3, 4) to (1, 1).
    SoundEntry* shared = loadSound("gong.wav", -1, -1, 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->x, 3);
    EXPECT_EQ(shared->y, 4);
    EXPECT_EQ(shared->minX, 3);
    EXPECT_EQ(shared->minY, 4);
    EXPECT_EQ(shared->zoneOwned, 1);
    // Copied before the zone is freed, because `shared` points into the cache and is no longer
    // valid afterwards.
    actionSounds.push_back(shared->sound);

    freeZoneSounds();
    EXPECT_TRUE(session.soundCache.empty());
    playSoundOnce(actionSounds[0].get(), 70);
    EXPECT_EQ(Mix_Playing(0), 1) << "the action's sound outlives the zone's entry";
    EXPECT_EQ(Mix_GetChunk(0), actionSounds[0]->chunk());
}

TEST_F(SoundTest, ObjectPlacingAnActionSoundMakesTheEntryTheZones) {
    writeSound("gong.wav");
    SoundEntry* action = loadSound("gong.wav", -1, -1, 0);
    ASSERT_NE(action, nullptr);
    actionSounds.push_back(action->sound);
    // The box starts afresh at the placed cell instead of growing from (-1, -1), and the entry now
    // belongs to the zone although an action registered it.
    SoundEntry& placed = zoneSound("gong.wav", 7, 2, 90);
    EXPECT_EQ(&placed, action);
    EXPECT_EQ(placed.x, 7);
    EXPECT_EQ(placed.y, 2);

    // `action` and `placed` both refer to the entry removed here; only the copy in actionSounds
    // may be used from now on.
    freeZoneSounds();
    EXPECT_TRUE(session.soundCache.empty()) << "the next zone must not hear this zone's object";
    playSoundOnce(actionSounds[0].get(), 70);
    EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(SoundTest, ReleaseAllSoundsEmptiesTheCache) {
    writeSound("a.wav");
    writeSound("b.wav");
    loadSound("a.wav", -1, -1, 0);
    zoneSound("b.wav", 0, 0, 10);
    releaseAllSounds();
    EXPECT_TRUE(session.soundCache.empty());
}

// ---- zone music ----

TEST_F(SoundTest, SameMusicNameKeepsTheMusicPlayingAtItsVolume) {
    writeMusic("theme.wav");
    enterZone("[sound]\nmusic = \"theme.wav\"\nmusic_volume = 60\n");
    Mix_Music* first = session.currentMusic.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 60);
    EXPECT_EQ(session.currentMusicName, "theme.wav");

    // A repeated name leaves the music wholly alone, so the new volume of 20 is ignored as well;
    // the unchanged pointer shows that the file was not loaded again.
    enterZone("[sound]\nmusic = \"theme.wav\"\nmusic_volume = 20\n");
    EXPECT_EQ(session.currentMusic.get(), first);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 60);
}

TEST_F(SoundTest, ZoneWithoutMusicHaltsItAndForgetsItsName) {
    writeMusic("theme.wav");
    enterZone("[sound]\nmusic = \"theme.wav\"\n");
    EXPECT_EQ(Mix_VolumeMusic(-1), 100) << "default music volume";

    enterZone("[general]\nwidth = 4\n");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Forgetting the name is what lets the third zone start the music: were it still set, that
    // zone would be taken for one whose music is already playing.
    EXPECT_EQ(session.currentMusicName, "");
    EXPECT_NE(session.currentMusic, nullptr) << "halted, still loaded";

    enterZone("[sound]\nmusic = \"theme.wav\"\nmusic_volume = 30\n");
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the same name starts again after a zone without music";
    EXPECT_EQ(Mix_VolumeMusic(-1), 30);
}

TEST_F(SoundTest, OtherMusicReplacesTheCurrentOne) {
    writeMusic("day.wav");
    writeMusic("night.wav");
    enterZone("[sound]\nmusic = \"day.wav\"\n");
    enterZone("[sound]\nmusic = \"night.wav\"\nmusic_volume = 45\n");
    EXPECT_EQ(session.currentMusicName, "night.wav");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 45);
}

TEST_F(SoundTest, MissingMusicStopsThePreviousAndIsNotRetried) {
    writeMusic("day.wav");
    enterZone("[sound]\nmusic = \"day.wav\"\n");
    const std::string first = logOf([this] { enterZone("[sound]\nmusic = \"lost.ogg\"\n"); });
    EXPECT_EQ(first, "music/lost.ogg: error: failed to load: it is not played\n");
    EXPECT_EQ(session.currentMusic, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The name is recorded even though loading failed, which is why the next zone asking for it
    // neither retries nor logs another error.
    EXPECT_EQ(session.currentMusicName, "lost.ogg");

    writeMusic("lost.ogg");  // appears later: the name was already tried
    const std::string again = logOf([this] { enterZone("[sound]\nmusic = \"lost.ogg\"\n"); });
    EXPECT_EQ(again, "");
    EXPECT_EQ(session.currentMusic, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundTest, ThePlayersVolumesScaleWhatTheGameSetsAtOnceAndAfterwards) {
    writeMusic("theme.wav");
    writeSound("rain.wav");
    enterZone("[sound]\nmusic = \"theme.wav\"\nmusic_volume = 60\nambient = \"rain.wav\"\nambient_volume = 40\n");
    // The first number scales music and the second sounds, in percent: 60 * 50 / 100 = 30 and 40 *
    // 25 / 100 = 10.
    setPlayerVolumes(50, 25);
    EXPECT_EQ(Mix_VolumeMusic(-1), 30) << "the music playing";
    EXPECT_EQ(Mix_Volume(0, -1), 10) << "the sound playing";
    writeMusic("night.wav");
    // Needs another music name, since the same one would keep playing at its old volume and never
    // take the 80.
    enterZone("[sound]\nmusic = \"night.wav\"\nmusic_volume = 80\nambient = \"rain.wav\"\nambient_volume = 100\n");
    EXPECT_EQ(Mix_VolumeMusic(-1), 40) << "music started afterwards";
    EXPECT_EQ(Mix_Volume(0, -1), 25) << "a sound started afterwards";
    // Back at full, the volumes are those the zone set, 80 and 100, so the unscaled values are
    // remembered and not worked back from 40 and 25.
    setPlayerVolumes(100, 100);
    EXPECT_EQ(Mix_VolumeMusic(-1), 80);
    EXPECT_EQ(Mix_Volume(0, -1), 100);
}

TEST(PlayerVolume, ScalesByAPercentKeptFrom0To100) {
    EXPECT_EQ(scaledVolume(128, 100), 128);
    EXPECT_EQ(scaledVolume(128, 50), 64);
    EXPECT_EQ(scaledVolume(100, 0), 0);
    // Percentages outside the range are pulled to its nearest end, so 150 acts as 100 and -5 as 0.
    EXPECT_EQ(scaledVolume(100, 150), 100);
    EXPECT_EQ(scaledVolume(100, -5), 0);
}

// ---- zone ambient sound ----

TEST_F(SoundTest, ZoneAmbientLoopsOnChannelZeroAtItsVolume) {
    writeSound("rain.wav");
    enterZone("[sound]\nambient = \"rain.wav\"\nambient_volume = 40\n");
    ASSERT_NE(session.zoneAmbientSound, nullptr);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_GetChunk(0), session.zoneAmbientSound.get());
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    EXPECT_TRUE(session.soundCache.empty()) << "not kept in the cache";

    SDL_Delay(400);  // twice the sound's length
    EXPECT_EQ(Mix_Playing(0), 1) << "it loops";
}

TEST_F(SoundTest, ZoneAmbientRestartsAtEveryZoneLoadEvenWithTheSameName) {
    writeSound("rain.wav");
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    EXPECT_EQ(Mix_Volume(0, -1), 100) << "default ambient volume";

    freeZoneSounds();  // the start of the next zone load
    EXPECT_EQ(Mix_Playing(0), 0);
    enterZone("[sound]\nambient = \"rain.wav\"\nambient_volume = 12\n");
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Volume(0, -1), 12);

    // Unlike music, the ambient sound is read again even under an unchanged name, so a file that
    // has gone missing silences channel 0.
    std::filesystem::remove(game.at("sounds/rain.wav"));
    const std::string log = logOf([this] { enterZone("[sound]\nambient = \"rain.wav\"\n"); });
    EXPECT_EQ(log, "sounds/rain.wav: error: failed to load: it is not played\n") << "loaded afresh each time";
    EXPECT_EQ(session.zoneAmbientSound, nullptr);
    EXPECT_EQ(Mix_Playing(0), 0);
}

// A zone entered again plays the chunk its sounds had: the same bytes are not
// decoded twice; a file changed meanwhile is decoded afresh.
TEST_F(SoundTest, ZoneEnteredAgainTakesTheChunksItsSoundsHad) {
    writeSound("rain.wav");
    writeSound("brook.wav", 0.3);
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    const Mix_Chunk* ambient = session.zoneAmbientSound.get();
    const Mix_Chunk* placed = zoneSound("brook.wav", 2, 2, 50).sound->chunk();
    ASSERT_TRUE(ambient && placed);
    // Read now because the chunk passes out of the entry's hands when the zone is freed, and may
    // no longer exist when the lengths are compared.
    const Uint32 placedLength = placed->alen;

    freeZoneSounds();  // the start of the next zone load
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    EXPECT_EQ(session.zoneAmbientSound.get(), ambient);
    EXPECT_EQ(Mix_GetChunk(0), ambient);
    EXPECT_EQ(zoneSound("brook.wav", 2, 2, 50).sound->chunk(), placed);

    freeZoneSounds();
    game.write("sounds/brook.wav", wavText(0.1, 90));
    Mix_Chunk* changed = zoneSound("brook.wav", 2, 2, 50).sound->chunk();
    ASSERT_NE(changed, nullptr);
    // Lengths are compared, not pointers, because a new chunk may be given the address of one
    // already freed.
    EXPECT_LT(changed->alen, placedLength) << "the new, shorter bytes";
}

TEST_F(SoundTest, SoundSharedWithAnActionIsNotKeptForTheZone) {
    writeSound("bell.wav");
    SoundEntry& entry = zoneSound("bell.wav", 1, 1, 50);
    // A second owner is what makes the difference: freeZoneSounds() keeps a chunk for later only
    // when nobody else holds the sound.
    const SharedSound shared = entry.sound;  // as an action holds it
    Mix_Chunk* chunk = shared->chunk();
    freeZoneSounds();
    EXPECT_EQ(shared->chunk(), chunk) << "the action keeps playing its own";
    // Asks with the path and the very bytes writeSound() wrote, 0.2 seconds by default, so null
    // means that nothing was stored and not that the bytes differed.
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), wavText(0.2)), nullptr);
}

TEST_F(SoundTest, ZoneWithoutAmbientHaltsChannelZero) {
    writeSound("rain.wav");
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    // An empty name counts as no ambient sound: the channel is halted, but the chunk loaded before
    // stays in the session.
    enterZone("[sound]\nambient = \"\"\n");
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_NE(session.zoneAmbientSound, nullptr) << "halted, still loaded";
}

// ---- object sounds and one-shot sounds on the mixer's channels ----

TEST_F(SoundTest, ObjectSoundsStartNewestFirstOnTheFirstFreeChannels) {
    for (const char* name : {"rain.wav", "fire.wav", "owl.wav", "bell.wav", "mute.wav"}) writeSound(name);
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    SoundEntry& fire = zoneSound("fire.wav", 1, 1, 90);
    SoundEntry& owl = zoneSound("owl.wav", 4, 1, 35);
    SoundEntry* bell = loadSound("bell.wav", -1, -1, 0);  // an action's sound
    SoundEntry& mute = zoneSound("mute.wav", 2, 2, 0);      // an object without "vol"
    // The cache now reads mute, bell, owl, fire. Rain holds channel 0 and bell has no position, so
    // mute, owl and fire take 1, 2 and 3; a volume of 0 still uses up a channel.
    startAmbientObjects();

    EXPECT_EQ(mute.channel, 1);
    EXPECT_EQ(owl.channel, 2);
    EXPECT_EQ(fire.channel, 3);
    EXPECT_EQ(bell->channel, -1) << "sounds without a position are not ambient";
    EXPECT_EQ(Mix_Playing(-1), 4);
    for (const SoundEntry* e : {&mute, &owl, &fire}) {
        EXPECT_EQ(Mix_Playing(e->channel), 1) << e->name;
        EXPECT_EQ(Mix_GetChunk(e->channel), e->sound->chunk()) << e->name;
        EXPECT_EQ(Mix_Volume(e->channel, -1), e->volume) << e->name;
    }
}

TEST_F(SoundTest, EightLoopingSoundsLeaveNoChannelForMore) {
    std::vector<SoundEntry*> entries;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "loop" + std::to_string(i) + ".wav";
        writeSound(name);
        // The pointers are used after further loads, so entries must keep their addresses while
        // the cache grows.
        entries.push_back(&zoneSound(name, i, 0, 10 + i));
    }
    writeSound("click.wav");
    // The newest entry of all, yet without a position, so loop9 is still the first to get a
    // channel.
    SoundEntry* click = loadSound("click.wav", -1, -1, 0);
    startAmbientObjects();

    // Newest first: loop9 .. loop2 take channels 0 .. 7, loop1 and loop0 stay silent.
    for (int i = 9; i >= 2; --i) EXPECT_EQ(entries[i]->channel, 9 - i) << i;
    EXPECT_EQ(entries[1]->channel, -1);
    EXPECT_EQ(entries[0]->channel, -1);
    for (int ch = 0; ch < 8; ++ch) {
        // Channel ch plays loop(9 - ch) at volume 19 - ch. Mix_Volume() with channel -1 sets every
        // channel, so a loop that found none must not have its volume applied.
        EXPECT_EQ(Mix_Volume(ch, -1), 10 + 9 - ch) << "silent sounds change no other channel";
    }

    // All eight channels are taken, so both plays are dropped; a volume of 3 on any channel would
    // show that one had slipped through.
    playSoundOnce(click->sound.get(), 3);
    playSoundOnce(click->sound.get(), 3);
    updateAmbientPositions();
    for (int ch = 0; ch < 8; ++ch) {
        EXPECT_EQ(Mix_GetChunk(ch), entries[9 - ch]->sound->chunk()) << "one-shot skipped, channel " << ch;
        EXPECT_EQ(Mix_Volume(ch, -1), 10 + 9 - ch) << ch;
        EXPECT_EQ(Mix_Playing(ch), 1) << ch;
    }
}

TEST_F(SoundTest, OneShotTakesTheFirstFreeChannelAtItsVolume) {
    writeSound("rain.wav");
    // Five seconds long, so that it is still playing at every check below.
    writeSound("door.wav", 5.0);
    enterZone("[sound]\nambient = \"rain.wav\"\n");
    SoundEntry* door = loadSound("door.wav", -1, -1, 0);
    playSoundOnce(door->sound.get(), 77);
    EXPECT_EQ(Mix_GetChunk(1), door->sound->chunk());
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_EQ(Mix_Volume(1, -1), 77);
    EXPECT_EQ(Mix_Volume(0, -1), 100) << "the ambient channel keeps its volume";

    // The cast gives the null pointer the type of a sound. Nothing starts, so the count stays at
    // two: the rain and the door.
    playSoundOnce(static_cast<LazySound*>(nullptr), 5);  // an action without a sound
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SoundTest, OneShotPlaysOnce) {
    writeSound("tick.wav", 0.05);
    SoundEntry* tick = loadSound("tick.wav", -1, -1, 0);
    playSoundOnce(tick->sound.get(), 128);
    // Waits for the end instead of sleeping a fixed time, but for 3 seconds at most, so a sound
    // that wrongly loops fails the check below.
    for (int waited = 0; Mix_Playing(0) && waited < 3000; waited += 10) SDL_Delay(10);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SoundTest, ZoneReloadHaltsActionSoundsButNotTheMusic) {
    writeMusic("theme.wav");
    writeSound("door.wav", 5.0);
    writeSound("fire.wav");
    enterZone("[sound]\nmusic = \"theme.wav\"\n");
    SoundEntry* door = loadSound("door.wav", -1, -1, 0);
    zoneSound("fire.wav", 2, 2, 50);
    startAmbientObjects();
    playSoundOnce(door->sound.get(), 100);
    // Counts the fire's loop and the door, not the music, which has no channel number. The door
    // lasts five seconds, so its silence later comes from the halt and not from its end.
    ASSERT_EQ(Mix_Playing(-1), 2);

    freeZoneSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// ---- what the hero hears ----

TEST_F(SoundTest, ObjectSoundIsHeardFromItsSideAndFollowsTheHero) {
    StereoMeter meter;
    Mix_SetPostMix(&StereoMeter::add, &meter);
    writeSound("fire.wav");
    zoneSound("fire.wav", 5, 5, 128);
    // The hero is 3 columns to the right on the same row, which gives angle 275; at column 2 the
    // offset is -3 and the angle 455, or 95.
    session.heroX = 8;  // the fire is left of the hero
    session.heroY = 5;
    startAmbientObjects();
    measure(meter);
    EXPECT_GT(meter.left.load(), 4 * meter.right.load());

    session.heroX = 2;  // now it is right of the hero
    // Moving the hero changes nothing by itself: playing channels keep their old position until
    // this call.
    updateAmbientPositions();
    measure(meter);
    EXPECT_GT(meter.right.load(), 4 * meter.left.load());
}

}  // namespace
