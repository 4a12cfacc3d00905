/*
 * Reduces a surface to coarse colour means per cell and compares two such reductions.
 * pictureFingerprint spreads each channel to 0..255, sums it per cell in sumCells and scales the
 * sums to 64 levels; comparePictures scales the levels back to 0..255 and looks for the largest
 * gap. Both sides number the means alike, row by row with three channels per cell, and round the
 * cell count up, so partial cells at the right and bottom edges count too. Palette pictures carry
 * only their size and depth.
 */
#include "picture_fingerprint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "pixel_value.h"

namespace {

// The tolerance between two 24-bit displays, and what each lost level adds, in halves.
constexpr int kBaseTolerance = 8;
// Kept in halves because the real factor is 1.5 per lost level, which an int cannot hold.
constexpr int kLossHalves = 3;

// One channel of a pixel format: where it lies and its values spread over 0..255.
struct Channel {
    Uint32 mask = 0;
    Uint8 shift = 0;
    // Indexed by the raw channel value, so the pixel loop needs no division; 256 entries cover
    // whatever the 0xff mask in sumCells lets through.
    std::array<Uint8, 256> level{};
};

// The channel of `mask` and `shift` with `bits` bits, its top value made 255.
Channel channelOf(Uint32 mask, Uint8 shift, int bits) {
    Channel channel;
    channel.mask = mask;
    channel.shift = shift;
    const int top = bits > 0 ? (1 << bits) - 1 : 0;
    for (int value = 0; value < 256; ++value) {
        // Rounds to the nearest level: with 5 bits top is 31, and value 16 becomes (16 * 255 + 15)
        // / 31 = 132. Values above top are held at 255, and a channel without bits gives 0, which
        // also avoids dividing by zero.
        channel.level[value] = top > 0 ? static_cast<Uint8>((std::min(value, top) * 255 + top / 2) / top) : 0;
    }
    return channel;
}

// The bits a channel of `format` keeps.
int channelBits(Uint8 loss) { return 8 - loss; }

// The 8-bit value of a 64-level mean.
int fromLevel(Uint8 level) { return (level * 255 + (kFingerprintLevels - 1) / 2) / (kFingerprintLevels - 1); }

// The levels each channel of `depth` loses against 8 bits: that of its coarsest channel.
int lostLevels(const std::string& depth) {
    if (depth.size() != 3) return 0;
    int fewest = 8;
    for (const char c : depth) {
        if (c < '1' || c > '8') return 0;
        fewest = std::min(fewest, c - '0');
    }
    // For "565" the fewest bits are 5, giving 1 << 3 = 8 lost levels; a full 8 bits must give 0,
    // where the shift alone would give 1.
    return fewest >= 8 ? 0 : 1 << (8 - fewest);
}

// Adds the pixels of `surface` into per-cell sums of red, green and blue.
void sumCells(SDL_Surface* surface, std::vector<std::uint32_t>& sums) {
    const SDL_PixelFormat* f = surface->format;
    const std::array<Channel, 3> channels = {channelOf(f->Rmask, f->Rshift, channelBits(f->Rloss)),
                                             channelOf(f->Gmask, f->Gshift, channelBits(f->Gloss)),
                                             channelOf(f->Bmask, f->Bshift, channelBits(f->Bloss))};
    const int bytes = f->BytesPerPixel;
    const int across = (surface->w + kFingerprintCell - 1) / kFingerprintCell;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through pitch, not width times pixel size, because SDL may pad each row.
        const Uint8* line = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::uint32_t* row = &sums[static_cast<size_t>(y / kFingerprintCell) * across * 3];
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = pixelValue(line + static_cast<size_t>(x) * bytes, bytes);
            std::uint32_t* cell = row + static_cast<size_t>(x / kFingerprintCell) * 3;
            for (int c = 0; c < 3; ++c) {
                cell[c] += channels[c].level[((pixel & channels[c].mask) >> channels[c].shift) & 0xff];
            }
        }
    }
}

// The pixels in cell (column, row) of a picture `width` x `height`.
std::uint32_t cellPixels(int column, int row, int width, int height) {
    // Cells at the right edge can be narrower: in a picture 10 pixels wide, column 2 holds min(4,
    // 10 - 8) = 2 pixels. Dividing by a full cell there would darken the mean.
    const int w = std::min(kFingerprintCell, width - column * kFingerprintCell);
    const int h = std::min(kFingerprintCell, height - row * kFingerprintCell);
    return static_cast<std::uint32_t>(w * h);
}

}  // namespace

std::string fingerprintDepth(const SDL_PixelFormat* format) {
    if (format->palette) return "palette";
    std::string depth;
    for (const Uint8 loss : {format->Rloss, format->Gloss, format->Bloss}) {
        depth += static_cast<char>('0' + channelBits(loss));
    }
    return depth;
}

std::size_t fingerprintMeanCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const std::size_t across = (static_cast<std::size_t>(width) + kFingerprintCell - 1) / kFingerprintCell;
    const std::size_t down = (static_cast<std::size_t>(height) + kFingerprintCell - 1) / kFingerprintCell;
    return across * down * 3;
}

PictureFingerprint pictureFingerprint(SDL_Surface* surface) {
    PictureFingerprint fingerprint;
    if (!surface || surface->w <= 0 || surface->h <= 0) return fingerprint;
    fingerprint.width = surface->w;
    fingerprint.height = surface->h;
    fingerprint.depth = fingerprintDepth(surface->format);
    if (surface->format->palette) return fingerprint;
    std::vector<std::uint32_t> sums(fingerprintMeanCount(surface->w, surface->h), 0);
    // When the lock fails the means stay empty, and comparePictures answers such a fingerprint
    // with sizeDiffers.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return fingerprint;
    sumCells(surface, sums);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const int across = (surface->w + kFingerprintCell - 1) / kFingerprintCell;
    fingerprint.means.resize(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const int cell = static_cast<int>(i / 3);
        const std::uint64_t pixels = cellPixels(cell % across, cell / across, surface->w, surface->h);
        const std::uint64_t scaled = std::uint64_t{sums[i]} * (kFingerprintLevels - 1);
        // Rounded division by the cell's largest possible sum. Sixteen pixels of value 128 sum to
        // 2048, so (2048 * 63 + 2040) / 4080 = 32, which fromLevel reads back as 130.
        fingerprint.means[i] = static_cast<Uint8>((scaled + pixels * 255 / 2) / (pixels * 255));
    }
    return fingerprint;
}

int fingerprintTolerance(const std::string& a, const std::string& b) {
    // "565" against "666" loses 8 + 4 levels, so the tolerance is 8 + 3 * 12 / 2 = 26.
    return kBaseTolerance + kLossHalves * (lostLevels(a) + lostLevels(b)) / 2;
}

std::optional<PictureDifference> comparePictures(const PictureFingerprint& recorded,
                                                 const PictureFingerprint& replayed) {
    // Must precede the size test, since a palette fingerprint has no means and would be reported
    // as a difference in size.
    if (recorded.depth == "palette" || replayed.depth == "palette") return std::nullopt;
    PictureDifference worst;
    // The last condition also turns away means that do not fit the recorded size, so each index
    // below stands for a real cell.
    if (recorded.width != replayed.width || recorded.height != replayed.height ||
        recorded.means.size() != replayed.means.size() ||
        recorded.means.size() != fingerprintMeanCount(recorded.width, recorded.height)) {
        worst.sizeDiffers = true;
        return worst;
    }
    worst.tolerance = fingerprintTolerance(recorded.depth, replayed.depth);
    const int across = (recorded.width + kFingerprintCell - 1) / kFingerprintCell;
    for (std::size_t i = 0; i < recorded.means.size(); ++i) {
        const int levels = std::abs(fromLevel(recorded.means[i]) - fromLevel(replayed.means[i]));
        // Replaced only by a strictly larger gap, so among equal ones the first cell in row order
        // is reported.
        if (levels <= worst.levels) continue;
        const int cell = static_cast<int>(i / 3);
        worst.levels = levels;
        worst.channel = static_cast<int>(i % 3);
        // With a width of 10 there are 3 cells across; index 13 is channel 1 of cell 4, whose
        // corner is x = 4, y = 4.
        worst.x = cell % across * kFingerprintCell;
        worst.y = cell / across * kFingerprintCell;
    }
    // A gap exactly equal to the tolerance still counts as a match.
    if (worst.levels <= worst.tolerance) return std::nullopt;
    return worst;
}
