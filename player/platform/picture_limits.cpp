/*
 * Checks a picture's size against the limits and words the refusal.
 */
#include "picture_limits.h"

#include "text.h"

std::string pictureSizeProblem(long long width, long long height) {
    if (width <= 0 || height <= 0) return formatText("%lld x %lld pixels: an empty picture", width, height);
    // The side tests come first and bound both factors, so the product cannot overflow.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        return formatText("%lld x %lld pixels: more than a picture may have (%lld pixels, %d on a side)", width,
                          height, kMaxPicturePixels, kMaxPictureSide);
    }
    return {};
}
