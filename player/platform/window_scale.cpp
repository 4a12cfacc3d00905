/*
 * Works out whole enlargement factors, from the space available or from the "-scale" option.
 * windowScale only shrinks the desktop to its usable part and leaves the fitting to fittingScale.
 */
#include "window_scale.h"

#include <algorithm>

#include "log.h"
#include "options.h"
#include "text.h"

int fittingScale(int areaW, int areaH, int pictureW, int pictureH) {
    if (areaW <= 0 || areaH <= 0 || pictureW <= 0 || pictureH <= 0) return 1;
    // The tighter side decides: 640 x 480 in 1920 x 1080 gives min(3, 2) = 2.
    return std::max(1, std::min(areaW / pictureW, areaH / pictureH));
}

int windowScale(int desktopW, int desktopH, int pictureW, int pictureH) {
    // 90 % of the desktop, in whole pixels, rounded down.
    const long long usableW = static_cast<long long>(std::max(desktopW, 0)) * 9 / 10;
    // The product is formed in long long because nine times a large int could overflow.
    const long long usableH = static_cast<long long>(std::max(desktopH, 0)) * 9 / 10;
    return fittingScale(static_cast<int>(usableW), static_cast<int>(usableH), pictureW, pictureH);
}

int scaleOption(int fallback) {
    const auto text = optionValue("-scale");
    if (!text) return fallback;
    const int value = textToInt(text->c_str());
    if (value < 1 || value > kMaxWindowScale) {
        debugLog("ignoring -scale %s: the factor must be from 1 to %d", text->c_str(), kMaxWindowScale);
        return fallback;
    }
    return value;
}
