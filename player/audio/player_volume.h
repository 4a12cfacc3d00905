// The player's own music and sound volumes, set in its settings screen, over
// the volumes the game sets: every volume the game gives the mixer goes through
// here, scaled by the player's percent, and is remembered so that a changed
// percent applies at once to the music and to the sounds playing.
#pragma once

// Sets the music's volume the game asks for (0 to 128), scaled by the player's music percent.
void setMusicVolume(int volume);

// Sets the volume the game asks for on `channel` (0 to 128), scaled by the player's sound percent.
void setChannelVolume(int channel, int volume);

// Sets the player's percents (0 to 100) and applies them at once.
void setPlayerVolumes(int musicPercent, int soundPercent);

// Returns `volume` scaled by `percent` (clamped to 0..100), as the mixer gets it.
int scaledVolume(int volume, int percent);
