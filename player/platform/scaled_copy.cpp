#include "scaled_copy.h"

#include <algorithm>
#include <cstring>

namespace {

// A pixel of 24 bits, copied as its three bytes.
struct Pixel24 {
    Uint8 bytes[3];
};

// Where the enlarged picture meets the target: target columns [left, right)
// and rows [top, bottom), all inside both.
struct Span {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Clips the enlarged picture placed at (x, y) to the target.
Span visibleSpan(const SDL_Surface* source, const SDL_Surface* target, int factor, int x, int y) {
    Span span;
    span.left = std::max(0, x);
    span.top = std::max(0, y);
    span.right = static_cast<int>(std::min<long long>(target->w, x + static_cast<long long>(source->w) * factor));
    span.bottom = static_cast<int>(std::min<long long>(target->h, y + static_cast<long long>(source->h) * factor));
    return span;
}

// Writes `count` source pixels, each repeated `factor` times, from `out` on;
// a factor known at compile time (Factor > 0) lets the compiler unroll the repeat.
template <typename Pixel, int Factor>
void widenWhole(const Pixel* source, Pixel* out, int count, int factor) {
    const int repeat = Factor > 0 ? Factor : factor;
    for (int i = 0; i < count; ++i) {
        const Pixel value = source[i];
        for (int k = 0; k < repeat; ++k) out[k] = value;
        out += repeat;
    }
}

// Writes `count` whole blocks with the routine made for the factor.
template <typename Pixel>
void widenBlocks(const Pixel* source, Pixel* out, int count, int factor) {
    switch (factor) {
        case 1: std::memcpy(out, source, static_cast<std::size_t>(count) * sizeof(Pixel)); break;
        case 2: widenWhole<Pixel, 2>(source, out, count, factor); break;
        case 3: widenWhole<Pixel, 3>(source, out, count, factor); break;
        case 4: widenWhole<Pixel, 4>(source, out, count, factor); break;
        default: widenWhole<Pixel, 0>(source, out, count, factor); break;
    }
}

// Writes target columns [left, right) of one row from the source row, each
// source pixel repeated `factor` times; the picture starts at column x. Blocks
// cut by the target's edges are written apart from the whole ones.
template <typename Pixel>
void widenRow(const Pixel* source, Pixel* target, int factor, int x, int left, int right) {
    int sourceX = (left - x) / factor;
    const int cut = (left - x) % factor;
    Pixel* out = target + left;
    Pixel* const end = target + right;
    if (cut > 0) {
        const int count = static_cast<int>(std::min<std::ptrdiff_t>(factor - cut, end - out));
        std::fill(out, out + count, source[sourceX++]);
        out += count;
    }
    const int whole = static_cast<int>((end - out) / factor);
    widenBlocks(source + sourceX, out, whole, factor);
    out += static_cast<std::ptrdiff_t>(whole) * factor;
    sourceX += whole;
    if (out < end) std::fill(out, end, source[sourceX]);
}

// Enlarges every visible source row once, then copies it to the rows below it
// that show the same source row.
template <typename Pixel>
void copyRows(const SDL_Surface* source, SDL_Surface* target, int factor, int x, int y, const Span& span) {
    const auto* sourceBytes = static_cast<const Uint8*>(source->pixels);
    auto* targetBytes = static_cast<Uint8*>(target->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(span.right - span.left) * sizeof(Pixel);
    const std::size_t rowStart = static_cast<std::size_t>(span.left) * sizeof(Pixel);
    int row = span.top;
    while (row < span.bottom) {
        const int sourceY = (row - y) / factor;
        const int last = std::min(span.bottom, y + (sourceY + 1) * factor);
        Uint8* first = targetBytes + static_cast<std::size_t>(row) * target->pitch;
        widenRow(reinterpret_cast<const Pixel*>(sourceBytes + static_cast<std::size_t>(sourceY) * source->pitch),
                 reinterpret_cast<Pixel*>(first), factor, x, span.left, span.right);
        for (int copy = row + 1; copy < last; ++copy) {
            std::memcpy(targetBytes + static_cast<std::size_t>(copy) * target->pitch + rowStart, first + rowStart,
                        rowBytes);
        }
        row = last;
    }
}

}  // namespace

void copyScaled(SDL_Surface* source, SDL_Surface* target, int factor, int x, int y) {
    if (!source || !target || factor < 1) return;
    const int bytes = target->format->BytesPerPixel;
    if (source->format->BytesPerPixel != bytes) return;
    const Span span = visibleSpan(source, target, factor, x, y);
    if (span.left >= span.right || span.top >= span.bottom) return;
    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) != 0) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
        return;
    }
    switch (bytes) {
        case 1: copyRows<Uint8>(source, target, factor, x, y, span); break;
        case 2: copyRows<Uint16>(source, target, factor, x, y, span); break;
        case 3: copyRows<Pixel24>(source, target, factor, x, y, span); break;
        case 4: copyRows<Uint32>(source, target, factor, x, y, span); break;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}
