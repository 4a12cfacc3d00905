/*
 * Makes SDL's dummy video driver (8 bits per pixel when asked for "the
 * display's depth") behave like the handheld's 16-bit screen: a program's
 * request for depth 0 becomes one for 16. Preloaded into a dynamically linked
 * ARM player by scripts/handheld-budget.sh; a static player takes no preload.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>

typedef void* (*SetVideoMode)(int width, int height, int bpp, uint32_t flags);

/* SDL 1.2's SDL_SetVideoMode, with depth 0 taken as 16. */
void* SDL_SetVideoMode(int width, int height, int bpp, uint32_t flags) {
    static SetVideoMode next;
    if (!next) next = (SetVideoMode)dlsym(RTLD_NEXT, "SDL_SetVideoMode");
    if (!next) return 0;
    return next(width, height, bpp == 0 ? 16 : bpp, flags);
}
