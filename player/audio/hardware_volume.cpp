/*
 * Turns the percent kept in audioState() into a mixer write and a bar on screen; a step changes
 * that percent first, then applies it and restarts the bar's frame count.
 */
#include "hardware_volume.h"

#include <SDL_gfxPrimitives.h>

#include "build_config.h"
#include "platform.h"
#include "audio_state.h"
#include "platform_state.h"

void setHardwareVolume(int percent) {
    if (!kHandheld) return;
    const int level = percent * 80 / 100;
    // The low byte holds one channel and the next byte the other: 100 percent gives level 80, so
    // 0x5050.
    const int bothChannels = (level & 0xff) | ((level & 0xff) << 8);
    platform().mixerControl(kMixerWritePcm, bothChannels);
}

void stepHardwareVolume(int step) {
    if (!kHandheld) return;
    // Only the sign of step counts; at 100 a step up reaches the return below.
    if (step > 0 && audioState().hardwareVolume <= 99) {
        audioState().hardwareVolume += 10;
    } else if (step < 0 && audioState().hardwareVolume >= 1) {
        audioState().hardwareVolume -= 10;
    } else {
        return;
    }
    setHardwareVolume(audioState().hardwareVolume);
    audioState().volumeBarFrames = kVolumeBarFrames;
}

void drawVolumeBar() {
    SDL_Surface* target = platformState().gameSurface.get();
    const int blocks = audioState().hardwareVolume / 10;
    if (!target || blocks < 1) return;
    const int slot = platformState().screenWidth / 10;
    // At width 320, slot 32 and inset 8 put the first block at 8 to 24.
    const int inset = slot / 4;
    const int top = platformState().screenHeight - 60;
    const int bottom = platformState().screenHeight - 20;
    for (int i = 0; i < blocks; ++i) {
        boxRGBA(target, static_cast<Sint16>(slot * i + inset), static_cast<Sint16>(top),
                static_cast<Sint16>(slot * (i + 1) - inset), static_cast<Sint16>(bottom),
                255, 0, 0, 128);
    }
}
