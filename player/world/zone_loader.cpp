#include "zone_loader.h"

#include <charconv>
#include <climits>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_place.h"
#include "file_io.h"
#include "game_files.h"
#include "ini.h"
#include "later_writes.h"
#include "log.h"
#include "map_reader.h"
#include "object_catalogue.h"
#include "platform_state.h"
#include "save_names.h"
#include "start_problem.h"
#include "text.h"
#include "tiled_zone_file.h"
#include "view_state.h"
#include "world_hooks.h"
#include "zone_floor.h"

namespace {

// Zones above this many cells are refused: a typo in a size must not exhaust memory.
constexpr long long kMaxZoneCells = 16'000'000;

// Tells whether a zone name is a plain file name that stays inside the game's folders.
bool isSafeZoneName(const std::string& name) {
    return isPlainFileName(name) && name != "..";
}

// Reads the saved map of a zone into `text`, naming it in `file`; false when there is none.
bool readSavedZoneMap(const std::string& name, std::string& text, std::string& file) {
    file = saveFileShownPath(platformState().GameDir, zoneMapFileName(name));
    return readGameFile(saveFolderName(), zoneMapFileName(name), text);
}

// Reads the saved map of a zone, or else its own map; names the file read in
// `file`, and tells in `found` (when given) whether either could be read.
std::string readZoneMap(const std::string& name, std::string& file, bool* found = nullptr) {
    std::string text;
    if (found) *found = true;
    const std::string mapName = zoneMapFileName(name);
    if (readSavedZoneMap(name, text, file)) return text;
    file = platformState().GameDir + "/zones/" + mapName;
    if (readGameFile("zones", mapName, text)) return text;
    dataError(DataPlace{gameFileName("zones", mapName)}, "missing or unreadable: the zone has no cells");
    if (found) *found = false;
    return text;
}

// Opens the zone's settings file when the gateway lets it through; false when it does not.
bool openZoneSettings(const std::string& name) {
    const std::optional<std::string> path =
        gameFilePath("zones", name + ".ini", static_cast<long long>(kMaxTextFileBytes));
    if (!path) return false;
    iniOpen(*path);
    return true;
}

// Reads a zone's size from the open zone INI file; an impossible size gives 0 x 0.
void readZoneSize(Zone& zone, const std::string& file) {
    zone.width = iniReadInt("general", "width", 0);
    zone.height = iniReadInt("general", "height", 0);
    const long long cells = static_cast<long long>(zone.width) * zone.height;
    if (zone.width < 0 || zone.height < 0 || cells > kMaxZoneCells) {
        std::fprintf(stderr, "quon-player: invalid zone size %d x %d in %s: using 0 x 0\n", zone.width,
                     zone.height, file.c_str());
        zone.width = 0;
        zone.height = 0;
    }
}

// Limits a start coordinate to 0 .. size - 1 (so -1 for an empty zone).
int clampStart(int value, int size) {
    if (value < 0) value = 0;
    if (value >= size) value = size - 1;
    return value;
}

// Reads width x height cells in row order; cells not given stay -1 (no object).
void readCells(MapReader& in, Zone& zone, bool registerSounds, const std::string& file,
               const MapReadWatcher& watch) {
    const size_t count = static_cast<size_t>(zone.width) * static_cast<size_t>(zone.height);
    zone.cells.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        in.skipSpace();
        int id = 0;
        const size_t offset = static_cast<size_t>(in.pos - in.begin);
        if (!in.readNumber(id)) {
            if (in.pos < in.end) {
                dataError(DataPlace{gameRelativeName(file), in.lineAt(offset)},
                          formatText("cell %zu is not a number: it and the cells after it are empty", i + 1));
                if (watch.notNumber) watch.notNumber(i, offset);
            } else {
                if (i > 0) {
                    dataError(DataPlace{gameRelativeName(file), in.lastLine()},
                              formatText("only %zu of %zu cells: the rest are empty", i, count));
                }
                if (watch.shortOfCells) watch.shortOfCells(i);
            }
            return;
        }
        in.takeComma();
        zone.cells[i] = id;
        if (watch.cell) watch.cell(i, id, offset);
        if (!registerSounds) continue;
        const ObjectDef& object = objectFor(id);
        if (!object.ambientSound) continue;
        const int column = static_cast<int>(i % static_cast<size_t>(zone.width));
        const int row = static_cast<int>(i / static_cast<size_t>(zone.width));
        worldHooks().addAmbientSound(*object.ambientSound, column, row, object.ambientVolume);
    }
}

// Reads one trigger "x,y,list"; false (the word skipped) when the text does not have that form.
bool readTrigger(MapReader& in, Trigger& trigger) {
    int x = 0, y = 0;
    if (!in.readNumber(x) || !in.takeComma()) return false;
    in.skipSpace();
    if (!in.readNumber(y) || !in.takeComma()) return false;
    in.skipSpace();
    const char* start = in.pos;
    in.skipWord();
    if (in.pos == start) return false;
    trigger.x = x;
    trigger.y = y;
    trigger.actionList.assign(start, in.pos);
    return true;
}

// Reads the trigger lines after the cells into the zone's slots.
void readTriggers(MapReader& in, Zone& zone, bool logTriggers, const std::string& file,
                  const MapReadWatcher& watch) {
    for (Trigger& slot : zone.triggers) slot = Trigger{};
    size_t used = 0;
    while (true) {
        in.skipSpace();
        if (in.pos >= in.end) return;
        const size_t offset = static_cast<size_t>(in.pos - in.begin);
        if (used == zone.triggers.size()) {
            dataWarning(DataPlace{gameRelativeName(file), in.lineAt(offset)},
                        formatText("more than %d triggers: this one and the rest are ignored", kTriggerSlots));
            if (watch.tooManyTriggers) watch.tooManyTriggers(offset);
            return;
        }
        Trigger trigger;
        if (!readTrigger(in, trigger)) {
            dataError(DataPlace{gameRelativeName(file), in.lineAt(offset)},
                      "a trigger that is not x,y,actions: it is skipped");
            if (watch.badTrigger) watch.badTrigger(offset);
            in.skipWord();
            continue;
        }
        if (watch.trigger) watch.trigger(trigger, offset);
        if (logTriggers) debugLog("loaded triggers: %d,%d %s", trigger.x, trigger.y, trigger.actionList.c_str());
        zone.triggers[used++] = std::move(trigger);
    }
}

// The most characters a cell takes in map text: "-2147483648" and its comma.
constexpr size_t kMostCellCharacters = 12;

// Writes `count` ids, each followed by a comma, and a newline at `out`, which has
// room for kMostCellCharacters an id and one more; returns the end.
char* formatRow(const int* ids, size_t count, char* out) {
    for (size_t i = 0; i < count; ++i) {
        const int id = ids[i];
        // Ids below 1,000 are nearly every cell: written without the general conversion.
        if (id >= 0 && id < 1000) {
            const unsigned value = static_cast<unsigned>(id);
            if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
            if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
            *out++ = static_cast<char>('0' + value % 10);
        } else {
            out = std::to_chars(out, out + kMostCellCharacters, id).ptr;
        }
        *out++ = ',';
    }
    *out++ = '\n';
    return out;
}

}  // namespace

void readMapText(const std::string& text, Zone& zone, bool registerSounds, const std::string& file,
                 const MapReadWatcher* watcher) {
    static const MapReadWatcher kNobody;
    const MapReadWatcher& watch = watcher ? *watcher : kNobody;
    MapReader in{text.data(), text.data(), text.data() + text.size()};
    readCells(in, zone, registerSounds, file, watch);
    readTriggers(in, zone, registerSounds, file, watch);
}

std::string formatMapText(const Zone& zone) {
    std::string out;
    out.reserve(zone.cells.size() * 4 + 64);
    // Each row is formatted into a buffer with room for its longest text and appended whole.
    const size_t width = static_cast<size_t>(std::max(zone.width, 0));
    const size_t height = static_cast<size_t>(std::max(zone.height, 0));
    const bool allLoaded = zone.cells.size() >= width * height;
    std::string row(width * kMostCellCharacters + 1, '\0');
    std::vector<int> ids;  // a row of a zone whose cells are not all loaded: -1 where missing
    for (size_t y = 0; y < height; ++y) {
        const int* rowIds = allLoaded ? zone.cells.data() + y * width : nullptr;
        if (!allLoaded) {
            ids.clear();
            for (size_t x = 0; x < width; ++x) ids.push_back(zone.cellAt(static_cast<int>(x), static_cast<int>(y)));
            rowIds = ids.data();
        }
        const char* end = formatRow(rowIds, width, row.data());
        out.append(row.data(), static_cast<size_t>(end - row.data()));
    }
    for (const Trigger& trigger : zone.triggers) {
        if (trigger.x == -1) break;
        out += formatText("%d,%d,", trigger.x, trigger.y);
        out += trigger.actionList;
        out.push_back('\n');
    }
    return out;
}

namespace {

// What loading a zone found of its files.
struct ZoneFiles {
    bool safe = false;     // the name is a plain file name
    bool opened = false;   // its settings file was read
    bool mapRead = false;  // its saved or own map was read
    std::string iniFile;   // "GameDir/zones/NAME.ini"
    std::string mapFile;   // the map file read, or the zone's own when none was
    ZoneMapSource source;  // the zone's own map: a Tiled map or its .map
};

// Notes why the first zone of the session cannot be played: its name is
// refused, its settings file is missing, or it has no cells (no size, or no
// map). The selector of no installed game has a zone of no cells and stays
// empty, as it always did.
void noteFirstZoneProblem(const std::string& name, const Zone& zone, const ZoneFiles& files) {
    const std::string first = "the first zone \"" + name + "\"";
    if (!files.safe) {
        noteStartProblem({first + " is not a plain file name", platformState().GameDir + "/game.ini", 0});
    } else if (!files.opened) {
        noteStartProblem({first + " is missing", files.iniFile, 0});
    } else if (files.source.tiledFile && !files.source.tiled && !files.mapRead) {
        noteStartProblem({first + " has no cells: its Tiled map cannot be read", files.mapFile, 0});
    } else if (zone.width == 0 || zone.height == 0) {
        if (platformState().GameDir == "selector") return;
        noteStartProblem({first + " has no cells: its width and height must be 1 or more", files.iniFile, 0});
    } else if (!files.mapRead) {
        noteStartProblem({first + " has no cells: its map is missing or cannot be read", files.mapFile, 0});
    }
}

// Registers the ambient sound of every object in the zone's cells that has one,
// in cell order, as reading its map does.
void registerAmbientSounds(const Zone& zone) {
    const bool anyAmbient = std::any_of(objectState().objects.begin(), objectState().objects.end(),
                                        [](const ObjectDef& object) { return object.ambientSound.has_value(); });
    if (!anyAmbient || zone.width <= 0) return;
    for (size_t i = 0; i < zone.cells.size(); ++i) {
        const ObjectDef& object = objectFor(zone.cells[i]);
        if (!object.ambientSound) continue;
        const int column = static_cast<int>(i % static_cast<size_t>(zone.width));
        const int row = static_cast<int>(i / static_cast<size_t>(zone.width));
        worldHooks().addAmbientSound(*object.ambientSound, column, row, object.ambientVolume);
    }
}

// Writes the debug lines reading the zone's triggers writes.
void logTriggers(const Zone& zone) {
    for (const Trigger& trigger : zone.triggers) {
        if (trigger.x == -1) break;
        debugLog("loaded triggers: %d,%d %s", trigger.x, trigger.y, trigger.actionList.c_str());
    }
}

// Tells whether the zone's files (its Tiled map, else the open settings file)
// give the size of `zone`, whose cells in memory then stand for its map (a size
// they refuse differs from every loaded one).
bool sameSizeOnFile(const Zone& zone, const ZoneMapSource& source) {
    const bool tiled = source.tiled.has_value();
    const int width = tiled ? source.tiled->width : iniReadInt("general", "width", 0);
    const int height = tiled ? source.tiled->height : iniReadInt("general", "height", 0);
    return width == zone.width && height == zone.height && zone.width > 0 && zone.height > 0 &&
           zone.cells.size() == static_cast<size_t>(zone.width) * static_cast<size_t>(zone.height);
}

// Writes the debug line that zone `name`'s map was not saved.
void noteUnsavedZoneMap(const std::string& name) {
    debugLog("cannot write %s", saveFileShownPath(platformState().GameDir, zoneMapFileName(name)).c_str());
}

// Adds map text as "GameDir/save/<name>.map" to the saved game's pending commit;
// false, with a debug line, when it cannot be saved.
bool writeZoneMap(const std::string& name, const std::string& text) {
    if (!isSafeZoneName(name)) {
        debugLog("zone name %s is not a plain file name: its map is not saved", name.c_str());
        return false;
    }
    auto copy = std::make_shared<const std::string>(text);
    // Saved with what else the running action saves; a failed commit is told by the zone's name.
    if (!writeSaveFileLater(zoneMapFileName(name), [copy] { return *copy; }, name)) {
        noteUnsavedZoneMap(name);
        return false;
    }
    return true;
}

// Adds `zone`'s map as "GameDir/save/<name>.map" to the saved game's pending
// commit, formatted from a copy when it is saved; false, with a debug line, when it can't.
bool writeZoneMapLater(const std::string& name, const Zone& zone) {
    if (!isSafeZoneName(name)) {
        debugLog("zone name %s is not a plain file name: its map is not saved", name.c_str());
        return false;
    }
    auto copy = std::make_shared<const Zone>(zone);
    // A failed write is told by the zone's name, which reloadZoneOfFailedSave gets back.
    if (!writeSaveFileLater(zoneMapFileName(name), [copy] { return formatMapText(*copy); }, name)) {
        noteUnsavedZoneMap(name);
        return false;
    }
    return true;
}

// Tells whether the map text of `zone` is surely no larger than a map read back
// may be: every cell at its longest, every trigger with its numbers at their longest.
bool mapTextFitsReadingBack(const Zone& zone) {
    size_t most = zone.cells.size() * kMostCellCharacters + static_cast<size_t>(std::max(zone.height, 0));
    for (const Trigger& trigger : zone.triggers) most += 2 * kMostCellCharacters + trigger.actionList.size() + 1;
    return most <= kMaxTextFileBytes;
}

// The hero's start the Tiled map gives in `field`, or `otherwise` when it gives none.
int tiledOr(const std::optional<TiledZone>& tiled, std::optional<TiledNumber> TiledZone::*field, int otherwise) {
    return tiled && (*tiled.*field) ? (*tiled.*field)->value : otherwise;
}

// Loads zone `name` into currentZone; a given column, row or facing places the
// hero there, a missing one takes the zone's own value. With `keepCells` (the
// current zone, whose saved map was just written from memory) the cells and
// triggers in memory are kept instead of being read back, as long as the
// settings file gives the same size; everything else happens as in a load.
void loadZoneAt(const std::string& name, std::optional<int> column, std::optional<int> row,
                std::optional<int> facing, bool keepCells = false) {
    worldState().currentZone.name = name;
    viewState().scrollX = 0;
    viewState().scrollY = 0;
    worldState().stepFrame = 0;
    worldHooks().freeZoneSounds();
    ZoneFiles files;
    files.safe = isSafeZoneName(name);
    if (!files.safe) debugLog("zone name %s is not a plain file name: the zone is empty", name.c_str());
    files.iniFile = formatText("%s/zones/%s.ini", platformState().GameDir.c_str(), name.c_str());
    files.opened = files.safe && openZoneSettings(name);
    Zone& zone = worldState().currentZone;
    if (files.safe) files.source = chooseZoneMap(name);
    const std::optional<TiledZone>& tiled = files.source.tiled;
    keepCells = keepCells && files.opened && sameSizeOnFile(zone, files.source);
    // A Tiled map gives the zone's size: the settings file's width and height are not read.
    if (!keepCells && !tiled) readZoneSize(zone, files.iniFile);
    if (!keepCells && tiled) applyTiledZone(*tiled, zone);
    if (!keepCells && !tiled) zone.floor.clear();
    // The Tiled map's properties give the start where they are set; the settings file otherwise.
    worldState().heroX = clampStart(tiledOr(tiled, &TiledZone::heroX, iniReadInt("general", "hero_x", 1)), zone.width);
    worldState().heroY = clampStart(tiledOr(tiled, &TiledZone::heroY, iniReadInt("general", "hero_y", 1)), zone.height);
    if (!facing) worldState().heroDir = tiledOr(tiled, &TiledZone::heroDir, iniReadInt("general", "hero_dir", 0));
    if (worldState().heroId == -1) worldState().heroId = iniReadInt("general", "hero_id", 0);
    worldHooks().startZoneMusic();
    if (files.opened) iniClose();

    std::string text;
    bool savedOverTiled = false;  // a saved map stands for the Tiled map's cells and triggers
    if (keepCells) {
        files.mapRead = true;
        files.mapFile = saveFileShownPath(platformState().GameDir, zoneMapFileName(name));
    } else if (files.source.tiledFile) {
        // A saved map holds the cells and triggers; the Tiled map the rest (size, floor).
        savedOverTiled = readSavedZoneMap(name, text, files.mapFile);
        if (!savedOverTiled) files.mapFile = gameFileName("zones", name + kTiledMapExtension);
        files.mapRead = savedOverTiled || tiled.has_value();
    } else if (files.safe) {
        text = readZoneMap(name, files.mapFile, &files.mapRead);
    }
    if (!worldState().worldLoaded) noteFirstZoneProblem(name, zone, files);
    if (column) worldState().heroX = std::clamp(*column, -kFarthestHeroCell, kFarthestHeroCell);
    if (row) worldState().heroY = std::clamp(*row, -kFarthestHeroCell, kFarthestHeroCell);
    if (facing) worldState().heroDir = *facing;
    worldState().heroDir = clampDirection(worldState().heroDir);
    if (keepCells || (tiled && !savedOverTiled)) {
        registerAmbientSounds(zone);
        logTriggers(zone);
    } else {
        // A zone read from its files gets its floor from them: a Tiled map's
        // floor layer (read above, kept under a saved map) or NAME.floor.map.
        if (!tiled) zone.floor.clear();
        readMapText(text, zone, true, files.mapFile);
        if (files.safe && !tiled) loadZoneFloor(zone);
    }
    worldHooks().startAmbientObjects();
    worldHooks().placeCamera();
    worldState().worldLoaded = 1;
}

}  // namespace

void loadZone(const std::string& name, int column, int row, int facingPlusOne) {
    // 0 asks for the zone's own value; the facing is kept in 64 bits until clamped.
    std::optional<int> facing;
    if (facingPlusOne != 0) {
        facing = static_cast<int>(std::clamp(static_cast<long long>(facingPlusOne) - 1, -1LL, 4LL));
    }
    loadZoneAt(name, column != 0 ? std::optional<int>(column) : std::nullopt,
               row != 0 ? std::optional<int>(row) : std::nullopt, facing);
}

void reloadCurrentZone() {
    const std::string name = worldState().currentZone.name;
    loadZoneAt(name, worldState().heroX, worldState().heroY, worldState().heroDir);
}

void saveAndRefreshCurrentZone() {
    const std::string name = worldState().currentZone.name;
    if (!mapTextFitsReadingBack(worldState().currentZone)) {
        // When the map may be too large to be read back as it is, it is written
        // now and, when it is, the zone is loaded again from what is on disk.
        const std::string text = formatMapText(worldState().currentZone);
        if (!writeZoneMap(name, text) || text.size() > kMaxTextFileBytes) {
            reloadCurrentZone();
            return;
        }
    } else if (!writeZoneMapLater(name, worldState().currentZone)) {
        reloadCurrentZone();
        return;
    }
    loadZoneAt(name, worldState().heroX, worldState().heroY, worldState().heroDir, true);
}

void reloadZoneOfFailedSave() {
    // The only writes queued behind the game are zone maps, each told by its zone's name.
    for (const std::string& name : takeFailedLaterWrites()) {
        noteUnsavedZoneMap(name);
        // What was not saved is not kept: the zone shows its map as it is on disk.
        if (name == worldState().currentZone.name) reloadCurrentZone();
    }
}

void loadOtherZoneMap(const std::string& name) {
    Zone& zone = worldState().otherZone;
    zone.name.clear();
    zone.width = 0;
    zone.height = 0;
    std::string mapFile;
    std::string text;
    if (isSafeZoneName(name)) {
        const std::string iniFile = formatText("%s/zones/%s.ini", platformState().GameDir.c_str(), name.c_str());
        const ZoneMapSource source = chooseZoneMap(name);
        // A Tiled map gives the zone's size: the settings file's width and height are not read.
        if (!source.tiled) {
            const bool opened = openZoneSettings(name);
            readZoneSize(zone, iniFile);
            if (opened) iniClose();
        }
        if (source.tiled) applyTiledZone(*source.tiled, zone);
        if (!source.tiled) zone.floor.clear();
        if (!source.tiledFile) {
            text = readZoneMap(name, mapFile);
        } else if (!readSavedZoneMap(name, text, mapFile) && source.tiled) {
            return;  // the Tiled map's own cells and triggers
        }
    } else {
        debugLog("zone name %s is not a plain file name: the zone is empty", name.c_str());
    }
    readMapText(text, zone, false, mapFile);
}

bool saveZoneMap(const std::string& name, WhichZone which) {
    const Zone& zone = which == WhichZone::Current ? worldState().currentZone : worldState().otherZone;
    return writeZoneMap(name, formatMapText(zone));
}
