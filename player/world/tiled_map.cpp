/*
 * Builds a zone from the text of a map. readTiledMap parses it, checks the frame, takes the hero's
 * start, then the tilesets, and last walks the layers; a bad frame ends the reading, while later
 * faults are noted and the rest goes on. The order matters: readMapFrame sizes the cells that
 * placeGids writes by index, and gids cannot be turned into objects until the tilesets are known.
 * The layer functions share one MapReading, through which they fill the same zone and list of
 * problems.
 */
#include "tiled_map.h"

#include <climits>
#include <cmath>

#include "data_place.h"
#include "text.h"
#include "tiled_layers.h"
#include "tiled_triggers.h"
#include "tiled_xml.h"
#include "xml_text.h"

namespace {

// Zones above this many cells are refused, as for every zone.
constexpr long long kMaxTiledCells = 16'000'000;
// Group layers nest at most this deep; deeper ones are ignored.
constexpr int kMaxGroupDepth = 16;

// What one reading needs at hand.
struct MapReading {
    const std::string& file;
    const std::vector<TiledTileset>& tilesets;
    TiledProblems& problems;
    // Can be written through a const MapReading, as constness does not reach the target of a
    // reference member. The zone must outlive the reading, like the other targets.
    TiledZone& zone;
};

// Reads a whole-number attribute; none when absent or not a whole number.
std::optional<long long> wholeAttribute(xmlNode* node, const char* name) {
    const std::optional<std::string> text = textAttribute(node, name);
    long long value = 0;
    if (!text || !parseWholeNumber(*text, value)) return std::nullopt;
    return value;
}

// Checks the map element's form and size into `zone`; false (with a problem) when the map is refused.
bool readMapFrame(xmlNode* map, const std::string& file, TiledZone& zone, TiledProblems& problems) {
    zone.line = elementLine(map);
    const std::string orientation = textAttribute(map, "orientation").value_or("orthogonal");
    if (orientation != "orthogonal") {
        problems.error(file, zone.line, "the map is " + orientation + ": only orthogonal maps are read");
        return false;
    }
    if (textAttribute(map, "infinite").value_or("0") != "0") {
        problems.error(file, zone.line, "the map is infinite: untick Infinite in the map's properties");
        return false;
    }
    const auto tileWidth = wholeAttribute(map, "tilewidth");
    const auto tileHeight = wholeAttribute(map, "tileheight");
    // An absent size is an empty optional, which differs from 16, so it is refused too and shown
    // as 0.
    if (tileWidth != kTiledTileSide || tileHeight != kTiledTileSide) {
        problems.error(file, zone.line,
                       formatText("the map's tiles are %lld x %lld pixels: only 16 x 16 tiles are read",
                                  tileWidth.value_or(0), tileHeight.value_or(0)));
        return false;
    }
    const auto width = wholeAttribute(map, "width");
    const auto height = wholeAttribute(map, "height");
    // Each side is bounded before the product is taken, so that is at most 16,000,000 squared,
    // well inside 64 bits, and both sides fit an int below.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxTiledCells || *height > kMaxTiledCells ||
        *width * *height > kMaxTiledCells) {
        problems.error(file, zone.line,
                       formatText("the map is %lld x %lld cells: it must have 1 to %lld cells", width.value_or(0),
                                  height.value_or(0), kMaxTiledCells));
        return false;
    }
    zone.width = static_cast<int>(*width);
    zone.height = static_cast<int>(*height);
    zone.cells.assign(static_cast<std::size_t>(zone.width) * static_cast<std::size_t>(zone.height), -1);
    return true;
}

// Reads the map properties that give the hero's start.
void readHeroProperties(xmlNode* map, const std::string& file, TiledZone& zone, TiledProblems& problems) {
    const std::pair<const char*, std::optional<TiledNumber>*> keys[] = {
        {"hero_x", &zone.heroX}, {"hero_y", &zone.heroY}, {"hero_dir", &zone.heroDir}};
    for (const auto& [key, target] : keys) {
        const std::optional<TiledProperty> property = tiledProperty(map, key);
        if (!property) continue;
        long long value = 0;
        // The int's range is checked so that the cast below keeps the value; whether the place
        // lies within the map is not looked at here.
        if (!parseWholeNumber(property->value, value) || value < INT_MIN || value > INT_MAX) {
            problems.error(file, property->line,
                           formatText("map property %s is %s, not a whole number: it is ignored", key,
                                      property->value.c_str()));
            continue;
        }
        *target = TiledNumber{static_cast<int>(value), property->line};
    }
}

// Places the decoded gids of a layer into `target` (cells or floor): a tile
// over what layers beneath gave; no tile (gid 0) leaves it.
void placeGids(const MapReading& in, const LayerDecode& data, int dataLine, std::vector<int>& target) {
    // Each kind of fault is told once a layer, at its first tile, so a layer full of such tiles
    // does not flood the problems.
    bool flipTold = false;
    bool strayTold = false;
    for (std::size_t i = 0; i < data.gids.size(); ++i) {
        const std::uint32_t gid = data.gids[i];
        if (gid == 0) continue;
        // Only comma-separated data knows its tiles' lines; tiles of other data are told at the
        // data element's line.
        const int line = dataLine + (i < data.lineOfTile.size() ? data.lineOfTile[i] : 0);
        // Tiles run row by row: with width 10, tile 23 is at column 3, row 2.
        const int column = static_cast<int>(i % static_cast<std::size_t>(in.zone.width));
        const int row = static_cast<int>(i / static_cast<std::size_t>(in.zone.width));
        // Flip bits are tested before the lookup because objectOfGid takes the gid without them; a
        // skipped tile leaves target[i] as it was.
        if (gid & kTiledFlipBits) {
            if (!flipTold) {
                in.problems.error(in.file, line,
                                  formatText("the tile at cell %d,%d is flipped or rotated: such tiles are refused "
                                             "(this and every other one of the layer is an empty cell)",
                                             column, row));
            }
            flipTold = true;
            continue;
        }
        const std::optional<int> object = objectOfGid(in.tilesets, gid);
        if (!object) {
            if (!strayTold) {
                in.problems.error(in.file, line,
                                  formatText("tile %u at cell %d,%d belongs to no tileset of the map: an empty cell",
                                             gid, column, row));
            }
            strayTold = true;
            continue;
        }
        // The index is in range because decodeLayerData gives at most as many gids as there are
        // cells, and the floor has the same size.
        target[i] = *object;
        // try_emplace keeps an entry already there, so the use remembered is the first in reading
        // order, be it in the floor or the cells.
        in.zone.objectUses.try_emplace(*object, TiledCellUse{line, column, row, gid});
    }
}

// Reads one tile layer into the cells, or into the floor when it is named "floor".
void readTileLayer(const MapReading& in, xmlNode* layer) {
    const int line = elementLine(layer);
    const std::string name = textAttribute(layer, "name").value_or("");
    // A missing or unreadable size counts as the map's. A differing one would put tiles in the
    // wrong columns, as placeGids divides by the map's width.
    if (wholeAttribute(layer, "width").value_or(in.zone.width) != in.zone.width ||
        wholeAttribute(layer, "height").value_or(in.zone.height) != in.zone.height) {
        in.problems.error(in.file, line, "tile layer " + name + " is not the size of the map: it is ignored");
        return;
    }
    const std::vector<xmlNode*> data = childElements(layer, "data");
    if (data.empty()) {
        in.problems.error(in.file, line, "tile layer " + name + " has no data: it is ignored");
        return;
    }
    const std::string encoding = textAttribute(data[0], "encoding").value_or("");
    const std::string compression = textAttribute(data[0], "compression").value_or("");
    const LayerDecode decoded =
        decodeLayerData(encoding, compression, elementText(data[0]).value_or(""), in.zone.cells.size());
    const int dataLine = elementLine(data[0]);
    if (!decoded.fault.empty()) {
        const bool kept = !decoded.gids.empty();
        const int at = dataLine + (encoding == "csv" ? lineOfOffset(elementText(data[0]).value_or(""),
                                                                    decoded.faultOffset) - 1
                                                     : 0);
        in.problems.error(in.file, at,
                          "tile layer " + name + ": " + decoded.fault +
                              (kept ? ": the cells after them are empty" : ": the layer is ignored"));
    }
    const bool isFloor = name == "floor";
    // Made at the first floor layer and kept for later ones, so several build on each other and a
    // map without one leaves it empty.
    if (isFloor && in.zone.floor.empty()) in.zone.floor.assign(in.zone.cells.size(), -1);
    placeGids(in, decoded, dataLine, isFloor ? in.zone.floor : in.zone.cells);
}

// Reads the layers among the children of `parent` (the map or a group), bottom first.
void readLayers(const MapReading& in, xmlNode* parent, int depth) {
    // Tiles overwrite those placed earlier, so the document's order decides what ends on top; a
    // group's layers are read at its place among the others.
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (isElement(child, "layer")) {
            readTileLayer(in, child);
        } else if (isElement(child, "objectgroup")) {
            readTriggerLayer(in.file, child, in.zone, in.problems);
        } else if (isElement(child, "group")) {
            // The map's own children have depth 0, so 16 groups inside one another are read and
            // the 17th is not, which also bounds the recursion.
            if (depth < kMaxGroupDepth) {
                readLayers(in, child, depth + 1);
            } else {
                in.problems.error(in.file, elementLine(child),
                                  formatText("groups nested more than %d deep: this one is ignored", kMaxGroupDepth));
            }
        }
    }
}

}  // namespace

std::optional<TiledZone> readTiledMap(const std::string& text, const std::string& file,
                                      const TilesetFileReader& readFile, TiledProblems& problems) {
    XmlParseError why;
    // The nodes used below belong to `doc`, which has to live until the layers are read.
    XmlDocPtr doc = parseXmlText(text, file, why, true);
    xmlNode* map = doc ? xml().docGetRootElement(doc.get()) : nullptr;
    if (!map) {
        problems.error(file, why.line, "not well-formed: " + why.message);
        return std::nullopt;
    }
    if (!isElement(map, "map")) {
        problems.error(file, elementLine(map), "not a map: its root element is not map");
        return std::nullopt;
    }
    TiledZone zone;
    if (!readMapFrame(map, file, zone, problems)) return std::nullopt;
    readHeroProperties(map, file, zone, problems);
    const std::vector<TiledTileset> tilesets = readTilesets(map, file, readFile, problems);
    const MapReading in{file, tilesets, problems, zone};
    readLayers(in, map, 0);
    return zone;
}
