#include "png_decode.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// The largest ancillary chunk libpng would read into memory and how many such
// chunks it would keep. All of them are skipped unread (see below), so these
// only bound what a later change could let through.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;
constexpr png_uint_32 kMaxKeptChunks = 1000;

// The bytes libpng reads from, the first error it reported and the first
// warning before it (libpng tells why it refuses a header in a warning).
struct PngSource {
    const unsigned char* data = nullptr;
    std::size_t left = 0;
    std::string problem;
    std::string warning;
};

// libpng's read callback: a read past the end of the data is an error, so a
// file cut anywhere ends the decoding instead of feeding libpng nothing.
void readFromMemory(png_structp png, png_bytep out, png_size_t size) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (size > source->left) png_error(png, "the file ends inside the picture");
    std::memcpy(out, source->data, size);
    source->data += size;
    source->left -= size;
}

// libpng's error callback: keeps the first message and returns to the guarded step.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    if (source->problem.empty()) {
        source->problem = message;
        if (!source->warning.empty()) source->problem += " (" + source->warning + ")";
    }
    png_longjmp(png, 1);
}

// libpng's warnings are not shown (they do not stop the decoding); the first is kept for an error's text.
void onWarning(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    if (source->warning.empty()) source->warning = message;
}

// Owns libpng's read and info structures.
class PngReader {
public:
    explicit PngReader(PngSource& source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (png_) png_set_read_fn(png_, &source, readFromMemory);
    }
    ~PngReader() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // True when both structures were made.
    bool ready() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// The header fields the loader works with.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

// What the transformations chose: the colour key (-1 for none; any other value
// is mapped from the transparent colour unless the picture has a palette) and
// that colour, which libpng keeps in its info structure.
struct PngLayout {
    PngHeader header;  // after the transformations
    int channels = 0;
    int colourKey = -1;
    png_color_16p transparent = nullptr;
};

// Runs one step of the decoding. libpng's errors come back here through
// longjmp, so a step holds no object with a destructor. False after an error.
template <typename Step>
bool guarded(png_structp png, const Step& step) {
    if (setjmp(png_jmpbuf(png))) return false;
    step();
    return true;
}

// Reads the header fields of the info structure.
PngHeader headerOf(png_structp png, png_infop info) {
    PngHeader header;
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType, nullptr, nullptr,
                 nullptr);
    return header;
}

// For a palette's transparency: the one fully transparent entry (-1 for none)
// when every other entry is opaque; -2 when some entry is translucent or more
// than one is transparent, so that the picture needs an alpha channel.
int paletteKey(png_const_bytep alphas, int count) {
    int key = -1;
    for (int i = 0; i < count; ++i) {
        if (alphas[i] == 0) {
            if (key >= 0) return -2;
            key = i;
        } else if (alphas[i] != 255) {
            return -2;
        }
    }
    return key;
}

// Sets the transformations SDL_image's loader asks for and reads the layout
// they give; called inside a guarded step.
void chooseLayout(png_structp png, png_infop info, PngLayout& layout) {
    const int colourType = headerOf(png, info).colourType;
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_bytep alphas = nullptr;
        int count = 0;
        png_get_tRNS(png, info, &alphas, &count, &layout.transparent);
        const int key = colourType == PNG_COLOR_TYPE_PALETTE ? paletteKey(alphas, count) : 0;
        if (key == -2) {
            png_set_expand(png);  // alpha from the palette's transparency
        } else {
            layout.colourKey = key;
        }
    }
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout.header = headerOf(png, info);
    layout.channels = png_get_channels(png, info);
}

// Makes the surface of the layout: a palette for one channel of 8 bits, else
// bytes in R, G, B (, A) order, with the colour key set.
SurfacePtr surfaceFor(const PngLayout& layout) {
    const PngHeader& header = layout.header;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (header.colourType != PNG_COLOR_TYPE_PALETTE) {
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            r = 0x000000ff, g = 0x0000ff00, b = 0x00ff0000, a = layout.channels == 4 ? 0xff000000 : 0;
        } else {
            const int shift = layout.channels == 4 ? 0 : 8;
            r = 0xff000000 >> shift, g = 0x00ff0000 >> shift, b = 0x0000ff00 >> shift, a = 0x000000ff >> shift;
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(header.width),
                                            static_cast<int>(header.height), header.bitDepth * layout.channels, r, g,
                                            b, a));
    if (!surface || layout.colourKey == -1) return surface;
    Uint32 key = static_cast<Uint32>(layout.colourKey);
    if (header.colourType != PNG_COLOR_TYPE_PALETTE) {
        const png_color_16& colour = *layout.transparent;
        key = SDL_MapRGB(surface->format, static_cast<Uint8>(colour.red), static_cast<Uint8>(colour.green),
                         static_cast<Uint8>(colour.blue));
    }
    SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, key);
    return surface;
}

// Fills the surface's palette: a gray ramp for gray pictures, else the file's palette.
void fillPalette(png_structp png, png_infop info, int colourType, SDL_Palette* palette) {
    if (!palette) return;
    if (colourType == PNG_COLOR_TYPE_GRAY) {
        palette->ncolors = 256;
        for (int i = 0; i < 256; ++i) palette->colors[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 0};
        return;
    }
    png_colorp colours = nullptr;
    int count = 0;
    if (!png_get_PLTE(png, info, &colours, &count) || count <= 0) return;
    palette->ncolors = count < 256 ? count : 256;
    for (int i = 0; i < palette->ncolors; ++i)
        palette->colors[i] = SDL_Color{colours[i].red, colours[i].green, colours[i].blue, 0};
}

// Sets libpng's own limits on what it reads.
void limitReader(png_structp png) {
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxKeptChunks);
    // Only IHDR, PLTE, tRNS, IDAT and IEND make the pixels; every other chunk
    // (text, colour profiles, unknown ones) is skipped without a buffer, so a
    // chunk that claims gigabytes costs nothing before the file ends.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// Decodes every row into the surface, whose rows hold libpng's; false when
// libpng stops with an error.
bool readPixels(png_structp png, SDL_Surface* surface) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    return guarded(png, [&] { png_read_image(png, rows.data()); });
}

// A refused picture with its reason.
DecodedPicture refused(std::string problem) {
    return DecodedPicture{nullptr, std::move(problem)};
}

}  // namespace

DecodedPicture decodePng(const unsigned char* data, std::size_t size) {
    PngSource source{data, size, {}, {}};
    PngReader reader(source);
    if (!reader.ready()) return refused("out of memory");
    png_structp png = reader.png();
    png_infop info = reader.info();
    limitReader(png);
    if (!guarded(png, [&] { png_read_info(png, info); })) return refused(source.problem);
    const PngHeader header = headerOf(png, info);
    if (std::string problem = pictureSizeProblem(header.width, header.height); !problem.empty())
        return refused(problem);
    PngLayout layout;
    if (!guarded(png, [&] { chooseLayout(png, info, layout); })) return refused(source.problem);
    SurfacePtr surface = surfaceFor(layout);
    if (!surface) return refused("out of memory");
    if (png_get_rowbytes(png, info) > surface->pitch) return refused("unexpected pixel layout");
    if (!readPixels(png, surface.get())) return refused(source.problem);
    fillPalette(png, info, layout.header.colourType, surface->format->palette);
    return DecodedPicture{std::move(surface), {}};
}
