// The handheld's hardware volume: the PCM level of "/dev/mixer", the volume
// buttons' steps and the red bar that shows the new level.
#pragma once

// Frames the volume bar stays on screen after a change (two seconds).
inline constexpr int kVolumeBarFrames = 60;

// Sets the hardware PCM level to percent x 80 / 100 on both channels (handheld only).
void setHardwareVolume(int percent);

// Moves hardwareVolume by +10 or -10 within 0..100, applies it and shows the bar.
void stepHardwareVolume(int step);

// Draws one red block per 10 percent across the bottom of gameSurface.
void drawVolumeBar();
