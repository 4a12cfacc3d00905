#include "tiled_check.h"

#include <set>

#include "game_files.h"
#include "ini_check.h"
#include "save_names.h"
#include "text.h"
#include "tiled_zone_file.h"

namespace {

// At most this many objects its tiles name but objects.xml lacks are reported for one map.
constexpr int kMaxObjectFindings = 20;

// Turns the reader's problems into findings.
void reportProblems(CheckContext& check, const TiledProblems& problems) {
    for (const TiledProblem& problem : problems.all()) {
        if (problem.error) {
            check.findings.error(problem.file, problem.line, problem.message);
        } else {
            check.findings.warning(problem.file, problem.line, problem.message);
        }
    }
}

// The objects the map's tiles stand for that objects.xml does not define.
void checkTileObjects(CheckContext& check, const std::string& file, const TiledZone& tiled) {
    if (!check.objectsRead) return;
    int reported = 0;
    for (const auto& [id, use] : tiled.objectUses) {
        if (check.objectLines.count(id)) continue;
        if (++reported > kMaxObjectFindings) return;
        check.findings.error(file, use.line,
                             formatText("the tile at cell %d,%d (gid %u) stands for object %d, which objects.xml "
                                        "does not define: an empty cell",
                                        use.column, use.row, use.gid, id));
    }
}

// The action lists of the triggers, once for each object they come from.
void checkTriggers(CheckContext& check, const std::string& file, const TiledZone& tiled) {
    std::set<int> seen;
    for (const TiledTrigger& cell : tiled.triggers) {
        if (!seen.insert(cell.line).second) continue;
        const Trigger& trigger = cell.trigger;
        check.actionList(trigger.actionList, Place{file, cell.line}, formatText("trigger %d,%d", trigger.x, trigger.y));
    }
}

// A start outside the map: the map's property where it gives one, else the zone's .ini setting.
void checkStart(CheckContext& check, const std::string& file, const TiledZone& tiled, const IniFile* settings) {
    const std::optional<TiledNumber>* sides[] = {&tiled.heroX, &tiled.heroY};
    const char* keys[] = {"hero_x", "hero_y"};
    const int sizes[] = {tiled.width, tiled.height};
    for (int i = 0; i < 2; ++i) {
        Place at{file, (*sides[i]) ? (*sides[i])->line : 0};
        int start = (*sides[i]) ? (*sides[i])->value : 1;  // the player's default start
        if (!*sides[i] && settings) {
            start = settings->number("general", keys[i]).value_or(1);
            at = settings->at("general", keys[i]);
        }
        if (start >= 0 && start < sizes[i]) continue;
        check.findings.warning(at.file, at.line,
                               formatText("the start %s %d lies outside the map (%d x %d cells): the hero is moved "
                                          "to its nearest edge",
                                          i == 0 ? "column" : "row", start, tiled.width, tiled.height));
    }
}

// The value of `key` of group "general" as the settings file gives it, whatever
// its type (a whole number as the player reads it); none when it is not there.
std::optional<std::string> writtenEntry(const IniFile& file, const char* key) {
    if (const std::optional<int> number = file.number("general", key)) return std::to_string(*number);
    const auto group = file.doc.groups.find("general");
    if (group == file.doc.groups.end()) return std::nullopt;
    const IniEntry* entry = group->second.find(key);
    if (!entry) return std::nullopt;
    return quoted(entry->value);
}

// Settings of the zone's .ini that the map overrides, where they differ from it.
void checkOverriddenSettings(CheckContext& check, const IniFile& file, const std::string& map,
                             const TiledZone& tiled) {
    for (const auto& [key, size] : {std::pair<const char*, int>{"width", tiled.width}, {"height", tiled.height}}) {
        const std::optional<std::string> written = writtenEntry(file, key);
        if (!written || *written == std::to_string(size)) continue;
        check.findings.warning(file.name, file.at("general", key).line,
                               formatText("%s %s is ignored: %s gives the zone's size, %d x %d cells", key,
                                          written->c_str(), map.c_str(), tiled.width, tiled.height));
    }
    const std::pair<const char*, const std::optional<TiledNumber>*> starts[] = {
        {"hero_x", &tiled.heroX}, {"hero_y", &tiled.heroY}, {"hero_dir", &tiled.heroDir}};
    for (const auto& [key, start] : starts) {
        const std::optional<int> value = file.number("general", key);
        if (!value || !*start || (*start)->value == *value) continue;
        check.findings.warning(file.name, file.at("general", key).line,
                               formatText("%s %d is ignored: the map property %s of %s gives %d", key, *value, key,
                                          map.c_str(), (*start)->value));
    }
}

// The first walkable cell in column 0 or row 0: a game saved with the hero there
// continues elsewhere, because a column or row of 0 asks for the zone's start.
void checkEdgeCells(CheckContext& check, const std::string& file, const TiledZone& tiled) {
    if (!check.continues) return;
    for (int row = 0; row < tiled.height; ++row) {
        for (int column = 0; column < (row == 0 ? tiled.width : 1); ++column) {
            const int id = tiled.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(tiled.width) + column];
            if (!check.walkable.count(id)) continue;
            check.findings.warning(file, tiled.line,
                                   formatText("cell %d,%d is walkable: a game saved with the hero in column 0 or row "
                                              "0 continues at the zone's hero_x or hero_y instead (keep that border "
                                              "unwalkable)",
                                              column, row));
            return;
        }
    }
}

}  // namespace

void checkTiledZone(CheckContext& check, const std::string& zone, bool beside) {
    const std::string file = "zones/" + zone + kTiledMapExtension;
    if (beside) {
        check.findings.warning(file, 0, "ignored: zones/" + zoneMapFileName(zone) +
                                            " beside it is the zone's map (remove one of the two)");
        return;
    }
    TiledProblems problems;
    const std::optional<TiledZone> tiled = readZoneTiledMap(zone, problems);
    reportProblems(check, problems);
    if (!tiled) return;
    checkTileObjects(check, file, *tiled);
    checkTriggers(check, file, *tiled);
    std::string text;
    std::optional<IniFile> settings;
    if (readGameFile("zones", zone + ".ini", text)) settings.emplace("zones/" + zone + ".ini", text);
    checkStart(check, file, *tiled, settings ? &*settings : nullptr);
    if (settings) checkOverriddenSettings(check, *settings, file, *tiled);
    checkEdgeCells(check, file, *tiled);
}
