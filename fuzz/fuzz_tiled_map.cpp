// Maps drawn in Tiled: the input is a map's text and, after the first NUL byte,
// the text every tileset file it names reads as. The first byte of the input
// chooses the mode: "L" decodes the rest as one layer's data (the next two bytes
// choose the encoding and the count), anything else reads a whole map. The zone
// a map gives is checked to be whole: one cell per place, the floor empty or of
// the same size, the triggers within the slots and inside the map.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "tiled_layers.h"
#include "tiled_map.h"

namespace {

// Decodes the data after the mode byte: the encoding and the count come first.
void decodeLayer(const std::string& input) {
    if (input.size() < 3) return;
    static const char* const kEncodings[][2] = {{"csv", ""}, {"base64", ""}, {"base64", "zlib"}, {"base64", "gzip"}};
    const auto& chosen = kEncodings[static_cast<unsigned char>(input[1]) % 4];
    const std::size_t count = static_cast<unsigned char>(input[2]);
    const LayerDecode decoded = decodeLayerData(chosen[0], chosen[1], input.substr(3), count);
    fuzzCheck(decoded.gids.size() <= count, "no more tiles than the layer has");
    fuzzCheck(decoded.gids.size() == count || !decoded.fault.empty(), "a short layer is told");
}

// Reads a whole map, its tilesets from the text after the NUL byte.
void readMap(const std::string& input) {
    const std::size_t split = input.find('\0');
    const std::string map = input.substr(0, split);
    const std::string tileset = split == std::string::npos ? std::string() : input.substr(split + 1);
    const TilesetFileReader reader = [&tileset](const std::string&, std::string& bytes) {
        bytes = tileset;
        return !tileset.empty();
    };
    TiledProblems problems;
    const std::optional<TiledZone> zone = readTiledMap(map, "zones/fuzz.tmx", reader, problems);
    if (!zone) {
        fuzzCheck(!problems.all().empty(), "a refused map is told");
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(zone->width) * static_cast<std::size_t>(zone->height);
    fuzzCheck(zone->cells.size() == cells, "one cell per place of the map");
    fuzzCheck(zone->floor.empty() || zone->floor.size() == cells, "the floor is none or of the map's size");
    fuzzCheck(zone->triggers.size() <= static_cast<std::size_t>(kTriggerSlots), "no more triggers than slots");
    for (const TiledTrigger& trigger : zone->triggers) {
        fuzzCheck(trigger.trigger.x >= 0 && trigger.trigger.y >= 0 && trigger.trigger.x < zone->width &&
                      trigger.trigger.y < zone->height,
                  "every trigger lies inside the map");
        fuzzCheck(!trigger.trigger.actionList.empty(), "every trigger has actions");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzInputText(data, size);
    if (!input.empty() && input[0] == 'L') {
        decodeLayer(input);
    } else {
        readMap(input);
    }
    return 0;
}
