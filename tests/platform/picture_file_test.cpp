// The picture loader: every PNG and JPEG decodes into exactly the surface
// SDL_image's IMG_Load makes of it (layout and pixels), and everything else a
// game could hand it (other formats, cut files, huge headers, empty files) is
// refused quickly, with its reason, from memory and through the game's files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "file_io.h"
#include "jpeg_decode.h"
#include "picture_file.h"
#include "session_fixture.h"
#include "session_state.h"
#include "test_files.h"
#include "test_pictures.h"

// The sanitizers' allocation hooks, when the tests are built with them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {

// What SDL_image makes of `bytes`.
SurfacePtr imgLoad(const std::string& bytes) {
    // The stream reads the bytes in place, so they must outlive this call. The final 1 makes
    // SDL_image close the stream whether or not the picture loads.
    return SurfacePtr(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

// Expects the loader to make of `bytes` what SDL_image makes of them.
void expectAsImgLoad(const std::string& bytes) {
    SurfacePtr expected = imgLoad(bytes);
    // A fatal failure returns from this helper only; a caller's loop still goes on to its next
    // case. Bytes that SDL_image itself cannot read fail here, so this helper suits only pictures
    // that both decoders accept.
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    DecodedPicture decoded = decodePicture(bytes);
    ASSERT_NE(decoded.surface, nullptr) << decoded.problem;
    EXPECT_EQ(decoded.problem, "");
    expectSameSurface(expected.get(), decoded.surface.get());
}

// A transparent gray or RGB colour for a tRNS chunk.
png_color_16 colour16(png_uint_16 red, png_uint_16 green, png_uint_16 blue, png_uint_16 gray) {
    // Zeroed first, so the palette index field, which has no parameter here, has a fixed value.
    png_color_16 colour{};
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    colour.gray = gray;
    return colour;
}

// A TestPng of the given kind.
TestPng png(int colourType, int bitDepth, int width = 13, int height = 7) {
    // The default width of 13 makes rows of few bits end inside a byte: 13 pixels of 1 bit fill
    // one byte and 5 bits of the next, and 13 of 4 bits fill 6 bytes and a half. A decoder that
    // mishandles the padding bits shows up here.
    TestPng kind;
    kind.colourType = colourType;
    kind.bitDepth = bitDepth;
    kind.width = width;
    kind.height = height;
    // The palette must fit the depth: 1 bit can index 2 entries and 2 bits can index 4, of which 3
    // are used. The deeper kinds get 11, which fits in the 16 that 4 bits can index.
    if (colourType == PNG_COLOR_TYPE_PALETTE) kind.paletteSize = bitDepth == 1 ? 2 : bitDepth == 2 ? 3 : 11;
    return kind;
}

// `kind` with the Adam7 interlace.
TestPng interlaced(TestPng kind) {
    // The parameter is a copy, so the caller's kind stays as it was and these helpers can be
    // nested freely.
    kind.interlaced = true;
    return kind;
}

// `kind` with these tRNS entries of a palette.
TestPng withAlphas(TestPng kind, std::vector<png_byte> alphas) {
    // The list may be shorter than the palette; PNG treats the entries after its end as opaque.
    // With {0} on an 11-entry palette, entry 0 is transparent and the other ten are opaque.
    kind.alphas = std::move(alphas);
    return kind;
}

// `kind` with this transparent colour.
TestPng withTransparent(TestPng kind, png_color_16 colour) {
    kind.transparent = colour;
    return kind;
}

// The first `count` bytes of `bytes`.
std::string cut(const std::string& bytes, size_t count) {
    // A count past the end gives the whole string, so a caller must pass a smaller one to get a
    // cut file.
    return bytes.substr(0, count);
}

// The largest single allocation made while the hooks are installed.
size_t largestAllocation = 0;
// This runs inside the allocator, so it only compares and stores; allocating here would call it
// again.
void noteAllocation(const volatile void*, size_t size) {
    if (size > largestAllocation) largestAllocation = size;
}
// Frees are ignored because the test measures the largest single request, not the memory in use.
void noteFree(const volatile void*) {}

TEST(PictureFileTest, PngDecodesAsImgLoadDoes) {
    // The small interlaced sizes leave some Adam7 passes without pixels. At 1 x 1 only the first
    // pass has one; at 5 x 3 the third pass is empty, as it starts at row 4, while the second
    // still has the pixel at column 4.
    const TestPng cases[] = {
        png(PNG_COLOR_TYPE_GRAY, 1),
        png(PNG_COLOR_TYPE_GRAY, 2),
        png(PNG_COLOR_TYPE_GRAY, 4),
        png(PNG_COLOR_TYPE_GRAY, 8),
        png(PNG_COLOR_TYPE_GRAY, 16),
        withTransparent(png(PNG_COLOR_TYPE_GRAY, 1), colour16(0, 0, 0, 1)),
        withTransparent(png(PNG_COLOR_TYPE_GRAY, 8), colour16(0, 0, 0, 77)),
        withTransparent(png(PNG_COLOR_TYPE_GRAY, 16), colour16(0, 0, 0, 0x1234)),
        png(PNG_COLOR_TYPE_GRAY_ALPHA, 8),
        png(PNG_COLOR_TYPE_GRAY_ALPHA, 16),
        png(PNG_COLOR_TYPE_PALETTE, 1),
        png(PNG_COLOR_TYPE_PALETTE, 2),
        png(PNG_COLOR_TYPE_PALETTE, 4),
        png(PNG_COLOR_TYPE_PALETTE, 8),
        withAlphas(png(PNG_COLOR_TYPE_PALETTE, 8), {255, 255, 0, 255}),    // one transparent entry: a colour key
        withAlphas(png(PNG_COLOR_TYPE_PALETTE, 4), {0}),                   // the first entry transparent
        withAlphas(png(PNG_COLOR_TYPE_PALETTE, 8), {255, 255, 255}),       // all opaque: no key
        withAlphas(png(PNG_COLOR_TYPE_PALETTE, 8), {0, 255, 0}),           // two transparent: alpha
        withAlphas(png(PNG_COLOR_TYPE_PALETTE, 2), {255, 128}),            // translucent: alpha
        png(PNG_COLOR_TYPE_RGB, 8),
        png(PNG_COLOR_TYPE_RGB, 16),
        withTransparent(png(PNG_COLOR_TYPE_RGB, 8), colour16(10, 20, 30, 0)),
        withTransparent(png(PNG_COLOR_TYPE_RGB, 16), colour16(0x1020, 0x3040, 0x5060, 0)),
        png(PNG_COLOR_TYPE_RGB_ALPHA, 8),
        png(PNG_COLOR_TYPE_RGB_ALPHA, 16),
        interlaced(png(PNG_COLOR_TYPE_GRAY, 2, 17, 19)),
        interlaced(png(PNG_COLOR_TYPE_PALETTE, 4, 17, 19)),
        interlaced(withAlphas(png(PNG_COLOR_TYPE_PALETTE, 8, 9, 9), {0, 50})),
        interlaced(png(PNG_COLOR_TYPE_RGB, 8, 33, 21)),
        interlaced(png(PNG_COLOR_TYPE_RGB_ALPHA, 16, 5, 3)),
        interlaced(png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, 1)),
        png(PNG_COLOR_TYPE_RGB, 8, 1, 1),
        png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 320, 240),
    };
    for (const TestPng& c : cases) {
        // The table's entries have no names, so the trace spells out the properties that tell a
        // failing case apart.
        SCOPED_TRACE(testing::Message() << "colour type " << c.colourType << ", " << c.bitDepth << " bits, "
                                        << c.width << " x " << c.height << (c.interlaced ? ", interlaced" : "")
                                        << ", " << c.alphas.size() << " palette alphas"
                                        << (c.transparent ? ", a transparent colour" : ""));
        expectAsImgLoad(encodeTestPng(c));
    }
}

// A TestJpeg of the given kind.
TestJpeg jpeg(int components, int width, int height) {
    TestJpeg kind;
    kind.components = components;
    kind.width = width;
    kind.height = height;
    return kind;
}

TEST(PictureFileTest, JpegDecodesAsImgLoadDoes) {
    // The variants below change one property each from what the jpeg helper gives, so a failure
    // points at that property.
    TestJpeg progressive = jpeg(3, 40, 24);
    progressive.progressive = true;
    TestJpeg fullChroma = jpeg(3, 17, 9);
    fullChroma.fullChroma = true;
    TestJpeg restarts = jpeg(3, 64, 48);
    restarts.restartRows = 1;
    TestJpeg arithmetic = jpeg(3, 20, 20);
    arithmetic.arithmetic = true;
    TestJpeg grayProgressive = jpeg(1, 31, 15);
    grayProgressive.progressive = true;
    // Several sizes are not multiples of the 8-pixel block: 37 pixels are four whole blocks and 5
    // over, so the decoder must drop the padding at the right and bottom edges.
    const TestJpeg cases[] = {jpeg(3, 16, 16),  jpeg(3, 1, 1),    jpeg(3, 37, 23), jpeg(1, 16, 16),
                              jpeg(4, 24, 8),   jpeg(3, 320, 240), progressive,    fullChroma,
                              restarts,         arithmetic,        grayProgressive};
    for (const TestJpeg& c : cases) {
        SCOPED_TRACE(testing::Message() << c.components << " components, " << c.width << " x " << c.height
                                        << (c.progressive ? ", progressive" : "") << (c.arithmetic ? ", arithmetic" : ""));
        expectAsImgLoad(encodeTestJpeg(c));
    }
}

TEST(PictureFileTest, CutJpegDecodesAsFarAsItGoesAsImgLoadDoes) {
    const std::string whole = encodeTestJpeg(jpeg(3, 64, 64));
    // Half the bytes still include the whole header, so both decoders must return a full-sized
    // surface, and what they put where the data ran out must match too. A PNG cut in its pixels is
    // refused instead, as the refusal cases below require.
    expectAsImgLoad(cut(whole, whole.size() / 2));
}

TEST(PictureFileTest, GamePicturesDecodeAsImgLoadDoes) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUON_GAMES_DIR)) {
        // Only the direct parent folder counts: images/a.png is checked, but images/old/a.png is
        // not, since its parent is "old".
        const std::string folder = entry.path().parent_path().filename().string();
        if (!entry.is_regular_file() || (folder != "images" && folder != "cutscenes")) continue;
        SCOPED_TRACE(entry.path().string());
        // Each regular file in these folders must be a picture that SDL_image reads; a note or
        // other stray file there fails the test.
        expectAsImgLoad(readWholeFile(entry.path().string()));
        ++checked;
    }
    // Keeps the test from passing when the folder names change and the loop finds next to nothing.
    EXPECT_GE(checked, 10);
}

TEST(PictureFileTest, TellsFormatsByTheirFirstBytes) {
    EXPECT_EQ(pictureFormat(encodeTestPng(png(PNG_COLOR_TYPE_RGB, 8))), PictureFormat::Png);
    EXPECT_EQ(pictureFormat(encodeTestJpeg(jpeg(3, 8, 8))), PictureFormat::Jpeg);
    // Seven of the eight signature bytes: a PNG is only told by the complete signature.
    EXPECT_EQ(pictureFormat("\x89PNG\r\n\x1a"), PictureFormat::Other);
    // The start-of-image marker alone is not enough to be called a JPEG.
    EXPECT_EQ(pictureFormat("\xff\xd8"), PictureFormat::Other);
    EXPECT_EQ(pictureFormat("GIF89a"), PictureFormat::Other);
    EXPECT_EQ(pictureFormat(""), PictureFormat::Other);
}

// A JPEG of the given size in its header, made by patching a small one's frame header.
std::string jpegClaiming(int width, int height) {
    std::string bytes = encodeTestJpeg(jpeg(3, 16, 16));
    // FF C0 marks a baseline frame header. After the two marker bytes come two of length and one
    // of precision, so the height starts at offset 5 and the width at 7.
    const size_t frame = bytes.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    // Sizes are stored high byte first in 16 bits, so neither may exceed 65535. 60000 is 0xEA60
    // and is written as EA, then 60. The pixel data stays that of the 16 x 16 picture.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    return bytes;
}

// A progressive JPEG of 190 scans: one for every DC coefficient, then one for
// each AC coefficient of each component.
std::string jpegOfManyScans() {
    TestJpeg kind = jpeg(3, 8, 8);
    kind.scans.resize(1);
    // The DC scan may hold all three components together. Its coefficient range stays at the zeros
    // that resize gave it, which selects coefficient 0 alone.
    kind.scans[0].comps_in_scan = 3;
    for (int c = 0; c < 3; ++c) kind.scans[0].component_index[c] = c;
    for (int c = 0; c < 3; ++c) {
        // Coefficients 1 to 63 for three components give 189 scans, and the DC scan makes 190,
        // well over the loader's 100.
        for (int k = 1; k < 64; ++k) {
            jpeg_scan_info scan{};
            // A progressive AC scan may hold one component only, so the three cannot share a scan
            // here.
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            scan.Ss = scan.Se = k;
            kind.scans.push_back(scan);
        }
    }
    return encodeTestJpeg(kind);
}

TEST(PictureFileTest, RefusesWhatIsNoPictureOrTooBigOrBroken) {
    // The reason is a part of the expected message, not all of it, so library wording around it
    // may differ.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The cuts below are measured on this file. 7 bytes stop short of the 8-byte signature; 20
    // bytes are the signature, the 8 bytes of chunk length and name, and the width without the
    // height; leaving off the last 20 removes the 12-byte end chunk and reaches into the chunk
    // before it.
    const std::string validPng = encodeTestPng(png(PNG_COLOR_TYPE_RGB, 8, 16, 16));
    // The size cases probe two separate limits. 4097 x 4096 keeps each side within 8192 but has
    // 16781312 pixels, 4096 over the pixel limit, while 8193 x 1 has few pixels and one side too
    // long.
    const Case cases[] = {
        {"an empty file", "", "the file is empty"},
        {"a 1-bit PNG of 16000 x 16000", blackPng(16000, 16000), "width exceeds user limit"},
        {"a PNG of 4097 x 4096", blackPng(4097, 4096), "4097 x 4096 pixels: more than"},
        {"a PNG 8193 pixels wide", blackPng(8193, 1), "width exceeds user limit"},
        {"a PNG 8193 pixels high", blackPng(1, 8193), "height exceeds user limit"},
        {"a 49-byte PNG cut inside a tEXt chunk", pngCutInText(),
         "the file ends inside the picture"},
        {"a PNG with a chunk of 2 GB declared", pngWithChunk("zzZz", 0x7ffffff0u, "xyz"),
         "the file ends inside the picture"},
        {"a PNG with a tEXt chunk of 1.8 GB declared", pngWithChunk("tEXt", 0x6e740064u, std::string("Comment\0", 8)),
         "the file ends inside the picture"},
        {"a PNG with an IDAT of 2 GB declared", pngWithChunk("IDAT", 0x7ffffff0u, "xyz"),
         "the file ends inside the picture"},
        {"a PNG cut in its pixels", cut(validPng, validPng.size() - 20), "the file ends inside the picture"},
        {"a PNG cut in its signature", cut(validPng, 7), "not a PNG or JPEG picture"},
        {"a PNG cut in its header", cut(validPng, 20), "the file ends inside the picture"},
        {"a 32-byte GIF cut inside its first extension", gifCutInExtension(), "not a PNG or JPEG picture"},
        {"an XPM cut after its colour lines", xpmCutAfterColours(), "not a PNG or JPEG picture"},
        {"a BMP", "BM" + std::string(60, '\0'), "not a PNG or JPEG picture"},
        {"a JPEG of 60000 x 60000 declared", jpegClaiming(60000, 60000), "60000 x 60000 pixels: more than"},
        {"a JPEG of 190 scans", jpegOfManyScans(), "more than 100 scans"},
        {"a JPEG cut in its header", cut(encodeTestJpeg(jpeg(3, 8, 8)), 40), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steady clock cannot jump when the system time is set. The limit of five seconds
        // catches a loader that works through a huge or many-scanned picture before refusing it.
        const auto start = std::chrono::steady_clock::now();
        DecodedPicture decoded = decodePicture(c.bytes);
        EXPECT_EQ(decoded.surface, nullptr);
        EXPECT_NE(decoded.problem, "");
        EXPECT_NE(decoded.problem.find(c.reason), std::string::npos) << decoded.problem;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(PictureFileTest, TheLimitsLetTheLargestPictureThrough) {
    // These sit exactly on the limits that the refusal cases step over: 4096 x 4096 and 8192 x
    // 2048 both make 16777216 pixels, and 8192 is the longest side. When a limit changes, both
    // tests must change with it.
    for (const auto& size : {std::pair{4096, 4096}, std::pair{8192, 2048}, std::pair{1, 8192}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        DecodedPicture decoded = decodePicture(blackPng(size.first, size.second));
        ASSERT_NE(decoded.surface, nullptr) << decoded.problem;
        EXPECT_EQ(decoded.surface->w, size.first);
        EXPECT_EQ(decoded.surface->h, size.second);
    }
}

TEST(PictureFileTest, HugeHeadersAndChunksAreRefusedWithoutABigAllocation) {
    const std::pair<const char*, std::string> cases[] = {
        {"a 1-bit PNG of 16000 x 16000", blackPng(16000, 16000)},
        {"a PNG of 4097 x 4096", blackPng(4097, 4096)},
        {"a tEXt chunk of 1.8 GB declared", pngWithChunk("tEXt", 0x6e740064u, std::string("Comment\0", 8))},
        {"a zTXt chunk of 2 GB declared", pngWithChunk("zTXt", 0x7ffffff0u, std::string("Comment\0\0x", 10))},
        {"an iTXt chunk of 2 GB declared", pngWithChunk("iTXt", 0x7ffffff0u, "Comment")},
        {"an iCCP chunk of 2 GB declared", pngWithChunk("iCCP", 0x7ffffff0u, std::string("icc\0\0x", 6))},
        {"an unknown chunk of 2 GB declared", pngWithChunk("zzZz", 0x7ffffff0u, "xyz")},
        {"an IDAT of 2 GB declared", pngWithChunk("IDAT", 0x7ffffff0u, "xyz")},
        {"a JPEG of 60000 x 60000 declared", jpegClaiming(60000, 60000)},
    };
    // The hook function is declared weak, so its address is null in a build without the
    // sanitizers; calling it there would crash.
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "no allocation hooks in this build";
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The files themselves stay under 64 KiB, so a large request can only come from a size the
        // file declares or its pixels would need.
        EXPECT_LT(bytes.size(), 64u << 10);
        // The hook keeps a running maximum, so it must start from zero for each case, or an
        // earlier one would count against the next.
        largestAllocation = 0;
        __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
        DecodedPicture decoded = decodePicture(bytes);
        __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
        EXPECT_EQ(decoded.surface, nullptr);
        // One MiB is far below what the headers claim: 0x7ffffff0 is 2147483632 bytes, and 60000 x
        // 60000 is 3.6 billion pixels. Buffering a declared chunk or making the surface before the
        // check would break this bound.
        EXPECT_LT(largestAllocation, 1u << 20);
    }
}

// Points the session at a game folder inside a scratch folder, so the loader can be tried through
// the game's files. The folder is a member, so it exists before SetUp runs and is destroyed before
// the base fixture's own members.
class GamePictureTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Set after the base's SetUp, so nothing done there can replace it.
        session.GameDir = dir.at("g");
    }
    ScratchDir dir;
};

TEST_F(GamePictureTest, LoadsThroughTheGameFilesAndNamesTheFileAndReasonWhenItCannot) {
    dir.write("g/game.ini", "[general]\n");
    // The pictures are not square, so a surface with its sides swapped would fail the size checks
    // below.
    dir.write("g/images/good.png", encodeTestPng(png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 16, 32)));
    dir.write("g/cutscenes/good.jpg", encodeTestJpeg(jpeg(3, 32, 16)));
    dir.write("g/images/huge.png", blackPng(16000, 16000));
    dir.write("g/images/empty.png", "");
    session.debugEnabled = 1;
    SurfacePtr picture = loadGamePicture("images", "good.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 16);
    picture = loadGamePicture("cutscenes", "good.jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->h, 16);
    struct Case {
        const char* name;
        const char* reason;
    };
    // The last name climbs out of the images folder and the game folder. It must be told in the
    // same words as a missing file.
    const Case cases[] = {{"huge.png", "Invalid IHDR data (Image width exceeds user limit"},
                          {"empty.png", "the file is empty"},
                          {"missing.png", "no such file in the game"},
                          {"../../escape.png", "no such file in the game"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture starts anew for each case, after the good pictures have loaded, so a message can
        // only come from the load being checked.
        testing::internal::CaptureStdout();
        EXPECT_EQ(loadGamePicture("images", c.name), nullptr);
        const std::string output = testing::internal::GetCapturedStdout();
        // The folder, name and reason must stand together in one message, such as
        // "images/empty.png: error: cannot load picture: the file is empty". It is searched for
        // rather than compared, so other output may surround it.
        EXPECT_NE(output.find(std::string("images/") + c.name + ": error: cannot load picture: " + c.reason),
                  std::string::npos)
            << output;
    }
}

}  // namespace
