/*
 * Decides whether a zone uses its Tiled map, reads that map and copies it into a running zone.
 * chooseZoneMap gathers the reader's problems and reports them once the read is over, whether or
 * not it gave a map. The caller then passes the result, if there is one, to applyTiledZone.
 */
#include "tiled_zone_file.h"

#include "data_message.h"
#include "data_place.h"
#include "game_files.h"
#include "save_names.h"

bool zoneFileExists(const std::string& name) {
    return gameFilePath("zones", name, static_cast<long long>(kMaxTextFileBytes)).has_value();
}

std::optional<TiledZone> readZoneTiledMap(const std::string& zone, TiledProblems& problems) {
    const std::string name = zone + kTiledMapExtension;
    const std::string file = gameFileName("zones", name);
    std::string text;
    if (!readGameFile("zones", name, text)) {
        problems.error(file, 0, "missing or unreadable: the zone has no cells");
        return std::nullopt;
    }
    // Tileset files are read through the gateway too: inside the game's folder, capped.
    const TilesetFileReader readTileset = [](const std::string& tileset, std::string& bytes) {
        return readGameFile("", tileset, bytes);
    };
    return readTiledMap(text, file, readTileset, problems);
}

ZoneMapSource chooseZoneMap(const std::string& zone) {
    ZoneMapSource source;
    const std::string tiledName = zone + kTiledMapExtension;
    if (!zoneFileExists(tiledName)) return source;
    if (zoneFileExists(zoneMapFileName(zone))) {
        dataWarning(DataPlace{gameFileName("zones", tiledName)},
                    "ignored: zones/" + zoneMapFileName(zone) + " beside it is the zone's map");
        return source;
    }
    // Set before the read, so a refused map still counts as the zone's own: the loader then tries
    // the saved map and does not turn to zones/NAME.map.
    source.tiledFile = true;
    TiledProblems problems;
    source.tiled = readZoneTiledMap(zone, problems);
    reportTiledProblems(problems);
    return source;
}

void reportTiledProblems(const TiledProblems& problems) {
    for (const TiledProblem& problem : problems.all()) {
        const DataPlace place{problem.file, problem.line};
        if (problem.error) {
            dataError(place, problem.message);
        } else {
            dataWarning(place, problem.message);
        }
    }
}

void applyTiledZone(const TiledZone& tiled, Zone& zone) {
    zone.width = tiled.width;
    zone.height = tiled.height;
    zone.cells = tiled.cells;
    zone.floor = tiled.floor;
    // Slots left over must have x -1, where readers of the list stop: with 3 Tiled triggers, slots
    // 3 to 49 stay cleared of the previous zone's.
    for (Trigger& slot : zone.triggers) slot = Trigger{};
    for (std::size_t i = 0; i < tiled.triggers.size() && i < zone.triggers.size(); ++i) {
        zone.triggers[i] = tiled.triggers[i].trigger;
    }
}
