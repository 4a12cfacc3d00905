// The format the mixer is opened with, by the player and by the checker alike.
#pragma once

// Audio sample rate and channels the mixer is opened with (16-bit samples).
inline constexpr int kAudioRate = 22050;
inline constexpr int kAudioChannels = 2;
