/*
 * Copies the command line into platformState() and answers lookups from that copy, so
 * copyArguments must come first. The number readers build on optionValue, which builds on
 * findOption, and a repeated option therefore counts by its first occurrence.
 */
#include "options.h"

#include <algorithm>

#include "log.h"
#include "platform_state.h"
#include "text.h"

void copyArguments(int count, const char* const* args) {
    platformState().argList.clear();
    // A negative count becomes 0, and argCount always equals the size of argList.
    const int kept = std::clamp(count, 0, kMaxArguments);
    // A null argument is kept as an empty string, so the later ones keep their index.
    for (int i = 0; i < kept; ++i) platformState().argList.emplace_back(args[i] ? args[i] : "");
    platformState().argCount = kept;
}

int findOption(const char* name) {
    for (int i = 1; i < platformState().argCount; ++i) {
        if (platformState().argList[i] == name) return i;
    }
    return 0;
}

std::optional<std::string> optionValue(const char* name) {
    const int index = findOption(name);
    if (index == 0 || index >= platformState().argCount - 1) return std::nullopt;
    return platformState().argList[index + 1];
}

std::optional<int> sizeOption(const char* name) {
    const auto text = optionValue(name);
    if (!text) return std::nullopt;
    const int value = textToInt(text->c_str());
    if (value < 1 || value > kMaxPixels) {
        debugLog("ignoring %s %s: a size must be from 1 to %d", name, text->c_str(), kMaxPixels);
        return std::nullopt;
    }
    return value;
}

int audioChunkOption(int fallback) {
    const auto text = optionValue("-abuffer");
    if (!text) return fallback;
    const int value = textToInt(text->c_str());
    // Clearing the lowest set bit leaves 0 only for a power of two: 1024 & 1023 is 0, but 1000 &
    // 999 is 992.
    const bool powerOfTwo = value > 0 && (value & (value - 1)) == 0;
    if (!powerOfTwo || value < 64 || value > 8192) {
        debugLog("ignoring -abuffer %s: the chunk must be a power of two from 64 to 8192",
                 text->c_str());
        return fallback;
    }
    return value;
}
