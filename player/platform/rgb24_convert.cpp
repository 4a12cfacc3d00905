/*
 * Repacks 3-byte pixels into 32-bit ones, row by row, by picking each colour's byte and shifting
 * it into the place the format gives it. The check and the conversion work as a pair: the
 * conversion tests only its allocation, so the check must have returned true for the same two
 * arguments.
 */
#include "rgb24_convert.h"

#include <cstdint>

namespace {

// Tells whether `mask` is one whole byte of a pixel of `bytes` bytes.
bool isWholeByte(Uint32 mask, int bytes) {
    for (int i = 0; i < bytes; ++i)
        if (mask == (Uint32{0xff} << (8 * i))) return true;
    return false;
}

// The byte of a 24-bit pixel, as SDL reads it on this machine, that holds `mask`.
int byteOf(Uint32 mask) {
    // A mask of 0xff0000 is shifted twice before it fits one byte, giving 2; 0xff gives 0.
    int index = 0;
    while (mask > 0xff) {
        mask >>= 8;
        ++index;
    }
    return index;
}

}  // namespace

bool convertsRgb24(const SDL_Surface* source, const SDL_PixelFormat* format) {
    // SDL reads a 24-bit pixel's bytes as a little-endian number.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !source || !format) return false;
    const SDL_PixelFormat* from = source->format;
    if (from->BytesPerPixel != 3 || from->palette || from->Amask != 0) return false;
    // The conversion reads `pixels` directly without locking, so a surface that needs a lock is
    // refused here.
    if (source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL) || SDL_MUSTLOCK(source)) return false;
    if (!isWholeByte(from->Rmask, 3) || !isWholeByte(from->Gmask, 3) || !isWholeByte(from->Bmask, 3)) return false;
    return format->BytesPerPixel == 4 && !format->palette && format->Amask == 0 && isWholeByte(format->Rmask, 4) &&
           isWholeByte(format->Gmask, 4) && isWholeByte(format->Bmask, 4);
}

SurfacePtr convertRgb24(const SDL_Surface* source, const SDL_PixelFormat* format) {
    // The alpha mask is 0, and the unused byte of each pixel stays 0.
    SurfacePtr target(SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h, 32, format->Rmask, format->Gmask,
                                           format->Bmask, 0));
    if (!target) return nullptr;
    const int r = byteOf(source->format->Rmask), g = byteOf(source->format->Gmask), b = byteOf(source->format->Bmask);
    const int rShift = format->Rshift, gShift = format->Gshift, bShift = format->Bshift;
    for (int y = 0; y < source->h; ++y) {
        // Rows start at multiples of the pitch, which may exceed three times the width because of
        // padding.
        const auto* in = static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch;
        auto* out = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch);
        for (int x = 0; x < source->w; ++x, in += 3) {
            out[x] = (Uint32{in[r]} << rShift) | (Uint32{in[g]} << gShift) | (Uint32{in[b]} << bShift);
        }
    }
    return target;
}
