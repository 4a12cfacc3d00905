// Sounds decoded ahead while the logo waits and beside the game: a sound takes the chunk decoded
// ahead only from the very bytes it read, so what plays, the debug lines and
// a missing or broken file stay those of a sound decoded when first played.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "ini.h"
#include "lazy_sound.h"
#include "mixer_fixture.h"
#include "posix_only.h"
#include "screens.h"
#include "session_state.h"
#include "sound.h"
#include "sounds_ahead.h"
#include "test_files.h"
#include "test_sounds.h"

namespace {

// A scratch game folder, the mixer open as start-up opens it and the debug log on.
class SoundsAheadTest : public GameSoundTest {
protected:
    void TearDown() override {
        dropDecodedAhead();  // before the mixer closes
        GameSoundTest::TearDown();
    }

    // Decodes the game's sounds ahead and waits until all are done.
    static void decodeAheadAndWait() {
        startDecodingAhead(gameSoundsToDecodeAhead());
        // Done when the thread has nothing left: asking it to stop earlier
        // would skip files, so wait for the whole list first.
        waitUntilDecodedAhead();
    }

    // Registers `name` and plays it once; returns the debug lines of both.
    static std::string registerAndPlay(const std::string& name) {
        // A null entry is skipped, so a sound that fails to load adds just what loadSound logs.
        // Playing is inside the same capture because a sound can load and still fail when its
        // chunk is first asked for.
        return logOf([&] {
            SoundEntry* entry = loadSound(name, -1, -1, 0);
            if (entry) playSoundOnce(entry->sound.get(), 50);
        });
    }
};

// Tells whether two chunks hold the same samples.
bool sameSamples(const Mix_Chunk* a, const Mix_Chunk* b) {
    // A null on either side gives false, so two failed decodings never count as equal. The lengths
    // are compared before the bytes, which keeps memcmp within both buffers.
    return a && b && a->alen == b->alen && std::memcmp(a->abuf, b->abuf, a->alen) == 0;
}

// The chunk the mixer decodes from `bytes`.
ChunkPtr decodeNow(const std::string& bytes) {
    // The final 1 makes SDL_mixer close the RWops itself. SDL_RWFromConstMem borrows the memory,
    // so `bytes` has to live through the call. The samples come out in the open mixer's format, so
    // a reference has to be decoded while the mixer is open.
    return ChunkPtr(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

TEST_F(SoundsAheadTest, ChunkDecodedAheadIsTheOneDecodingAtPlayGives) {
    const std::string bell = wavText(0.3, 180);
    game.write("sounds/bell.wav", bell);
    decodeAheadAndWait();
    SoundEntry* entry = loadSound("bell.wav", -1, -1, 0);
    ASSERT_NE(entry, nullptr);
    Mix_Chunk* played = entry->sound->chunk();
    const ChunkPtr reference = decodeNow(bell);
    EXPECT_TRUE(sameSamples(played, reference.get()));
    // Equal samples alone would also come from decoding at play. Path and bytes are those decoded
    // ahead, so a null here shows that the kept chunk is gone because chunk() used it.
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), bell), nullptr) << "taken once, by the first play";
}

// A first step given to the thread (the audio's opening) runs there before any
// decoding, which happens only if the mixer is open once that step is done.
TEST_F(SoundsAheadTest, AStepGivenFirstOpensTheMixerBeforeTheDecoding) {
    const std::string bell = wavText(0.2, 150);
    game.write("sounds/bell.wav", bell);
    const std::vector<std::string> paths = gameSoundsToDecodeAhead();
    struct Case {
        const char* what;
        bool opens;
    };
    for (const Case& c : {Case{"a step that opens the mixer", true}, Case{"a step that cannot", false}}) {
        SCOPED_TRACE(c.what);
        // Each round starts with the mixer closed, so whether anything can be decoded depends on
        // the step alone. The first round also takes its chunk out at the end, leaving none for
        // the second round to find.
        Mix_CloseAudio();
        bool ranOnAnotherThread = false;
        const Uint32 caller = SDL_ThreadID();
        // The step writes to locals of this round by reference. They are read after
        // waitUntilDecodedAhead, when the thread is done with them.
        startDecodingAhead(paths, [&] {
            ranOnAnotherThread = SDL_ThreadID() != caller;
            if (c.opens) Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        });
        waitUntilDecodedAhead();
        EXPECT_TRUE(ranOnAnotherThread);
        if (!c.opens) {
            ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << "open for the check below";
        }
        EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), bell) != nullptr, c.opens);
    }
}

TEST_F(SoundsAheadTest, DebugLinesAreThoseOfSoundsDecodedAtPlay) {
    game.write("sounds/bell.wav", wavText(0.2));
    game.write("sounds/broken.ogg", vorbisHeaderOnly());
    game.write("sounds/text.wav", "this is not a sound");
    const char* names[] = {"bell.wav", "broken.ogg", "text.wav", "missing.wav"};
    std::string without;
    for (const char* name : names) without += registerAndPlay(name);
    // Without this the second pass could be answered by the entries the first one registered, and
    // the sounds decoded ahead would not be put to the test.
    forgetCachedSounds();
    decodeAheadAndWait();
    std::string with;
    for (const char* name : names) with += registerAndPlay(name);
    EXPECT_EQ(with, without);
    const std::string dir = game.path() + "/sounds/";
    // Equality of the two passes would hold even if both were wrong, so the text itself is checked
    // too. bell.wav gives one line, broken.ogg two (it loads, then fails to decode), text.wav two
    // (refused, then not loaded) and missing.wav one.
    EXPECT_EQ(with, "loaded " + dir + "bell.wav\nloaded " + dir + "broken.ogg\n"
                    "sounds/broken.ogg: error: failed to decode: it is not played\n"
                    "sounds/text.wav: error: refused: it is a file, neither Ogg Vorbis nor WAV\n"
                    "sounds/text.wav: error: failed to load: it is not played\n"
                    "sounds/missing.wav: error: failed to load: it is not played\n");
}

TEST_F(SoundsAheadTest, BrokenSoundDecodedAheadStillPlaysNothing) {
    game.write("sounds/broken.ogg", vorbisHeaderOnly());
    decodeAheadAndWait();
    // The entry exists although its bytes cannot be decoded. The error belongs to the moment of
    // playing, which is why the log is captured around startAmbientObjects and not here.
    SoundEntry* entry = loadSound("broken.ogg", 1, 1, 1);
    ASSERT_NE(entry, nullptr);
    entry->volume = 50;
    EXPECT_EQ(logOf([] { startAmbientObjects(); }), "sounds/broken.ogg: error: failed to decode: it is not played\n");
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundsAheadTest, FileChangedAfterDecodingAheadPlaysItsNewBytes) {
    game.write("sounds/door.wav", wavText(0.1, 100));
    decodeAheadAndWait();
    const std::string changed = wavText(0.4, 220);
    // Same path, other bytes: a chunk matched by path alone would bring back the old samples, and
    // the comparison with the new reference would fail.
    game.write("sounds/door.wav", changed);
    SoundEntry* entry = loadSound("door.wav", -1, -1, 0);
    ASSERT_NE(entry, nullptr);
    const ChunkPtr reference = decodeNow(changed);
    EXPECT_TRUE(sameSamples(entry->sound->chunk(), reference.get()));
}

TEST_F(SoundsAheadTest, FileRemovedAfterDecodingAheadIsMissingAsBefore) {
    game.write("sounds/door.wav", wavText(0.1));
    decodeAheadAndWait();
    // The chunk decoded ahead is still kept at this point. The load error expected next shows that
    // the file itself has to be readable before a kept chunk can be used.
    std::filesystem::remove(game.at("sounds/door.wav"));
    EXPECT_EQ(registerAndPlay("door.wav"), "sounds/door.wav: error: failed to load: it is not played\n");
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundsAheadTest, SecondSoundOfTheSameFileDecodesItsOwn) {
    const std::string gong = wavText(0.2);
    game.write("sounds/gong.wav", gong);
    decodeAheadAndWait();
    SharedSound first = readGameSound("gong.wav");
    SharedSound second = readGameSound("gong.wav");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(sameSamples(first->chunk(), second->chunk()));
    // The kept chunk is handed over once, so equal samples must sit in two different chunks, one
    // for each sound.
    EXPECT_NE(first->chunk(), second->chunk());
}

// The thread's opening step holds it until the test lets it go, so the files
// are still waiting for their turn while the test asks for one.
TEST_F(SoundsAheadTest, SoundWantedBeforeItsTurnIsLeftToItsCallerAndOutOfTheThread) {
    const std::string bell = wavText(0.2, 150);
    const std::string gong = wavText(0.3, 90);
    game.write("sounds/bell.wav", bell);
    game.write("sounds/gong.wav", gong);
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    // The lambda holds its own copy of the shared_future, which a plain future would not allow.
    // The thread stays in this step until set_value, so waiting for the decoding before that call
    // would never return.
    startDecodingAhead(gameSoundsToDecodeAhead(), [gate] { gate.wait(); });
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), bell), nullptr) << "not begun: the caller decodes it";
    go.set_value();
    waitUntilDecodedAhead();
    // The earlier request returned null but also struck bell.wav from the thread's work. The gong
    // check below shows that the thread did go on decoding, so this null does not come from a
    // thread that stopped.
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), bell), nullptr) << "the thread left it out";
    const ChunkPtr reference = decodeNow(gong);
    const ChunkPtr taken = takeDecodedAhead(game.at("sounds/gong.wav"), gong);
    EXPECT_TRUE(sameSamples(taken.get(), reference.get())) << "the other file was decoded";
}

TEST_F(SoundsAheadTest, WaitingForTheOpeningStepLeavesTheDecodingRunning) {
    game.write("sounds/bell.wav", wavText(0.2));
    // Atomic because the test reads it while the thread may still be running: waitUntilOpenedAhead
    // waits for the step, not for the decoding after it.
    std::atomic<bool> opened{false};
    startDecodingAhead(gameSoundsToDecodeAhead(), [&opened] { opened = true; });
    waitUntilOpenedAhead();
    EXPECT_TRUE(opened.load());
    waitUntilDecodedAhead();
    EXPECT_NE(takeDecodedAhead(game.at("sounds/bell.wav"), wavText(0.2)), nullptr);
}

// There is nothing to compare: the test passes by returning, where waiting for a step that no
// thread will run would hang.
TEST_F(SoundsAheadTest, WaitingForTheOpeningStepWithoutAThreadReturnsAtOnce) {
    waitUntilOpenedAhead();
}

TEST_F(SoundsAheadTest, ZoneAmbientSoundTakesItsChunkDecodedAhead) {
    const std::string rain = wavText(0.5, 90);
    game.write("sounds/rain.wav", rain);
    decodeAheadAndWait();
    iniOpen(game.write("zones/zone.ini", "[sound]\nambient = \"rain.wav\"\n"));
    // The ini stays open around this call because the zone's ambient sound is read from it. An
    // empty log means that the sound was found and decoded without an error.
    EXPECT_EQ(logOf([] { startZoneMusic(); }), "");
    iniClose();
    ASSERT_TRUE(session.zoneAmbientSound);
    const ChunkPtr reference = decodeNow(rain);
    EXPECT_TRUE(sameSamples(session.zoneAmbientSound.get(), reference.get()));
    EXPECT_EQ(Mix_Playing(session.ambientChannel), 1);
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/rain.wav"), rain), nullptr) << "the ambient took it";
}

// A chunk whose samples claim `length` bytes (none are there: it is only kept and freed).
ChunkPtr chunkClaiming(Uint32 length) {
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // Mix_FreeChunk releases the sample buffer only when `allocated` is set, so 0 lets a chunk
    // with a null buffer be freed. The bound can then be tested without allocating that much
    // memory.
    chunk->allocated = 0;
    chunk->abuf = nullptr;
    chunk->alen = length;
    chunk->volume = MIX_MAX_VOLUME;
    return ChunkPtr(chunk);
}

TEST_F(SoundsAheadTest, ChunksAreKeptUpToTheBoundOfTheirSamples) {
    // With a bound of 100, "a" brings the total to 50, "b" would make it 50 + 51 = 101 and is
    // freed, and "c" makes it exactly 100 and is kept. A refused chunk therefore does not count
    // towards the total.
    keepDecoded("a.wav", "a", chunkClaiming(kMostDecodedBytesKept / 2));
    keepDecoded("b.wav", "b", chunkClaiming(kMostDecodedBytesKept / 2 + 1));  // past the bound: freed
    keepDecoded("c.wav", "c", chunkClaiming(kMostDecodedBytesKept / 2));
    EXPECT_NE(takeDecodedAhead("a.wav", "a"), nullptr);
    EXPECT_EQ(takeDecodedAhead("b.wav", "b"), nullptr);
    // A request with the wrong bytes leaves the kept chunk in place, as the next line still gets
    // it.
    EXPECT_EQ(takeDecodedAhead("c.wav", "x"), nullptr) << "other bytes";
    EXPECT_NE(takeDecodedAhead("c.wav", "c"), nullptr);
}

TEST_F(SoundsAheadTest, WithoutAMixerNothingIsDecodedAhead) {
    game.write("sounds/bell.wav", wavText(0.2));
    Mix_CloseAudio();
    startDecodingAhead(gameSoundsToDecodeAhead());
    finishDecodingAhead();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    EXPECT_EQ(takeDecodedAhead(game.at("sounds/bell.wav"), wavText(0.2)), nullptr);
}

// ---- which files ----

TEST_F(SoundsAheadTest, OnlyPlainFilesOfTheSoundsFolderAreListed) {
    SKIP_ON_WINDOWS("symbolic links, which the Windows build's C++ library cannot make");
    game.write("sounds/bell.wav", wavText(0.1));
    game.write("sounds/notes.txt", "not a sound: read, found wanting, left out");
    // A folder and a link both carry a sound's name and are left out, while notes.txt is listed:
    // the kind of file decides, not its extension.
    std::filesystem::create_directories(game.at("sounds/folder.wav"));
    std::filesystem::create_symlink(game.at("sounds/bell.wav"), game.at("sounds/link.wav"));
    std::vector<std::string> listed = gameSoundsToDecodeAhead();
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{game.at("sounds/bell.wav"), game.at("sounds/notes.txt")}));
}

TEST_F(SoundsAheadTest, AFolderOfCountlessFilesIsListedUpToTheBound) {
    for (int i = 0; i < 100; ++i) game.write("sounds/s" + std::to_string(i) + ".wav", "x");
    EXPECT_EQ(gameSoundsToDecodeAhead().size(), kMostSoundsAhead);
}

TEST_F(SoundsAheadTest, FileLargerThanTheBytesDecodedAheadIsLeftToItsFirstPlay) {
    game.write("sounds/huge.wav", "RIFF");
    // Growing the file sets its size to one byte past the bound without writing the contents out.
    // The small file beside it must still be listed.
    std::filesystem::resize_file(game.at("sounds/huge.wav"), kMostBytesAhead + 1);
    game.write("sounds/bell.wav", wavText(0.1));
    EXPECT_EQ(gameSoundsToDecodeAhead(), (std::vector<std::string>{game.at("sounds/bell.wav")}));
}

TEST_F(SoundsAheadTest, NoSoundsFolderListsNothing) {
    EXPECT_TRUE(gameSoundsToDecodeAhead().empty());
    startDecodingAhead({});
    finishDecodingAhead();
}

// ---- the logo waits while the sounds decode ----

TEST_F(SoundsAheadTest, KeyPressedWhileTheLogoWaitsIsTakenWithDecodingUnderWay) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr);
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
    Uint32 now = 0;
    // Each reading of the clock moves it on by 5 and waiting for a frame returns at once, so the
    // logo's time passes without real delay.
    gameClock().ticks = [&now] { return now += 5; };
    gameClock().waitFrame = [] {};
    for (int i = 0; i < 20; ++i) game.write("sounds/s" + std::to_string(i) + ".wav", wavText(1.0));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_RETURN;
    // SDL 1.2 returns 0 when the event was queued. The key is already waiting when the logo
    // starts, so no second thread has to press it.
    ASSERT_EQ(SDL_PushEvent(&key), 0);
    startDecodingAhead(gameSoundsToDecodeAhead());
    showLogoScreen();  // returns on the key pressed before
    finishDecodingAhead();
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "the key was taken by the logo";
    SoundEntry* entry = loadSound("s0.wav", -1, -1, 0);
    ASSERT_NE(entry, nullptr);
    const ChunkPtr reference = decodeNow(wavText(1.0));
    // The logo may end before s0.wav has had its turn, so the test does not ask which way it was
    // decoded, just that the samples are the same.
    EXPECT_TRUE(sameSamples(entry->sound->chunk(), reference.get())) << "decoded ahead or at play, the same";
    session.gameSurface.reset();
}

}  // namespace
