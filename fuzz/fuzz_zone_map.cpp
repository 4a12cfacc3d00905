// Zone map text: the first two bytes give the zone's width and height, the rest
// is the map. It is read, written, read again and written again; the two written
// texts must be the same, so a saved map reads back as the zone it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "layer_hooks.h"
#include "session_state.h"
#include "zone_loader.h"

namespace {

// Zones up to this many cells a side keep every run fast.
constexpr int kSideLimit = 64;

// An empty zone of the given size.
Zone zoneOfSize(int width, int height) {
    Zone zone;
    zone.width = width;
    zone.height = height;
    return zone;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Object 1 gives off a sound, so reading its cells walks the sound registration;
    // the game folder does not exist, so no sound file is ever found.
    installGameHooks();
    session.GameDir = "/nonexistent/quon-fuzz-game";
    session.objects.resize(2);
    session.objects[1].ambientSound = "fuzz.ogg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = data[0] % kSideLimit;
    const int height = data[1] % kSideLimit;
    Zone zone = zoneOfSize(width, height);
    readMapText(fuzzInputText(data + 2, size - 2), zone, true, "fuzz.map");
    fuzzCheck(zone.cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
              "the map has one cell per place of the zone");
    const std::string written = formatMapText(zone);
    Zone readBack = zoneOfSize(width, height);
    readMapText(written, readBack, false, "written.map");
    fuzzCheckEqual(written, formatMapText(readBack), "map write-read-write round trip");
    return 0;
}
