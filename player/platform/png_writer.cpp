#include "png_writer.h"

#include <csetjmp>
#include <vector>

#include <png.h>

namespace {

// Reads the pixel at (x, y) of a locked surface as its raw value.
Uint32 rawPixel(const SDL_Surface* surface, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
        case 1: return *p;
        case 2: return *reinterpret_cast<const Uint16*>(p);
        case 3:
            return SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16 : p[2] | p[1] << 8 | p[0] << 16;
        default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// The surface's pixels as rows of R, G, B bytes.
std::vector<png_byte> rgbRows(SDL_Surface* surface) {
    std::vector<png_byte> rgb(static_cast<size_t>(surface->w) * surface->h * 3);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return rgb;
    size_t at = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            SDL_GetRGB(rawPixel(surface, x, y), surface->format, &rgb[at], &rgb[at + 1], &rgb[at + 2]);
            at += 3;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rgb;
}

// libpng's output: appends to the string given as the write's io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng's flush: nothing to do in memory.
void flushNothing(png_structp) {}

// Runs libpng over prepared rows; its errors come back here through longjmp,
// so this function holds no object with a destructor.
bool writeRows(png_structp png, png_infop info, int width, int height, png_bytep* rows, std::string* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& bytes) {
    bytes.clear();
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    std::vector<png_byte> rgb = rgbRows(surface);
    std::vector<png_bytep> rows(static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * surface->w * 3;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info && writeRows(png, info, surface->w, surface->h, rows.data(), &bytes);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}
