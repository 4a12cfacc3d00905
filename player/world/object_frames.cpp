#include "object_frames.h"

#include <algorithm>
#include <climits>

namespace {

// Width and height of one cell and of one frame of a strip.
constexpr int kCell = 16;

// The left edge of a frame at `x`, the strip's last frame when `x` lies past its
// end, never below 0, narrowed into the int range.
int frameStart(long long x, int imageWidth) {
    const long long start = std::max<long long>(0, x >= imageWidth ? imageWidth - kCell : x);
    return static_cast<int>(std::clamp<long long>(start, INT_MIN, INT_MAX));
}

}  // namespace

int objectFrameX(int imageWidth, int counter) {
    // An image narrower than a frame holds no whole frame: it is drawn from its start.
    if (imageWidth <= kCell) return 0;
    const int frames = imageWidth / kCell;
    const int counterPerFrame = 30 / frames;
    // More than 30 frames leave no whole counter value per frame: such a strip
    // shows its first frame at counter 0 and its last frame at every other value.
    const long long frame = counterPerFrame > 0 ? counter / counterPerFrame : (counter == 0 ? 0 : imageWidth);
    const long long x = static_cast<long long>(kCell) * frame;
    return frameStart(x, imageWidth);
}

int heroFrameX(int imageWidth, int stepFrame) {
    // A picture narrower than a frame holds no whole frame: it is drawn from its start.
    if (imageWidth <= kCell) return 0;
    const int stepsPerFrame = 256 / imageWidth;
    // A strip wider than 256 pixels leaves no whole step frame per frame: it shows
    // its first frame while standing and its last frame while walking.
    const long long frame = stepsPerFrame > 0 ? stepFrame / stepsPerFrame : (stepFrame == 0 ? 0 : imageWidth);
    const long long x = static_cast<long long>(kCell) * frame;
    return frameStart(x, imageWidth);
}
