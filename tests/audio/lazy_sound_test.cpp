// Sounds decoded when first played: the cache reads a sound's bytes when it is
// registered and decodes them once, on the first play; the debug lines and what
// a missing or broken file does stay those of a sound decoded at start.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <functional>
#include <string>

#include "lazy_sound.h"
#include "mixer_fixture.h"
#include "session_state.h"
#include "sound.h"
#include "test_files.h"
#include "test_sounds.h"

namespace {

// A scratch game folder, the mixer open as start-up opens it and the debug log on.
class LazySoundTest : public GameSoundTest {
protected:
    // Writes "sounds/<name>" with a short WAV sound.
    void writeSound(const std::string& name) { game.write("sounds/" + name, wavText(0.2)); }
};

// ---- decoded once, on the first play ----

TEST_F(LazySoundTest, RegisteringReadsButDoesNotDecode) {
    writeSound("bell.wav");
    const std::string log = logOf([] { ASSERT_NE(loadSound("bell.wav", -1, -1, 0), nullptr); });
    EXPECT_EQ(log, "loaded " + game.path() + "/sounds/bell.wav\n") << "the line of a sound loaded at start";
    // The entry just registered is the only one, so front() is it. chunk() would decode the sound,
    // so the test asks isDecoded() instead.
    EXPECT_FALSE(session.soundCache.front().sound->isDecoded());
}

TEST_F(LazySoundTest, FirstPlayDecodesAndLaterPlaysReuseTheChunk) {
    writeSound("bell.wav");
    SoundEntry* entry = loadSound("bell.wav", -1, -1, 0);
    ASSERT_NE(entry, nullptr);
    LazySound& sound = *entry->sound;
    const std::string log = logOf([&] { playSoundOnce(&sound, 50); });
    EXPECT_EQ(log, "") << "playing writes no debug line";
    ASSERT_TRUE(sound.isDecoded());
    // Nothing else is playing, so the first play takes channel 0; the second starts while the 0.2
    // second sound is still going and therefore lands on channel 1.
    Mix_Chunk* first = Mix_GetChunk(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, sound.chunk());
    playSoundOnce(&sound, 50);
    EXPECT_EQ(Mix_GetChunk(1), first) << "the same chunk, not a second decode";
    EXPECT_EQ(loadSound("bell.wav", -1, -1, 0)->sound->chunk(), first) << "the cache hands out the same sound";
}

// ---- kept for later ----

TEST_F(LazySoundTest, ChunkKeptForLaterGoesToTheNextSoundOfTheSameBytes) {
    writeSound("bell.wav");
    SharedSound first = readGameSound("bell.wav");
    ASSERT_NE(first, nullptr);
    // Has to come before chunk(): decoding drops the file's bytes unless the sound was told to
    // keep them, and a chunk can only be handed on together with its bytes.
    first->keepBytes();
    Mix_Chunk* chunk = first->chunk();
    ASSERT_NE(chunk, nullptr);
    first->keepForLater();
    EXPECT_FALSE(first->isDecoded()) << "handed on";
    SharedSound next = readGameSound("bell.wav");
    EXPECT_EQ(next->chunk(), chunk);
}

TEST_F(LazySoundTest, WithoutItsBytesAChunkIsNotKeptForLater) {
    writeSound("bell.wav");
    SharedSound sound = readGameSound("bell.wav");
    Mix_Chunk* chunk = sound->chunk();  // its bytes dropped once decoded
    // Too late here, as the decode above has already let the bytes go, so keepForLater() has
    // nothing to file the chunk under and leaves it in place.
    sound->keepBytes();
    sound->keepForLater();
    EXPECT_EQ(sound->chunk(), chunk) << "kept by the sound itself";
    // The first sound still holds its chunk, so a fresh decode cannot land at the same address and
    // the comparison of pointers is meaningful.
    EXPECT_NE(readGameSound("bell.wav")->chunk(), chunk) << "the next one decodes its own";
}

TEST_F(LazySoundTest, ActionsAndObjectsShareOneDecode) {
    writeSound("gong.wav");
    SharedSound action = loadSound("gong.wav", -1, -1, 0)->sound;
    // The same name finds the action's entry, so both requests end up with one LazySound, and
    // decoding it for either decodes it for both.
    SoundEntry* placed = loadSound("gong.wav", 3, 2, 1);
    placed->volume = 40;
    startAmbientObjects();
    ASSERT_EQ(Mix_Playing(0), 1);
    EXPECT_TRUE(action->isDecoded()) << "the object's loop decoded the action's sound too";
    EXPECT_EQ(Mix_GetChunk(0), action->chunk());
}

TEST_F(LazySoundTest, SoundDeletedAfterItWasRegisteredStillPlays) {
    writeSound("door.wav");
    SharedSound door = loadSound("door.wav", -1, -1, 0)->sound;
    // Removed between registering and the first play, so a play that works can only have used the
    // bytes held in memory.
    std::filesystem::remove(game.at("sounds/door.wav"));
    playSoundOnce(door.get(), 60);
    EXPECT_EQ(Mix_Playing(0), 1) << "its bytes were read when it was registered";
}

TEST_F(LazySoundTest, MissingOrUnreadableFilesFailAsBefore) {
    game.write("sounds/text.wav", "this is not a sound");
    std::filesystem::create_directories(game.at("sounds/folder.wav"));
    for (const char* name : {"missing.wav", "text.wav", "folder.wav", "../escape.wav"}) {
        const std::string log = logOf([&] { EXPECT_EQ(loadSound(name, -1, -1, 0), nullptr) << name; });
        // Searched for rather than compared whole, because a file such as text.wav also logs a
        // line saying why it was refused.
        EXPECT_NE(log.find(std::string("sounds/") + name + ": error: failed to load: it is not played\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("loaded "), std::string::npos) << log;
    }
    EXPECT_TRUE(session.soundCache.empty());
    EXPECT_EQ(readGameSound("missing.wav"), nullptr);
}

TEST_F(LazySoundTest, HeaderWithoutASoundPlaysNothingAndSaysSoOnce) {
    // The first page alone is enough to pass the check made at registration, so the failure only
    // shows when the first play tries to decode.
    game.write("sounds/broken.ogg", vorbisHeaderOnly());
    SoundEntry* entry = loadSound("broken.ogg", 1, 1, 1);
    ASSERT_NE(entry, nullptr);
    entry->volume = 50;
    std::string log = logOf([] { startAmbientObjects(); });
    EXPECT_EQ(log, "sounds/broken.ogg: error: failed to decode: it is not played\n");
    EXPECT_EQ(entry->channel, -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The sound remembers that its decode failed, so a second play neither tries again nor repeats
    // the error line.
    log = logOf([&] { playSoundOnce(entry->sound.get(), 50); });
    EXPECT_EQ(log, "") << "the decode is not tried again";
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(LazySoundTest, WithoutAMixerNothingLoadsAsBefore) {
    writeSound("bell.wav");
    Mix_CloseAudio();
    const std::string log = logOf([] { EXPECT_EQ(loadSound("bell.wav", -1, -1, 0), nullptr); });
    EXPECT_EQ(log, "sounds/bell.wav: error: failed to load: it is not played\n");
    EXPECT_EQ(readGameSound("bell.wav"), nullptr);
    // Opened again so that the test ends as it began, with an open mixer.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
}

TEST_F(LazySoundTest, SoundReadBeforeTheMixerClosedPlaysNothingAfter) {
    writeSound("bell.wav");
    SharedSound bell = readGameSound("bell.wav");
    ASSERT_NE(bell, nullptr);
    Mix_CloseAudio();
    // A closed mixer is not remembered as a failed decode: the sound keeps its bytes, and the same
    // call succeeds further down once the mixer is open.
    EXPECT_EQ(bell->chunk(), nullptr);
    playSoundOnce(bell.get(), 10);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    EXPECT_NE(bell->chunk(), nullptr) << "decoded once the mixer is open again";
}

TEST_F(LazySoundTest, DecodedSoundIsKeptAsGiven) {
    const std::string wav = wavText(0.1);
    // The final 1 makes the mixer close the SDL_RWops itself; `wav` must stay alive during the
    // call, since the stream reads straight from its memory.
    Mix_Chunk* raw = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    ASSERT_NE(raw, nullptr);
    // The sound now owns `raw`, so the test must not free it. The braces matter: with parentheses
    // this line would declare a function.
    LazySound sound{ChunkPtr(raw)};
    EXPECT_TRUE(sound.isDecoded());
    EXPECT_EQ(sound.chunk(), raw);
}

}  // namespace
