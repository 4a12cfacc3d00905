#include "sound.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio_state.h"
#include "checked_sound.h"
#include "data_place.h"
#include "ini.h"
#include "game_files.h"
#include "log.h"
#include "mixer_library.h"
#include "platform_state.h"
#include "player_volume.h"
#include "sdl_handles.h"
#include "sounds_ahead.h"
#include "text.h"
#include "world_state.h"

namespace {

// Mixer volume used when a zone file leaves a volume key out.
constexpr int kDefaultVolume = 100;
// Plays a chunk or the music without end.
constexpr int kLoopForever = -1;
// Lets the mixer pick the first channel that is not playing.
constexpr int kFirstFreeChannel = -1;

// Tells whether the mixer is open: its channel calls must not run once it is closed.
bool mixerOpen() {
    return mixer().querySpec(nullptr, nullptr, nullptr) != 0;
}

// Loads and decodes "GameDir/sounds/<name>" from its bytes once they were
// judged, their decoded size included, and leaves its path and bytes in `path`
// and `bytes`; none when it is missing, refused or not a sound. A chunk decoded
// ahead (or kept) from the file's very bytes is taken instead of decoding them again.
ChunkPtr loadSoundFile(const std::string& name, std::string& path, std::string& bytes) {
    const std::optional<std::string> found = gameFilePath("sounds", name);
    if (!found || !readAdmittedSound(*found, bytes, SoundUse::Chunk)) return nullptr;
    path = *found;
    if (ChunkPtr ahead = takeDecodedAhead(path, bytes)) return ahead;
    return decodeSoundChunk(bytes);
}

// Returns the cache entry named `name`, or none.
SoundEntry* findSound(const std::string& name) {
    for (SoundEntry& entry : audioState().soundCache) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Places an entry that had no position on the cell (x, y).
void placeAt(SoundEntry& entry, int x, int y) {
    entry.x = entry.minX = entry.maxX = x;
    entry.y = entry.minY = entry.maxY = y;
}

// The middle of low..high, rounded toward low; no overflow for any two ints.
int centreOf(int low, int high) {
    return static_cast<int>(low + (static_cast<long long>(high) - low) / 2);
}

// Widens an entry's box to take in (x, y) and moves the entry to the box's centre.
void widenTo(SoundEntry& entry, int x, int y) {
    entry.minX = std::min(entry.minX, x);
    entry.maxX = std::max(entry.maxX, x);
    entry.minY = std::min(entry.minY, y);
    entry.maxY = std::max(entry.maxY, y);
    entry.x = centreOf(entry.minX, entry.maxX);
    entry.y = centreOf(entry.minY, entry.maxY);
}

// Adds a request for an already cached sound. A request without a position
// (an action's sound) only shares the chunk and leaves the box alone. When an
// object places a sound that so far had no position, the entry becomes the
// zone's, so it is dropped with the zone instead of sounding in later zones;
// the actions that share its chunk keep their own reference to it.
void addRequest(SoundEntry& entry, int x, int y, int zoneOwned) {
    if (x < 0) return;
    entry.sound->keepBytes();
    if (entry.x < 0) {
        placeAt(entry, x, y);
        if (zoneOwned) entry.zoneOwned = zoneOwned;
        return;
    }
    widenTo(entry, x, y);
}

// Loads the zone music `name` in place of the current one and starts it looping.
void changeMusic(const std::string& name, int volume) {
    if (audioState().currentMusic) {
        mixer().haltMusic();
        audioState().currentMusic.reset();
    }
    const std::optional<std::string> path = gameFilePath("music", name);
    if (path) audioState().currentMusic = readGameMusic(*path);
    if (!audioState().currentMusic) {
        dataError(DataPlace{gameFileName("music", name)}, "failed to load: it is not played");
        return;
    }
    mixer().playMusic(audioState().currentMusic.get(), kLoopForever);
    setMusicVolume(volume);
}

// Starts, keeps or halts the zone music named by the open zone file.
void startMusic() {
    const std::string name = iniReadText("sound", "music", "");
    if (name.empty()) {
        audioState().currentMusicName.clear();
        mixer().haltMusic();
        return;
    }
    if (name == audioState().currentMusicName) return;
    changeMusic(name, iniReadInt("sound", "music_volume", kDefaultVolume));
    audioState().currentMusicName = name;
}

// Loads the zone-wide ambient sound afresh and loops it on its own channel.
void startZoneAmbient() {
    const int channel = audioState().ambientChannel;
    const std::string name = iniReadText("sound", "ambient", "");
    if (!mixerOpen()) return;
    if (name.empty()) {
        mixer().haltChannel(channel);
        return;
    }
    AudioState& audio = audioState();
    if (audio.zoneAmbientSound) {
        mixer().haltChannel(channel);
        // Kept for the next zone with the same sound, this one entered again.
        keepDecoded(audio.zoneAmbientPath, audio.zoneAmbientBytes, std::move(audio.zoneAmbientSound));
    }
    audio.zoneAmbientPath.clear();
    audio.zoneAmbientBytes.clear();
    audio.zoneAmbientSound = loadSoundFile(name, audio.zoneAmbientPath, audio.zoneAmbientBytes);
    if (!audioState().zoneAmbientSound) {
        dataError(DataPlace{gameFileName("sounds", name)}, "failed to load: it is not played");
        return;
    }
    mixer().playChannelTimed(channel, audioState().zoneAmbientSound.get(), kLoopForever, -1);
    setChannelVolume(channel, iniReadInt("sound", "ambient_volume", kDefaultVolume));
}

// The placement of a sound at offset (dx, dy) from the hero, in cells. The
// offsets come as doubles so that no cell coordinates can overflow.
SoundPlacement placementFor(double dx, double dy) {
    float distance = static_cast<float>(15.0 * std::sqrt(dx * dx + dy * dy));
    if (distance > 255) distance = 255;
    float angle = static_cast<float>(std::atan2(dy, dx) * 180.0 / 3.14 + 270.0);
    // Straight left and straight right are nudged off the axis by 5 degrees.
    if (std::floor(angle) == 270) angle += 5;
    if (std::floor(angle) == 450) angle += 5;
    SoundPlacement placement;
    placement.angle = static_cast<Sint16>(angle);
    placement.distance = static_cast<Uint8>(std::floor(distance));
    return placement;
}

}  // namespace

SoundEntry* loadSound(const std::string& name, int x, int y, int zoneOwned) {
    if (SoundEntry* cached = findSound(name)) {
        addRequest(*cached, x, y, zoneOwned);
        return cached;
    }
    SharedSound sound = readGameSound(name);
    if (!sound) {
        dataError(DataPlace{gameFileName("sounds", name)}, "failed to load: it is not played");
        return nullptr;
    }
    debugLog("loaded %s/sounds/%s", platformState().GameDir.c_str(), name.c_str());
    // A placed sound is the zone's: its chunk is kept for the zone's next entry.
    if (x >= 0) sound->keepBytes();
    SoundEntry entry;
    entry.name = name;
    entry.sound = std::move(sound);
    placeAt(entry, x, y);
    entry.zoneOwned = zoneOwned;
    audioState().soundCache.push_front(std::move(entry));
    return &audioState().soundCache.front();
}

void freeZoneSounds() {
    if (mixerOpen()) mixer().haltChannel(-1);
    audioState().soundCache.remove_if([](const SoundEntry& entry) {
        if (entry.zoneOwned == 0) return false;
        // No action shares it: its chunk is kept for the zone's next entry.
        if (entry.sound.use_count() == 1) entry.sound->keepForLater();
        return true;
    });
}

void startZoneMusic() {
    if (!mixerOpen()) return;  // playing without a sound device
    startMusic();
    startZoneAmbient();
}

void startAmbientObjects() {
    if (!mixerOpen()) return;
    for (SoundEntry& entry : audioState().soundCache) {
        if (entry.x < 0) continue;
        Mix_Chunk* chunk = entry.sound->chunk();
        if (!chunk) continue;
        entry.channel = mixer().playChannelTimed(kFirstFreeChannel, chunk, kLoopForever, -1);
        if (entry.channel < 0) continue;
        setChannelVolume(entry.channel, entry.volume);
        positionAmbientSound(entry);
    }
}

SoundPlacement ambientPlacement(int dx, int dy) {
    return placementFor(dx, dy);
}

void positionAmbientSound(SoundEntry& entry) {
    if (entry.channel < 0 || !mixerOpen()) return;
    const SoundPlacement placement = placementFor(static_cast<double>(worldState().heroX) - entry.x,
                                                  static_cast<double>(worldState().heroY) - entry.y);
    mixer().setPosition(entry.channel, placement.angle, placement.distance);
}

void updateAmbientPositions() {
    for (SoundEntry& entry : audioState().soundCache) {
        if (entry.x >= 0 && entry.channel >= 0) positionAmbientSound(entry);
    }
}

void playSoundOnce(Mix_Chunk* sound, int volume) {
    if (!sound || !mixerOpen()) return;
    const int channel = mixer().playChannelTimed(kFirstFreeChannel, sound, 0, -1);
    if (channel >= 0) setChannelVolume(channel, volume);
}

void playSoundOnce(LazySound* sound, int volume) {
    if (!sound || !mixerOpen()) return;
    playSoundOnce(sound->chunk(), volume);
}

SharedSound readGameSound(const std::string& name) {
    const std::optional<std::string> path = gameFilePath("sounds", name);
    return path ? readSound(*path) : nullptr;
}

void forgetCachedSounds() {
    if (mixerOpen()) mixer().haltChannel(-1);
    audioState().soundCache.clear();
}

void releaseAllSounds() {
    audioState().soundCache.clear();
    dropDecodedAhead();
}
