// Zone floor text: the first two bytes give the zone's width and height, the rest
// is the floor. The floor has one id a cell, and its cells are the ones the
// zone's map reader takes from the same text, so the two files share one format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "layer_hooks.h"
#include "session_state.h"
#include "zone_floor.h"
#include "zone_loader.h"

namespace {

// Zones up to this many cells a side keep every run fast.
constexpr int kSideLimit = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installGameHooks();
    session.GameDir = "/nonexistent/quon-fuzz-game";
    session.objects.resize(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = data[0] % kSideLimit;
    const int height = data[1] % kSideLimit;
    const std::string text = fuzzInputText(data + 2, size - 2);
    bool surplus = false;
    FloorReadWatcher watch;
    watch.surplus = [&surplus, &text](bool, std::size_t offset) {
        fuzzCheck(offset < text.size(), "surplus text lies inside the text");
        surplus = true;
    };
    const std::vector<int> floor = readFloorText(text, width, height, "fuzz.floor.map", &watch);
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    fuzzCheck(floor.size() == cells, "the floor has one id per place of the zone, none for a zone of no cells");
    Zone zone;
    zone.width = width;
    zone.height = height;
    readMapText(text, zone, false, "fuzz.map");
    fuzzCheck(cells == 0 || floor == zone.cells, "the floor's cells are the map reader's cells of the same text");
    fuzzCheck(!surplus || cells > 0, "a zone of no cells reads nothing");
    return 0;
}
