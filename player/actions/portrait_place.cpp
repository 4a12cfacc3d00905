#include "portrait_place.h"

#include <algorithm>

namespace {

// The portrait and the text keep this far from the box's edges and from each other.
constexpr long long kMargin = 10;

}  // namespace

PortraitSize portraitRoom(long long boxW, long long boxH) {
    return PortraitSize{std::max(0LL, (boxW - 2 * kMargin) / 2), std::max(0LL, boxH - 2 * kMargin)};
}

PortraitPlace placePortrait(long long boxW, long long boxH, PortraitSize size) {
    const PortraitSize room = portraitRoom(boxW, boxH);
    PortraitPlace place;
    place.x = kMargin;
    place.y = kMargin;
    place.shownW = std::clamp(size.w, 0LL, room.w);
    place.shownH = std::clamp(size.h, 0LL, room.h);
    place.clipped = size.w > room.w || size.h > room.h;
    place.textLeft = place.x + place.shownW + kMargin;
    place.textTop = place.y;
    return place;
}
