// The picture check of a replay: a frame built of the demo game's tiles with a
// text box, fingerprinted as recorded on a 24-bit display, against the same
// frame with a real fault (seen) or as another display or SDL shows it (not
// seen); the fingerprint's words read back the same; the tolerance follows the
// displays' bits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "fingerprint_text.h"
#include "picture_fingerprint.h"
#include "png_decode.h"
#include "sdl_handles.h"
#include "test_files.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kTile = 16;

// A 32-bit surface of the frame's size.
SurfacePtr blankFrame() {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32, 0xff0000, 0xff00, 0xff, 0));
}

// The demo game's tile sheet.
const SDL_Surface* sheet() {
    static SurfacePtr picture = [] {
        const std::string bytes = readWholeFile(std::string(QUON_GAMES_DIR) + "/mossbrook/images/mossbrook.png");
        DecodedPicture decoded = decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        EXPECT_TRUE(decoded.surface) << decoded.problem;
        return std::move(decoded.surface);
    }();
    return picture.get();
}

// The opaque pixels of the sheet's tile at (left, top).
int opaquePixels(SDL_Surface* tiles, int left, int top) {
    int opaque = 0;
    for (int y = top; y < top + kTile; ++y) {
        for (int x = left; x < left + kTile; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, static_cast<const Uint8*>(tiles->pixels) + y * tiles->pitch + x * 4, sizeof pixel);
            if ((pixel & tiles->format->Amask) != 0) opaque += 1;
        }
    }
    return opaque;
}

// The numbers (row by row) of the sheet's tiles that are mostly drawn: the
// grounds, walls and objects a zone shows.
const std::vector<int>& drawnTiles() {
    static const std::vector<int> tiles = [] {
        SDL_Surface* picture = const_cast<SDL_Surface*>(sheet());
        std::vector<int> found;
        const int across = picture->w / kTile;
        for (int tile = 0; tile < across * (picture->h / kTile); ++tile) {
            if (opaquePixels(picture, tile % across * kTile, tile / across * kTile) > kTile * kTile / 2) {
                found.push_back(tile);
            }
        }
        EXPECT_GE(found.size(), 20u);
        return found;
    }();
    return tiles;
}

// The sheet's tile of number `tile` (row by row) drawn at (x, y) over grass green.
void drawTile(SDL_Surface* frame, int tile, int x, int y) {
    SDL_Surface* tiles = const_cast<SDL_Surface*>(sheet());
    const int across = tiles->w / kTile;
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), kTile, kTile};
    SDL_FillRect(frame, &where, SDL_MapRGB(frame->format, 92, 160, 72));
    SDL_Rect from{static_cast<Sint16>(tile % across * kTile), static_cast<Sint16>(tile / across * kTile), kTile, kTile};
    SDL_BlitSurface(tiles, &from, frame, &where);
}

// Tiles of the sheet (row by row, 16 a row): a closed and an open chest, a barrel and a crate.
constexpr int kClosedChest = 65, kOpenChest = 66, kBarrel = 72, kCrate = 73;

// The tile of cell (column, row) of the made-up zone: a closed chest at (6, 3),
// a barrel at (4, 11) under the text box, other drawn tiles elsewhere.
int zoneTile(int column, int row) {
    if (column == 6 && row == 3) return kClosedChest;
    if (column == 4 && row == 11) return kBarrel;
    const int pick = (column + 1) * 7 + (row + 1) * 13 + ((column + 1) * (row + 1)) % 5;
    return drawnTiles()[static_cast<size_t>(pick) % drawnTiles().size()];
}

// The zone seen with its top-left corner `dx`, `dy` pixels right and down of the frame's.
void drawZone(SDL_Surface* frame, int dx = 0, int dy = 0) {
    for (int row = -1; row <= kHeight / kTile; ++row) {
        for (int column = -1; column <= kWidth / kTile; ++column) {
            drawTile(frame, zoneTile(column, row), column * kTile + dx, row * kTile + dy);
        }
    }
}

// A text box as the game draws one: a dark half-transparent band with lines of
// light letter strokes. `shade` is added to the band's blend (rounding otherwise).
void drawTextBox(SDL_Surface* frame, int shade = 0) {
    SurfacePtr band(SDL_CreateRGBSurface(SDL_SWSURFACE, 280, 64, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(band.get(), nullptr, SDL_MapRGB(band->format, 20, 24, 60));
    SDL_SetAlpha(band.get(), SDL_SRCALPHA, static_cast<Uint8>(160 + shade));
    SDL_Rect at{20, 160, 0, 0};
    SDL_BlitSurface(band.get(), nullptr, frame, &at);
    for (int line = 0; line < 3; ++line) {
        for (int letter = 0; letter < 40; ++letter) {
            const Uint16 height = static_cast<Uint16>(5 + (letter * 3 + line) % 4);
            SDL_Rect stroke{static_cast<Sint16>(28 + letter * 6 + letter % 3), static_cast<Sint16>(170 + line * 16),
                            static_cast<Uint16>(1 + letter % 2), height};
            SDL_FillRect(frame, &stroke, SDL_MapRGB(frame->format, 240, 236, 220));
        }
    }
}

// The frame as recorded: the zone and a text box.
SurfacePtr recordedFrame() {
    SurfacePtr frame = blankFrame();
    drawZone(frame.get());
    drawTextBox(frame.get());
    return frame;
}

// `frame` converted to a display of `bits` bits (16: 5/6/5, 15: 5/5/5, 8: SDL's palette).
SurfacePtr onDisplay(SurfacePtr frame, int bits) {
    SurfacePtr shown;
    if (bits == 16) shown.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 16, 0xf800, 0x07e0, 0x1f, 0));
    if (bits == 15) shown.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 16, 0x7c00, 0x03e0, 0x1f, 0));
    if (bits == 8) {
        shown.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 8, 0, 0, 0, 0));
        SDL_Color colours[256];
        for (int i = 0; i < 256; ++i) {
            colours[i] = SDL_Color{static_cast<Uint8>((i >> 5) * 255 / 7), static_cast<Uint8>(((i >> 2) & 7) * 255 / 7),
                                   static_cast<Uint8>((i & 3) * 255 / 3), 0};
        }
        SDL_SetColors(shown.get(), colours, 0, 256);
    }
    SDL_BlitSurface(frame.get(), nullptr, shown.get(), nullptr);
    return shown;
}

// Every channel of every pixel moved by up to `levels` (a blend rounded otherwise), in a fixed pattern.
SurfacePtr roundedOtherwise(SurfacePtr frame, int levels) {
    SDL_LockSurface(frame.get());
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < kWidth; ++x) {
            Uint32 moved = 0;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int step = static_cast<int>((x * 31 + y * 17 + c * 7) % (2 * levels + 1)) - levels;
                const int value = std::min(255, std::max(0, static_cast<int>((row[x] >> shift) & 0xff) + step));
                moved |= static_cast<Uint32>(value) << shift;
            }
            row[x] = moved;
        }
    }
    SDL_UnlockSurface(frame.get());
    return frame;
}

// One replayed frame against the recorded one.
struct PictureCase {
    const char* name;
    std::function<SurfacePtr()> replayed;
    bool seen;  // whether the check must find it different
};

class PictureCheck : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCheck, SeesFaultsAndAcceptsWhatDisplaysChange) {
    SurfacePtr recorded = recordedFrame();
    SurfacePtr replayed = GetParam().replayed();
    ASSERT_TRUE(recorded && replayed);
    // As the recording keeps it: through its words.
    const std::optional<PictureFingerprint> kept = readFingerprint(fingerprintWords(pictureFingerprint(recorded.get())));
    ASSERT_TRUE(kept);
    const std::optional<PictureDifference> difference = comparePictures(*kept, pictureFingerprint(replayed.get()));
    EXPECT_EQ(difference.has_value(), GetParam().seen)
        << (difference ? "seen: off by " + std::to_string(difference->levels) + " at (" + std::to_string(difference->x) +
                             ", " + std::to_string(difference->y) + "), tolerance " +
                             std::to_string(difference->tolerance)
                       : std::string("not seen"));
}

// The recorded frame with one tile of the zone at (column, row) another one.
SurfacePtr tileSwapped(int column, int row, int tile) {
    SurfacePtr frame = blankFrame();
    drawZone(frame.get());
    drawTile(frame.get(), tile, column * kTile, row * kTile);
    drawTextBox(frame.get());
    return frame;
}

// The recorded frame with the zone shifted by (dx, dy) under the same text box.
SurfacePtr viewShifted(int dx, int dy) {
    SurfacePtr frame = blankFrame();
    drawZone(frame.get(), dx, dy);
    drawTextBox(frame.get());
    return frame;
}

// The recorded frame without its text box.
SurfacePtr withoutTextBox() {
    SurfacePtr frame = blankFrame();
    drawZone(frame.get());
    return frame;
}

// The recorded frame with the text box blended `shade` levels of alpha otherwise.
SurfacePtr boxBlendedOtherwise(int shade) {
    SurfacePtr frame = blankFrame();
    drawZone(frame.get());
    drawTextBox(frame.get(), shade);
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureCheck,
    ::testing::Values(
        PictureCase{"TheSameFrame", [] { return recordedFrame(); }, false},
        PictureCase{"BlendsOffByTwo", [] { return roundedOtherwise(recordedFrame(), 2); }, false},
        PictureCase{"BoxAlphaOffByTwo", [] { return boxBlendedOtherwise(2); }, false},
        PictureCase{"On16Bits", [] { return onDisplay(recordedFrame(), 16); }, false},
        PictureCase{"On15Bits", [] { return onDisplay(recordedFrame(), 15); }, false},
        PictureCase{"On16BitsBlendsOffByTwo", [] { return onDisplay(roundedOtherwise(recordedFrame(), 2), 16); },
                    false},
        // A palette keeps too little to compare: that replay relies on the game's state.
        PictureCase{"OnAPalette", [] { return onDisplay(recordedFrame(), 8); }, false},
        PictureCase{"ChestShownOpen", [] { return tileSwapped(6, 3, kOpenChest); }, true},
        PictureCase{"ChestShownOpenOn16Bits", [] { return onDisplay(tileSwapped(6, 3, kOpenChest), 16); }, true},
        PictureCase{"CrateForTheBarrelUnderTheBox", [] { return tileSwapped(4, 11, kCrate); }, true},
        PictureCase{"TextBoxMissing", [] { return withoutTextBox(); }, true},
        PictureCase{"TextBoxMissingOn16Bits", [] { return onDisplay(withoutTextBox(), 16); }, true},
        PictureCase{"ViewOnePixelRight", [] { return viewShifted(1, 0); }, true},
        PictureCase{"ViewOnePixelDown", [] { return viewShifted(0, 1); }, true},
        PictureCase{"ViewOnePixelLeftOn16Bits", [] { return onDisplay(viewShifted(-1, 0), 16); }, true},
        PictureCase{"ViewOnePixelUpOn15Bits", [] { return onDisplay(viewShifted(0, -1), 15); }, true},
        PictureCase{"ViewOneTileRight", [] { return viewShifted(kTile, 0); }, true},
        PictureCase{"ViewOneTileUpOn16Bits", [] { return onDisplay(viewShifted(0, -kTile), 16); }, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(PictureFingerprint, PicturesOfAnotherSizeDiffer) {
    SurfacePtr recorded = recordedFrame();
    SurfacePtr smaller(SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth - 2, kHeight, 32, 0xff0000, 0xff00, 0xff, 0));
    const std::optional<PictureDifference> difference =
        comparePictures(pictureFingerprint(recorded.get()), pictureFingerprint(smaller.get()));
    ASSERT_TRUE(difference);
    EXPECT_TRUE(difference->sizeDiffers);
}

TEST(PictureFingerprint, KeepsA4x4CellsMeanOfEachChannel) {
    SurfacePtr frame(SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(frame.get(), nullptr, SDL_MapRGB(frame->format, 255, 0, 128));
    SDL_Rect half{0, 0, 2, 4};
    SDL_FillRect(frame.get(), &half, SDL_MapRGB(frame->format, 0, 0, 128));
    const PictureFingerprint fingerprint = pictureFingerprint(frame.get());
    EXPECT_EQ(fingerprint.depth, "888");
    // Two cells across (the second 2 pixels wide), one down.
    ASSERT_EQ(fingerprint.means.size(), 6u);
    EXPECT_EQ(fingerprint.means[0], 32);  // red: half of 63, rounded
    EXPECT_EQ(fingerprint.means[1], 0);
    EXPECT_EQ(fingerprint.means[2], 32);  // 128 of 255
    EXPECT_EQ(fingerprint.means[3], 63);
}

TEST(PictureFingerprint, TheDepthAndToleranceFollowTheDisplaysBits) {
    EXPECT_EQ(fingerprintDepth(onDisplay(recordedFrame(), 16)->format), "565");
    EXPECT_EQ(fingerprintDepth(onDisplay(recordedFrame(), 15)->format), "555");
    EXPECT_EQ(fingerprintDepth(onDisplay(recordedFrame(), 8)->format), "palette");
    EXPECT_EQ(fingerprintDepth(recordedFrame()->format), "888");
    EXPECT_EQ(fingerprintTolerance("888", "888"), 8);
    EXPECT_EQ(fingerprintTolerance("888", "565"), 20);
    EXPECT_EQ(fingerprintTolerance("565", "555"), 32);
    EXPECT_EQ(fingerprintTolerance("888", "332"), 8 + 96);
    EXPECT_EQ(fingerprintTolerance("888", "odd"), 8);
}

TEST(FingerprintText, TheWordsReadBackTheSame) {
    const PictureFingerprint made = pictureFingerprint(recordedFrame().get());
    const std::string words = fingerprintWords(made);
    EXPECT_EQ(words.substr(0, 12), "888 320x240 ");
    EXPECT_LT(words.size(), 8000u) << "a frame of tiles packs small (its means unpacked: 14,400 bytes)";
    const std::optional<PictureFingerprint> read = readFingerprint(words);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, made.width);
    EXPECT_EQ(read->height, made.height);
    EXPECT_EQ(read->depth, made.depth);
    EXPECT_EQ(read->means, made.means);
    const std::optional<PictureFingerprint> palette = readFingerprint("palette 320x240 -");
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->means.empty());
}

TEST(FingerprintText, BrokenDataIsNoFingerprint) {
    const std::string words = fingerprintWords(pictureFingerprint(recordedFrame().get()));
    const std::string data = words.substr(12);
    for (const std::string& broken :
         {std::string("888 320x240 AAAA"), "888 320x240 " + data.substr(0, data.size() - 8) + "AAAAAAAA",
          "888 320x236 " + data, "888 320x244 " + data, std::string("888 320x240"), std::string("888 0x240 -"),
          std::string("777 320x240 !!!!")}) {
        EXPECT_FALSE(readFingerprint(broken)) << broken;
    }
    // Means beyond the 64 levels.
    PictureFingerprint bright;
    bright.width = 4;
    bright.height = 4;
    bright.depth = "888";
    bright.means = {64, 0, 0};
    EXPECT_FALSE(readFingerprint(fingerprintWords(bright)));
}

TEST(FingerprintText, TheFormOfTheWordsIsChecked) {
    EXPECT_EQ(fingerprintWordsProblem("888", "320x240", "-"), "");
    EXPECT_EQ(fingerprintWordsProblem("palette", "1x8192", "AAAA"), "");
    EXPECT_NE(fingerprintWordsProblem("8888", "320x240", "-"), "");
    EXPECT_NE(fingerprintWordsProblem("808", "320x240", "-"), "");
    EXPECT_NE(fingerprintWordsProblem("888", "320x0240", "-"), "");
    EXPECT_NE(fingerprintWordsProblem("888", "320*240", "-"), "");
    EXPECT_NE(fingerprintWordsProblem("888", "320x240", "AAA"), "");
    EXPECT_NE(fingerprintWordsProblem("888", "320x240", "A==="), "");
}

}  // namespace
