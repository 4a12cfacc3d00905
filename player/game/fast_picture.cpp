/*
 * Swaps a picture for a colour-keyed copy when that draws the same, and keeps the copy beside the
 * picture for later frames. The two public pickers go through fastCopy, which calls keyedCopy only
 * for a new picture or changed colour masks. Whenever no copy can be made, the original picture is
 * blitted, so callers need no case of their own.
 */
#include "fast_picture.h"

#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Tells whether `picture` has per-pixel alpha in 32 bits with the colour masks of `target`.
bool keyable(const SDL_Surface* picture, const SDL_Surface* target) {
    const SDL_PixelFormat* p = picture->format;
    const SDL_PixelFormat* t = target->format;
    // Equal colour masks let pixel values be carried over unconverted. A picture that already has
    // a colour key or run-length encoding is left as it is.
    return (picture->flags & SDL_SRCALPHA) && p->Amask != 0 && p->BytesPerPixel == 4 && t->BytesPerPixel == 4 &&
           !t->palette && p->Rmask == t->Rmask && p->Gmask == t->Gmask && p->Bmask == t->Bmask &&
           !(picture->flags & SDL_SRCCOLORKEY) && !(picture->flags & SDL_RLEACCEL);
}

// Reads the pixels of a 32-bit surface row by row.
std::vector<Uint32> readPixels(SDL_Surface* surface) {
    std::vector<Uint32> pixels(static_cast<size_t>(surface->w) * surface->h);
    // A failed lock gives an empty vector, which keyedCopy takes as "no copy".
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    for (int y = 0; y < surface->h; ++y) {
        // Rows are copied one at a time because pitch may exceed width * 4; the result is packed
        // without padding.
        std::memcpy(&pixels[static_cast<size_t>(y) * surface->w],
                    static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return pixels;
}

// The smallest colour value (within `colours`) not among `used`.
Uint32 unusedColour(const std::unordered_set<Uint32>& used, Uint32 colours) {
    // With 0, 1 and 3 in use the key is 2. A colour in use would turn opaque pixels clear.
    Uint32 key = 0;
    while (used.count(key & colours) != 0) ++key;
    return key & colours;
}

}  // namespace

SurfacePtr keyedCopy(SDL_Surface* picture, const SDL_Surface* target) {
    if (!keyable(picture, target) || picture->w <= 0 || picture->h <= 0) return nullptr;
    const SDL_PixelFormat* f = picture->format;
    const Uint32 colours = f->Rmask | f->Gmask | f->Bmask;
    std::vector<Uint32> pixels = readPixels(picture);
    if (pixels.empty()) return nullptr;
    std::unordered_set<Uint32> used;
    for (Uint32 pixel : pixels) {
        const Uint32 alpha = pixel & f->Amask;
        if (alpha != 0 && alpha != f->Amask) return nullptr;  // partly transparent: needs blending
        // Colours of clear pixels don't count as used, since those pixels are overwritten with the
        // key.
        if (alpha != 0) used.insert(pixel & colours);
    }
    const Uint32 key = unusedColour(used, colours);
    // The alpha mask is 0, so the blit goes by the key alone.
    SurfacePtr copy(SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, f->Rmask, f->Gmask, f->Bmask, 0));
    if (!copy) return nullptr;
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch);
        for (int x = 0; x < picture->w; ++x) {
            const Uint32 pixel = pixels[static_cast<size_t>(y) * picture->w + x];
            // With alpha in the top byte, 0xFF102030 becomes 0x00102030, while 0x00FFFFFF becomes
            // the key.
            row[x] = (pixel & f->Amask) != 0 ? (pixel & colours) : key;
        }
    }
    // Set only after the pixels are written, because a run-length encoded surface must be locked
    // before its pixels are touched.
    if (SDL_SetColorKey(copy.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, key) != 0) return nullptr;
    return copy;
}

namespace {

// The picture to blit for `image` onto `target`, its copy kept in `drawing`.
SDL_Surface* fastCopy(SDL_Surface* image, DrawingCopy& drawing, const SDL_Surface* target) {
    if (!image || !target) return image;
    // A copy made for a surface of other colour masks is made again.
    const bool stale = drawing.surface && (drawing.surface->format->Rmask != target->format->Rmask ||
                                           drawing.surface->format->Gmask != target->format->Gmask ||
                                           drawing.surface->format->Bmask != target->format->Bmask);
    if (drawing.madeFrom != image || stale) {
        drawing.surface = keyedCopy(image, target);
        // Remembered even when no copy came out, so an unsuitable picture isn't scanned again on
        // every frame.
        drawing.madeFrom = image;
    }
    // The surface stays owned by `drawing` or the object; callers must not free it.
    return drawing.surface ? drawing.surface.get() : image;
}

}  // namespace

SDL_Surface* fastPicture(const ObjectDef& object, const SDL_Surface* target) {
    return fastCopy(object.image.get(), object.drawing, target);
}

SDL_Surface* fastOverFloorPicture(const ObjectDef& object, const SDL_Surface* target) {
    if (!object.overFloor) return fastPicture(object, target);
    // This picture has its own DrawingCopy, so drawing an object both ways doesn't rebuild copies
    // in turn.
    return fastCopy(object.overFloor->picture.get(), object.overFloor->drawing, target);
}
