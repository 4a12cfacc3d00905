/*
 * Chooses the video mode's depth: an 8-bit display gives 16 or 32, a deeper or unknown one 0.
 */
#include "video_depth.h"

#include <SDL.h>

#include "build_config.h"

int videoModeBitsFor(int displayBits, bool handheld) {
    if (displayBits <= 0 || displayBits > 8) return 0;
    return handheld ? 16 : 32;
}

int videoModeBits() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info || !info->vfmt) return 0;
    return videoModeBitsFor(info->vfmt->BitsPerPixel, kHandheld);
}
