// Pictures made in tests: PNG files of any colour type, bit depth and
// transparency written with libpng, JPEG files written with libjpeg, PNG copies
// of surfaces, and a comparison of two surfaces' layout and pixels.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// A PNG to write: its header, palette and transparency. Its samples come from
// `sampleAt` below unless rows are given.
struct TestPng {
    int width = 8;
    int height = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    int paletteSize = 0;               // entries of a made-up palette
    std::vector<png_byte> alphas;      // tRNS of a palette picture
    std::optional<png_color_16> transparent;  // tRNS of a gray or RGB picture
};

// The samples per pixel of a PNG colour type.
inline int pngChannels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

// A made-up sample c of pixel (x, y), within the bit depth (or the palette).
inline unsigned sampleAt(const TestPng& png, int x, int y, int c) {
    const unsigned mixed = static_cast<unsigned>(x * 7919 + y * 104729 + c * 1299709) * 2654435761u;
    const unsigned value = mixed >> 8;
    if (png.colourType == PNG_COLOR_TYPE_PALETTE) return value % static_cast<unsigned>(png.paletteSize);
    return value & ((1u << png.bitDepth) - 1);
}

// The rows of the PNG's made-up samples, packed as the file stores them.
inline std::vector<std::vector<png_byte>> testPngRows(const TestPng& png) {
    const int channels = pngChannels(png.colourType);
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(png.height));
    for (int y = 0; y < png.height; ++y) {
        std::vector<png_byte>& row = rows[y];
        row.assign((static_cast<size_t>(png.width) * channels * png.bitDepth + 7) / 8, 0);
        size_t bit = 0;
        for (int x = 0; x < png.width; ++x) {
            for (int c = 0; c < channels; ++c, bit += png.bitDepth) {
                const unsigned value = sampleAt(png, x, y, c);
                if (png.bitDepth == 16) {
                    row[bit / 8] = static_cast<png_byte>(value >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(value);
                } else {
                    row[bit / 8] |= static_cast<png_byte>(value << (8 - png.bitDepth - bit % 8));
                }
            }
        }
    }
    return rows;
}

// libpng's output: appends to the string given as the io pointer.
inline void appendTestPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng's flush: nothing to do in memory.
inline void flushTestPng(png_structp) {}

// Writes the PNG with libpng; runs inside libpng's longjmp guard, so it holds no object with a destructor.
inline bool writeTestPng(png_structp png, png_infop info, const TestPng& kind, png_colorp palette, png_bytepp rows,
                         std::string* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendTestPngBytes, flushTestPng);
    png_set_IHDR(png, info, kind.width, kind.height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind.paletteSize > 0) png_set_PLTE(png, info, palette, kind.paletteSize);
    if (!kind.alphas.empty() || kind.transparent) {
        png_color_16 colour = kind.transparent.value_or(png_color_16{});
        png_set_tRNS(png, info, kind.alphas.empty() ? nullptr : const_cast<png_bytep>(kind.alphas.data()),
                     static_cast<int>(kind.alphas.size()), kind.transparent ? &colour : nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// The bytes of the PNG file `kind` describes, its rows at `rows`.
inline std::string encodeTestPngRows(const TestPng& kind, std::vector<png_bytep> rows) {
    std::vector<png_color> palette(static_cast<size_t>(kind.paletteSize));
    for (int i = 0; i < kind.paletteSize; ++i)
        palette[i] = png_color{png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * i)};
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = writeTestPng(png, info, kind, palette.data(), rows.data(), &bytes);
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written);
    return bytes;
}

// The bytes of the PNG file `kind` describes, with made-up samples (or the given rows).
inline std::string encodeTestPng(const TestPng& kind, std::vector<std::vector<png_byte>> rows = {}) {
    if (rows.empty()) rows = testPngRows(kind);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    return encodeTestPngRows(kind, std::move(pointers));
}

// A PNG copy of a 32-bit surface: RGBA when `withAlpha`, else RGB.
inline std::string pngOfSurface(SDL_Surface* surface, bool withAlpha) {
    TestPng kind;
    kind.width = surface->w;
    kind.height = surface->h;
    kind.colourType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 value = 0;
            for (int b = 0; b < surface->format->BytesPerPixel; ++b)
                value |= static_cast<Uint32>(line[x * surface->format->BytesPerPixel + b]) << (8 * b);
            Uint8 r = 0, g = 0, bl = 0, a = 0;
            SDL_GetRGBA(value, surface->format, &r, &g, &bl, &a);
            rows[y].insert(rows[y].end(), {r, g, bl});
            if (withAlpha) rows[y].push_back(a);
        }
    }
    SDL_UnlockSurface(surface);
    return encodeTestPng(kind, std::move(rows));
}

// A JPEG to write with libjpeg.
struct TestJpeg {
    int width = 16;
    int height = 16;
    int components = 3;      // 1 gray, 3 RGB (stored as YCbCr), 4 CMYK
    bool progressive = false;
    bool fullChroma = false;  // 4:4:4 instead of 4:2:0
    int quality = 75;
    int restartRows = 0;
    bool arithmetic = false;
    std::vector<jpeg_scan_info> scans;  // a scan script of its own, when not empty
};

// The bytes of the JPEG file `kind` describes, with made-up samples.
inline std::string encodeTestJpeg(const TestJpeg& kind) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(kind.width);
    info.image_height = static_cast<JDIMENSION>(kind.height);
    info.input_components = kind.components;
    info.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : kind.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kind.quality, TRUE);
    if (kind.progressive) jpeg_simple_progression(&info);
    if (kind.fullChroma) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    info.restart_in_rows = kind.restartRows;
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    if (!kind.scans.empty()) {
        info.scan_info = kind.scans.data();
        info.num_scans = static_cast<int>(kind.scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(kind.width) * kind.components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < kind.width; ++x)
            for (int c = 0; c < kind.components; ++c)
                row[static_cast<size_t>(x) * kind.components + c] =
                    static_cast<JSAMPLE>((x * 9 + y * 5 + c * 80 + (x * y) % 23) & 0xff);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Expects two surfaces to have the same size, flags, pixel format (masks,
// colour key, alpha, palette) and pixels, row by row.
inline void expectSameSurface(SDL_Surface* expected, SDL_Surface* actual) {
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->w, expected->w);
    EXPECT_EQ(actual->h, expected->h);
    EXPECT_EQ(actual->flags, expected->flags);
    EXPECT_EQ(actual->pitch, expected->pitch);
    const SDL_PixelFormat& e = *expected->format;
    const SDL_PixelFormat& a = *actual->format;
    EXPECT_EQ(a.BitsPerPixel, e.BitsPerPixel);
    EXPECT_EQ(a.BytesPerPixel, e.BytesPerPixel);
    EXPECT_EQ(a.Rmask, e.Rmask);
    EXPECT_EQ(a.Gmask, e.Gmask);
    EXPECT_EQ(a.Bmask, e.Bmask);
    EXPECT_EQ(a.Amask, e.Amask);
    EXPECT_EQ(a.colorkey, e.colorkey);
    EXPECT_EQ(a.alpha, e.alpha);
    ASSERT_EQ(a.palette != nullptr, e.palette != nullptr);
    if (e.palette) {
        ASSERT_EQ(a.palette->ncolors, e.palette->ncolors);
        for (int i = 0; i < e.palette->ncolors; ++i) {
            const SDL_Color& ec = e.palette->colors[i];
            const SDL_Color& ac = a.palette->colors[i];
            EXPECT_TRUE(ec.r == ac.r && ec.g == ac.g && ec.b == ac.b && ec.unused == ac.unused) << "palette entry " << i;
        }
    }
    if (actual->w != expected->w || actual->h != expected->h || a.BytesPerPixel != e.BytesPerPixel) return;
    const size_t rowBytes = static_cast<size_t>(expected->w) * e.BytesPerPixel;
    for (int y = 0; y < expected->h; ++y) {
        const auto* er = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        const auto* ar = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(ar), rowBytes),
                  std::string(reinterpret_cast<const char*>(er), rowBytes))
            << "row " << y;
    }
}

// A 1-bit gray PNG of width x height pixels, all black: a few KB for millions
// of pixels. Every row is the same buffer, so making it takes no big allocation.
inline std::string blackPng(int width, int height) {
    TestPng kind;
    kind.width = width;
    kind.height = height;
    kind.colourType = PNG_COLOR_TYPE_GRAY;
    kind.bitDepth = 1;
    std::vector<png_byte> row((static_cast<size_t>(width) + 7) / 8, 0);
    return encodeTestPngRows(kind, std::vector<png_bytep>(static_cast<size_t>(height), row.data()));
}

// A big-endian 32-bit number as four bytes.
inline std::string bigEndian32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The signature and header of a 1 x 1 RGB PNG, then a chunk of type `type`
// that declares `length` bytes and holds only `held`.
inline std::string pngWithChunk(const char* type, uint32_t length, const std::string& held) {
    TestPng kind;
    kind.width = kind.height = 1;
    return encodeTestPng(kind).substr(0, 33) + bigEndian32(length) + type + held;
}

// A 49-byte PNG that ends inside a tEXt chunk of 100 bytes.
inline std::string pngCutInText() {
    return pngWithChunk("tEXt", 100, std::string("Comment\0", 8));
}

// A 32-byte GIF cut inside its first extension.
inline std::string gifCutInExtension() {
    return std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00\x21\xfe\x40", 16) + std::string(16, 'x');
}

// An XPM cut after its colour lines.
inline std::string xpmCutAfterColours() {
    return "/* XPM */\nstatic char *p[] = {\n\"2 2 2 1\",\n\"a c #000000\",\n\"b c #ffffff\",\n";
}
