#include "zone_check.h"

#include <optional>
#include <set>

#include "cell_lines.h"
#include "game_files.h"
#include "game_name_case.h"
#include "bom_check.h"
#include "cell_use_check.h"
#include "ini_check.h"
#include "platform_state.h"
#include "save_names.h"
#include "text.h"
#include "tiled_check.h"
#include "tiled_zone_file.h"
#include "unused_setting_check.h"
#include "file_system.h"
#include "zone_floor.h"
#include "zone_hero_check.h"
#include "zone_loader.h"

namespace {

// At most this many cells naming a missing object are reported for one map.
constexpr int kMaxCellFindings = 20;

// The keys the player reads from a zone's settings.
const std::vector<IniKey>& zoneKeys() {
    static const std::vector<IniKey> keys = {
        {"general", "width", true, 1, 16'000'000, "0"},
        {"general", "height", true, 1, 16'000'000, "0"},
        {"general", "hero_x", true, 0, 16'000'000, "1"},
        {"general", "hero_y", true, 0, 16'000'000, "1"},
        {"general", "hero_dir", true, 0, 3, "0"},
        {"general", "hero_id", true, 0, 65535, "0"},
        {"sound", "music", false, 0, 0, "none"},
        {"sound", "music_volume", true, 0, 128, "100"},
        {"sound", "ambient", false, 0, 0, "none"},
        {"sound", "ambient_volume", true, 0, 128, "100"},
    };
    return keys;
}

// The keys the player reads from the settings of a zone drawn in Tiled: its map
// gives the size, so width and height are known keys judged against the map.
const std::vector<IniKey>& tiledZoneKeys() {
    static const std::vector<IniKey> keys = [] {
        std::vector<IniKey> all = zoneKeys();
        for (IniKey& key : all) {
            if (std::string(key.key) == "width" || std::string(key.key) == "height") key.fallback = nullptr;
        }
        return all;
    }();
    return keys;
}

// The names in folder `folder` of the game that end in `suffix`, without it, sorted.
std::set<std::string> namesEndingIn(const std::string& folder, const std::string& suffix) {
    std::set<std::string> names;
    const std::string path = platformState().GameDir + "/" + folder;
    const std::optional<std::vector<std::string>> entries = folderEntryNames(path);
    if (!entries) return names;
    for (const std::string& name : *entries) {
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.insert(name.substr(0, name.size() - suffix.size()));
        }
    }
    return names;
}

// Where hero_x and hero_y stand in a zone's settings.
struct StartPlaces {
    Place x, y;
};

// Reports the settings file `name` of zone `zone`, which cannot be read. A map
// alone, beside no settings file at all, is reported at the map: its name is
// the likely slip (a zone's two files named differently).
void reportMissingSettings(CheckContext& check, const std::string& zone, const std::string& name) {
    if (zoneFileExists(zone + kTiledMapExtension)) {
        check.findings.error(name, 0, "missing or unreadable: a zone drawn in Tiled needs its settings file too");
    } else if (pathStatus(platformState().GameDir + "/" + name, false).kind == EntryKind::Missing &&
               zoneFileExists(zoneMapFileName(zone))) {
        check.findings.error("zones/" + zoneMapFileName(zone), 0,
                             "there is no " + name + " beside this map, so it is no zone the player can load: name "
                             "the map and the settings of a zone alike");
    } else {
        check.findings.error(name, 0, "missing or unreadable: the zone has no size and no cells");
    }
}

// Checks a zone's settings file: keys, the hero's object and start cell, sounds.
// Returns the places of the start cell's keys.
StartPlaces checkZoneSettings(CheckContext& check, const std::string& zone) {
    std::string text;
    const std::string name = "zones/" + zone + ".ini";
    if (!readGameFile("zones", zone + ".ini", text)) {
        if (const std::optional<std::string> other = gameNameInOtherCase(name)) {
            check.findings.error(name, 0, caseDifferenceText("the zone's settings file", name, *other));
        } else {
            reportMissingSettings(check, zone, name);
        }
        return StartPlaces{};
    }
    const IniFile file(name, text);
    const ZoneFacts& facts = check.zone(zone);
    checkIniFile(check, file, facts.tiled && facts.map ? tiledZoneKeys() : zoneKeys());
    checkUnusedZoneSettings(check, file);
    if (const auto hero = file.number("general", "hero_id")) {
        check.objectId(*hero, file.at("general", "hero_id"), "hero_id");
        check.heroObject(*hero, "hero_id of " + name);
        checkZoneHeroId(check, zone, *hero, file.at("general", "hero_id"));
    } else if (file.at("general", "hero_id").line == 0) {
        checkMissingHeroId(check, zone, name);
    }
    if (facts.width == 0 || facts.height == 0) {
        check.findings.error(name, file.at("general", facts.width == 0 ? "width" : "height").line,
                             formatText("the zone is %d x %d cells: it has no cells to play on", facts.width,
                                        facts.height));
    }
    const bool startInside = facts.contains(facts.heroX, 0) && facts.contains(0, facts.heroY);
    if (facts.width > 0 && facts.height > 0 && !startInside && !facts.tiled) {
        const Place at = file.at("general", facts.contains(facts.heroX, 0) ? "hero_y" : "hero_x");
        check.findings.warning(name, at.line, formatText("the start cell %d,%d lies outside the zone (%d x %d cells): "
                                                         "the hero is moved to its nearest edge",
                                                         facts.heroX, facts.heroY, facts.width, facts.height));
    }
    for (const char* key : {"music", "ambient"}) {
        const auto sound = file.textValue("sound", key);
        if (sound && !sound->empty()) {
            const bool music = std::string(key) == "music";
            check.gameFile(music ? "music" : "sounds", *sound, file.at("sound", key), key,
                           music ? FileKind::Music : FileKind::Sound);
        }
    }
    return StartPlaces{file.at("general", "hero_x"), file.at("general", "hero_y")};
}

// Listens to the map reader and turns what it hears into findings.
class MapChecker {
public:
    MapChecker(CheckContext& check, const std::string& zone, const std::string& file, const std::string& text,
               const ZoneFacts& facts)
        : check_(check), zone_(zone), file_(file), text_(text), lines_(text), facts_(facts) {}

    // Reads the map with the player's reader and reports what is wrong; true when
    // every cell is read as written and names a defined object.
    bool run() {
        MapReadWatcher watch;
        watch.cell = [this](std::size_t index, int id, std::size_t offset) {
            cell(id, offset);
            edgeCell(index, id, offset);
        };
        watch.notNumber = [this](std::size_t read, std::size_t offset) { notNumber(read, offset); };
        watch.shortOfCells = [this](std::size_t read) { shortOfCells(read); };
        watch.trigger = [this](const Trigger& trigger, std::size_t offset) { this->trigger(trigger, offset); };
        watch.badTrigger = [this](std::size_t offset) {
            aftermath_.push_back(Finding{file_, lines_.lineAt(offset), Severity::Error,
                                         "a trigger that is not x,y,actions: the player skips it"});
        };
        watch.tooManyTriggers = [this](std::size_t offset) {
            check_.findings.warning(file_, lines_.lineAt(offset),
                                    formatText("more than %d triggers: this one and the rest are ignored", kTriggerSlots));
        };
        Zone zone;
        zone.width = facts_.width;
        zone.height = facts_.height;
        readMapText(text_, zone, false, file_, &watch);
        if (!rootCause_) checkRows();
        // Cells that went wrong spill into the trigger lines: the cause alone is reported.
        if (rootCause_) return false;
        if (walkableEdge_) check_.findings.warning(walkableEdge_->file, walkableEdge_->line, walkableEdge_->message);
        // Cells naming no object are empty: what that walls in follows from them.
        const bool cellsRight = missing_.empty() && aftermath_.empty();
        for (const TriggerAt& trigger : usable_) {
            if (cellsRight) checkTriggerCell(check_, zone_, trigger.x, trigger.y, trigger.at);
        }
        for (const Finding& finding : aftermath_) check_.findings.error(finding.file, finding.line, finding.message);
        return cellsRight;
    }

private:
    // When the map is written one row a line, as nearly everyone does, names the
    // first line whose count of cells differs from the zone's width.
    // When every row but the last holds the same count of numbers, and that is not
    // the width, names the first: the zone's width is what is wrong.
    void checkRows() {
        std::vector<std::pair<int, int>> rows;  // (line, numbers on the whole line)
        for (const auto& [line, count] : cellLines_.lines()) rows.emplace_back(line, numbersOnLine(line));
        std::size_t fullRows = 0;
        for (const auto& [line, count] : rows) fullRows += count == facts_.width ? 1 : 0;
        if (fullRows * 2 < rows.size()) {
            checkRowsAgainstWidth(rows);
            return;
        }
        for (const auto& [line, count] : rows) {
            if (count == facts_.width) continue;
            rootCause_ = true;
            check_.findings.error(file_, line,
                                  formatText("this row holds %d cells, but the zone is %d wide: the cells after it "
                                             "shift",
                                             count, facts_.width));
            return;
        }
    }

    // Reports rows that all hold the same count of numbers, other than the width.
    void checkRowsAgainstWidth(const std::vector<std::pair<int, int>>& rows) {
        if (rows.size() < 3) return;
        for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
            if (rows[i].second != rows[0].second) return;
        }
        rootCause_ = true;
        check_.findings.error(file_, rows[0].first,
                              formatText("the rows hold %d cells each, but the zone is %d wide (width in zones/%s.ini): "
                                         "the cells shift from the second row on",
                                         rows[0].second, facts_.width, zone_.c_str()));
    }

    // The count of numbers written on line `line`.
    int numbersOnLine(int line) const {
        const std::string text = lines_.lineText(text_, line);
        int count = 0;
        bool inNumber = false;
        for (const char c : text) {
            const bool separator = c == ' ' || c == '\t' || c == '\r' || c == ',';
            if (!separator && !inNumber) ++count;
            inNumber = !separator;
        }
        return count;
    }

    // A cell naming an object that objects.xml does not define.
    void cell(int id, std::size_t offset) {
        cellLines_.add(lines_.lineAt(offset));
        if (!check_.objectsRead || check_.objectLines.count(id) || reported_ >= kMaxCellFindings) return;
        if (!missing_.insert(id).second) return;
        ++reported_;
        check_.findings.error(file_, lines_.lineAt(offset),
                              formatText("cell names object %d, which objects.xml does not define: an empty cell", id));
    }

    // The first walkable cell in column 0 or row 0: a game saved with the hero
    // there continues elsewhere, because a column or row of 0 asks for the zone's start.
    void edgeCell(std::size_t index, int id, std::size_t offset) {
        if (walkableEdge_ || !check_.continues || !check_.walkable.count(id)) return;
        const std::size_t width = static_cast<std::size_t>(facts_.width);
        const std::size_t column = index % width, row = index / width;
        if (column != 0 && row != 0) return;
        walkableEdge_ = Finding{file_, lines_.lineAt(offset), Severity::Warning,
                                formatText("cell %zu,%zu is walkable: a game saved with the hero in column 0 or row "
                                           "0 continues at the zone's hero_x or hero_y instead (keep that border "
                                           "unwalkable)", column, row)};
    }

    // A token that is not a number where a cell should be.
    void notNumber(std::size_t read, std::size_t offset) {
        rootCause_ = true;
        if (read == 0 && hasByteOrderMark(text_)) {
            reportByteOrderMark(check_, file_, Severity::Error,
                                "the player reads as part of the first cell: it and all the cells after it are empty");
            return;
        }
        check_.findings.error(file_, lines_.lineAt(offset),
                              formatText("cell %zu is %s, not a number: it and the cells after it are empty",
                                         read + 1, quoted(wordAt(text_, offset)).c_str()));
    }

    // The text ended before width x height cells.
    void shortOfCells(std::size_t read) {
        const std::size_t expected = static_cast<std::size_t>(facts_.width) * static_cast<std::size_t>(facts_.height);
        check_.findings.error(file_, lastTextLine(text_, lines_),
                              formatText("%zu cells expected (%d x %d), %zu found: the rest are empty", expected,
                                         facts_.width, facts_.height, read));
    }

    // A trigger: inside the zone, naming actions; one holding commas is surplus cells.
    void trigger(const Trigger& trigger, std::size_t offset) {
        const Place at{file_, lines_.lineAt(offset)};
        if (trigger.actionList.find(',') != std::string::npos) {
            if (!surplusReported_) {
                aftermath_.push_back(Finding{file_, at.line, Severity::Error,
                                             formatText("more numbers than the %d x %d cells: the rest are read as "
                                                        "triggers", facts_.width, facts_.height)});
            }
            surplusReported_ = true;
            return;
        }
        if (!facts_.contains(trigger.x, trigger.y)) {
            check_.findings.error(file_, at.line,
                                  formatText("trigger at %d,%d lies outside the zone (%d x %d cells)", trigger.x,
                                             trigger.y, facts_.width, facts_.height));
        }
        check_.actionList(trigger.actionList, at, formatText("trigger %d,%d", trigger.x, trigger.y));
        if (file_.compare(0, 6, "zones/") == 0) usable_.push_back({trigger.x, trigger.y, at});
    }

    CheckContext& check_;
    std::string zone_;
    std::string file_;
    const std::string& text_;
    LineIndex lines_;
    const ZoneFacts& facts_;
    std::set<int> missing_;
    CellLines cellLines_;
    int reported_ = 0;
    bool surplusReported_ = false;
    bool rootCause_ = false;          // a cell went wrong: the findings it causes later are left out
    std::vector<Finding> aftermath_;  // trigger findings, kept until the cells are known to be right
    std::optional<Finding> walkableEdge_;  // the first walkable cell on the top or left edge
    // A trigger inside the zone, judged once the cells are known to be right.
    struct TriggerAt {
        int x, y;
        Place at;
    };
    std::vector<TriggerAt> usable_;
};

// Checks the map `folder`/`zone`.map against the zone's size; true when its cells are right.
bool checkMap(CheckContext& check, const std::string& folder, const std::string& zone) {
    const std::string name = folder + "/" + zoneMapFileName(zone);
    std::string text;
    if (!readGameFile(folder, zoneMapFileName(zone), text)) {
        const std::optional<std::string> other = folder == "zones" ? gameNameInOtherCase(name) : std::nullopt;
        check.findings.error(name, 0, other ? caseDifferenceText("the zone's map", name, *other)
                                            : "missing or unreadable: the zone has no cells");
        return false;
    }
    const ZoneFacts& facts = check.zone(zone);
    if (facts.width == 0 || facts.height == 0) return false;  // reported with the settings
    return MapChecker(check, zone, name, text, facts).run();
}

}  // namespace

void checkZones(CheckContext& check) {
    std::set<std::string> zones = namesEndingIn("zones", ".ini");
    for (const std::string& zone : namesEndingIn("zones", zoneMapExtension())) {
        // "NAME.floor.map" is zone NAME's floor unless "NAME.floor.ini" makes it a zone's map.
        if (zoneOfFloorFileName(zoneMapFileName(zone)).empty()) zones.insert(zone);
    }
    const std::set<std::string> tiled = namesEndingIn("zones", kTiledMapExtension);
    for (const std::string& zone : tiled) zones.insert(zone);
    for (const std::string& zone : zones) {
        const StartPlaces start = checkZoneSettings(check, zone);
        const bool hasMap = zoneFileExists(zoneMapFileName(zone));
        const bool cellsRead = (hasMap || !tiled.count(zone)) && checkMap(check, "zones", zone);
        if (tiled.count(zone)) checkTiledZone(check, zone, hasMap);
        if (cellsRead) checkStartCell(check, zone, start.x, start.y);
    }
    // The saved maps as the last commit of the saved game left them.
    std::set<std::string> saved;
    for (const std::string& file : saveFileNames()) {
        if (const std::optional<std::string> zone = zoneOfMapFileName(file)) saved.insert(*zone);
    }
    for (const std::string& zone : saved) checkMap(check, saveFolderName(), zone);
}
