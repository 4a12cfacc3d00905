// The tilesets of a map drawn in the Tiled editor, written in the map or in
// ".tsx" files of the game, and the object each global tile id stands for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "tiled_problem.h"

// A map names at most this many tilesets; the rest are ignored.
inline constexpr std::size_t kMaxTilesets = 256;

// One tileset of a map.
struct TiledTileset {
    std::uint32_t firstGid = 1;
    std::optional<std::uint32_t> tileCount;  // none when the tileset does not say
    std::map<std::uint32_t, int> objects;     // local tile id -> its "object" property
    std::string file;                         // the game's file that defines it
    int line = 0;                             // the line of its "tileset" element there
};

// Reads a tileset file: `name` relative to the game's folder ("zones/a.tsx"),
// its text into `text`; false when it is missing or refused.
using TilesetFileReader = std::function<bool(const std::string& name, std::string& text)>;

// Resolves a tileset's "source", relative to the folder of the game's file
// `from` ("zones/room.tmx"), to a name relative to the game's folder; none when
// it is absolute or would leave the game's folder.
std::optional<std::string> resolveTilesetSource(const std::string& from, const std::string& source);

// Reads the "tileset" elements of the map element `map` (of the game's file
// `mapFile`), those in ".tsx" files through `readFile`, sorted by first gid.
std::vector<TiledTileset> readTilesets(xmlNode* map, const std::string& mapFile, const TilesetFileReader& readFile,
                                       TiledProblems& problems);

// The object global tile id `gid` (no flip bits, not 0) stands for: its tile's
// "object" property, else gid - 1; none when no tileset holds the tile.
std::optional<int> objectOfGid(const std::vector<TiledTileset>& tilesets, std::uint32_t gid);
