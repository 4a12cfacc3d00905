/*
 * Turns the session's loudness into a mixer register value and a row of half-transparent red
 * blocks. A step updates the session value, writes it out and restarts the bar's frame count,
 * which drawVolumeBar itself does not check.
 */
#include "hardware_volume.h"

#include <SDL_gfxPrimitives.h>

#include "build_config.h"
#include "platform.h"
#include "session_state.h"

void setHardwareVolume(int percent) {
    if (!kHandheld) return;
    const int level = percent * 80 / 100;
    // Left level in the low byte, right in the next: 50 percent gives level 40, so 0x2828.
    const int bothChannels = (level & 0xff) | ((level & 0xff) << 8);
    platform().mixerControl(kMixerWritePcm, bothChannels);
}

void stepHardwareVolume(int step) {
    if (!kHandheld) return;
    if (step > 0 && session.hardwareVolume <= 99) {
        session.hardwareVolume += 10;
    } else if (step < 0 && session.hardwareVolume >= 1) {
        session.hardwareVolume -= 10;
    } else {
        return;
    }
    setHardwareVolume(session.hardwareVolume);
    session.volumeBarFrames = kVolumeBarFrames;
}

void drawVolumeBar() {
    SDL_Surface* target = session.gameSurface.get();
    const int blocks = session.hardwareVolume / 10;
    if (!target || blocks < 1) return;
    const int slot = session.screenWidth / 10;
    // On a 320-pixel-wide screen slot is 32 and inset 8, so the first block spans 8 to 24.
    const int inset = slot / 4;
    const int top = session.screenHeight - 60;
    const int bottom = session.screenHeight - 20;
    for (int i = 0; i < blocks; ++i) {
        boxRGBA(target, static_cast<Sint16>(slot * i + inset), static_cast<Sint16>(top),
                static_cast<Sint16>(slot * (i + 1) - inset), static_cast<Sint16>(bottom),
                255, 0, 0, 128);
    }
}
