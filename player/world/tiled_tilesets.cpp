/*
 * Finds the tilesets a map uses and tells which object a gid stands for. readTilesets goes through
 * the map's tileset elements, reading each body in place or from a file found by
 * resolveTilesetSource, and drops one that fails while keeping the rest. A body may give tiles
 * explicit object ids and the set a tile count; both are optional. The result is sorted by first
 * gid with no two alike, and objectOfGid depends on that order for its search.
 */
#include "tiled_tilesets.h"

#include <algorithm>

#include "data_place.h"
#include "game_files.h"
#include "game_name_case.h"
#include "text.h"
#include "tiled_xml.h"
#include "xml_text.h"

namespace {

// The largest object id a tile may name: beyond it the object table has no entry.
constexpr long long kMostObjectId = 65535;

// Reads the "object" properties of a tileset element's tiles into `set`.
void readTileObjects(xmlNode* tileset, TiledTileset& set, TiledProblems& problems) {
    for (xmlNode* tile : childElements(tileset, "tile")) {
        const std::optional<TiledProperty> object = tiledProperty(tile, "object");
        if (!object) continue;
        long long id = 0;
        long long local = 0;
        const std::optional<std::string> idText = textAttribute(tile, "id");
        // The top four bits of a gid are flip bits, so a tile number above 0x0FFFFFFF could not be
        // told from a flipped tile.
        if (!idText || !parseWholeNumber(*idText, local) || local < 0 || local > 0x0FFFFFFF) {
            problems.error(set.file, elementLine(tile), "a tile without a valid id: its properties are ignored");
            continue;
        }
        // -1 is allowed and gives an empty cell. A refused value leaves no entry, so objectOfGid
        // falls back to the place: tile 5 of a set from gid 101 is gid 106, object 105.
        if (!parseWholeNumber(object->value, id) || id < -1 || id > kMostObjectId) {
            problems.error(set.file, object->line,
                           formatText("tile %lld: property object %s is not an object id (-1 to %lld): the tile "
                                      "stands for object %lld by its place",
                                      local, object->value.c_str(), kMostObjectId, local + set.firstGid - 1));
            continue;
        }
        set.objects[static_cast<std::uint32_t>(local)] = static_cast<int>(id);
    }
}

// Reads the tile count and the tiles of a tileset element defined in `set.file`.
void readTilesetBody(xmlNode* tileset, TiledTileset& set, TiledProblems& problems) {
    long long count = 0;
    const std::optional<std::string> countText = textAttribute(tileset, "tilecount");
    // Without a valid count `tileCount` stays empty, and objectOfGid then sets no upper end to the
    // tileset.
    if (countText && parseWholeNumber(*countText, count) && count >= 0 && count <= 0x0FFFFFFF) {
        set.tileCount = static_cast<std::uint32_t>(count);
    }
    for (const char* side : {"tilewidth", "tileheight"}) {
        const std::optional<std::string> size = textAttribute(tileset, side);
        // Compared as text, and only a warning: the tiles are read all the same.
        if (size && *size != "16") {
            problems.warning(set.file, set.line,
                             formatText("the tileset's %s is %s: the player draws every object in 16 x 16 pixels, "
                                        "from objects.xml, whatever the tileset shows",
                                        side, size->c_str()));
        }
    }
    readTileObjects(tileset, set, problems);
}

// Reads the tileset file `source` names into `set`; false (with a problem) when it cannot.
bool readTilesetFile(const std::string& mapFile, const std::string& source, const TilesetFileReader& readFile,
                     TiledTileset& set, TiledProblems& problems) {
    // Faults in finding or opening the file are told at the map's element, whose line `set` still
    // holds; faults inside it are told in the file itself.
    const std::optional<std::string> name = resolveTilesetSource(mapFile, source);
    if (!name) {
        problems.error(mapFile, set.line, "tileset file " + source + " lies outside the game's folder: it is refused");
        return false;
    }
    std::string text;
    if (!readFile(*name, text)) {
        const std::optional<std::string> other = gameNameInOtherCase(*name);
        problems.error(mapFile, set.line, other ? caseDifferenceText("a tileset file", *name, *other)
                                                : "tileset file " + *name + " is missing or cannot be read");
        return false;
    }
    XmlParseError why;
    XmlDocPtr doc = parseXmlText(text, *name, why, true);
    xmlNode* root = doc ? xml().docGetRootElement(doc.get()) : nullptr;
    if (!root || !isElement(root, "tileset")) {
        problems.error(*name, root ? elementLine(root) : why.line,
                       root ? "not a tileset: its root element is not tileset" : "not well-formed: " + why.message);
        return false;
    }
    // Set before the body is read, because readTilesetBody names its problems by them.
    set.file = *name;
    set.line = elementLine(root);
    readTilesetBody(root, set, problems);
    return true;
}

}  // namespace

std::optional<std::string> resolveTilesetSource(const std::string& from, const std::string& source) {
    // A leading slash makes a path absolute; a backslash or a colon can do so on Windows, as a
    // separator or after a drive letter.
    if (source.empty() || source[0] == '/' || source.find('\\') != std::string::npos ||
        source.find(':') != std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    const std::size_t slash = from.rfind('/');
    const std::string joined = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + source;
    // From "zones/room.tmx", "../tiles/a.tsx" is joined as "zones/../tiles/a.tsx": "zones" is
    // pushed, ".." takes it off, and "tiles/a.tsx" is left. At the last part `end` is the length,
    // so `start` passes it and the loop ends.
    for (std::size_t start = 0; start <= joined.size();) {
        const std::size_t end = std::min(joined.find('/', start), joined.size());
        const std::string part = joined.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Climbing above the game's folder is refused at once, even if later parts would lead
            // back.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return std::nullopt;
    std::string name = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) name += "/" + parts[i];
    if (!isSafeGameName(name)) return std::nullopt;
    return name;
}

std::vector<TiledTileset> readTilesets(xmlNode* map, const std::string& mapFile, const TilesetFileReader& readFile,
                                       TiledProblems& problems) {
    std::vector<TiledTileset> sets;
    for (xmlNode* element : childElements(map, "tileset")) {
        TiledTileset set;
        set.file = mapFile;
        set.line = elementLine(element);
        // Only tilesets kept so far count, so ignored ones take no place.
        if (sets.size() == kMaxTilesets) {
            problems.error(mapFile, set.line, formatText("more than %zu tilesets: the rest are ignored", kMaxTilesets));
            break;
        }
        long long first = 0;
        const std::optional<std::string> firstText = textAttribute(element, "firstgid");
        if (!firstText || !parseWholeNumber(*firstText, first) || first < 1 || first > 0x0FFFFFFF) {
            problems.error(mapFile, set.line, "a tileset without a valid firstgid (1 or more): it is ignored");
            continue;
        }
        // Needed before the body is read, since its messages work out object ids from it; a set
        // defined in a file also takes its first gid from the map.
        set.firstGid = static_cast<std::uint32_t>(first);
        const std::optional<std::string> source = textAttribute(element, "source");
        if (source) {
            if (!readTilesetFile(mapFile, *source, readFile, set, problems)) continue;
        } else {
            readTilesetBody(element, set, problems);
        }
        const bool taken = std::any_of(sets.begin(), sets.end(),
                                       [&](const TiledTileset& other) { return other.firstGid == set.firstGid; });
        if (taken) {
            // The line is asked of the map's element again, as set.line may by now belong to the
            // tileset's file.
            problems.error(mapFile, elementLine(element),
                           formatText("two tilesets begin at gid %u: this one is ignored", set.firstGid));
            continue;
        }
        sets.push_back(std::move(set));
    }
    // objectOfGid's binary search needs this order, which the map's own order of elements need not
    // follow.
    std::sort(sets.begin(), sets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    return sets;
}

std::optional<int> objectOfGid(const std::vector<TiledTileset>& tilesets, std::uint32_t gid) {
    // The tileset of a gid is the last one that begins at or before it.
    const auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                                        [](std::uint32_t value, const TiledTileset& set) { return value < set.firstGid; });
    // A gid before the first tileset belongs to none; this also keeps `after - 1` within the list,
    // which may be empty.
    if (after == tilesets.begin()) return std::nullopt;
    const TiledTileset& set = *(after - 1);
    const std::uint32_t local = gid - set.firstGid;
    // A gap between tilesets holds no tile: with sets from 1 (50 tiles) and from 101, gid 60 falls
    // to the first as local 59 and gives none.
    if (set.tileCount && local >= *set.tileCount) return std::nullopt;
    const auto named = set.objects.find(local);
    if (named != set.objects.end()) return named->second;
    // The place counts over the whole map, not within the tileset: without a property, gid 106 is
    // object 105 whichever set holds it.
    return static_cast<int>(gid - 1);
}
