/*
 * Remembers the volumes the game asked for unscaled, so that each new percent is applied to the
 * original request and repeated changes do not add up rounding losses.
 */
#include "player_volume.h"

#include <algorithm>
#include <map>

#include "mixer_library.h"

namespace {

// What the game asked for last and the player's percents.
struct Volumes {
    int musicPercent = 100;
    int soundPercent = 100;
    // False until the game first sets a music volume; until then a changed percent sends the mixer
    // nothing for music.
    bool musicSet = false;
    int music = 0;
    std::map<int, int> channels;
};

// The volumes of the running player.
Volumes& volumes() {
    static Volumes state;
    return state;
}

}  // namespace

int scaledVolume(int volume, int percent) {
    // The product comes before the division, which drops the fraction: 128 at 33 percent gives
    // 4224 / 100 = 42.
    return volume * std::clamp(percent, 0, 100) / 100;
}

void setMusicVolume(int volume) {
    volumes().musicSet = true;
    volumes().music = volume;
    mixer().volumeMusic(scaledVolume(volume, volumes().musicPercent));
}

void setChannelVolume(int channel, int volume) {
    volumes().channels[channel] = volume;
    mixer().volume(channel, scaledVolume(volume, volumes().soundPercent));
}

void setPlayerVolumes(int musicPercent, int soundPercent) {
    Volumes& state = volumes();
    const bool musicChanged = state.musicPercent != musicPercent;
    const bool soundChanged = state.soundPercent != soundPercent;
    state.musicPercent = musicPercent;
    state.soundPercent = soundPercent;
    if (musicChanged && state.musicSet) mixer().volumeMusic(scaledVolume(state.music, musicPercent));
    if (!soundChanged) return;
    for (const auto& [channel, volume] : state.channels) mixer().volume(channel, scaledVolume(volume, soundPercent));
}
