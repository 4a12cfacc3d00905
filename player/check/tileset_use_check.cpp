#include "tileset_use_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_system.h"
#include "game_files.h"
#include "platform_state.h"
#include "tiled_map.h"
#include "tiled_zone_file.h"

namespace {

// The ending of a tileset file's name.
constexpr const char* kTilesetExtension = ".tsx";
// Folders deeper than this below the game's folder are not looked into.
constexpr int kDeepestFolder = 8;
// At most this many entries of the game's folders are looked at in all.
constexpr std::size_t kMostEntries = 20'000;
// At most this many unused tilesets are reported for one game.
constexpr int kMostFindings = 20;

// `name` with its ASCII letters in lower case: names that differ only in case
// are reported as such by the map that names one, so they count as named.
std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name;
}

// Tells whether `name` ends in ".tsx", in any case.
bool isTilesetName(const std::string& name) {
    const std::size_t size = std::char_traits<char>::length(kTilesetExtension);
    return name.size() > size && folded(name.substr(name.size() - size)) == kTilesetExtension;
}

// The tileset files the maps of zones/ name, relative to the game's folder,
// folded; none when a map has an error (a tileset it names but cannot read
// among them), since what it means to name is not known then.
std::optional<std::set<std::string>> namedTilesets() {
    std::set<std::string> named;
    const std::optional<std::vector<std::string>> entries = folderEntryNames(platformState().GameDir + "/zones");
    if (!entries) return named;
    const TilesetFileReader noting = [&named](const std::string& tileset, std::string& text) {
        named.insert(folded(tileset));
        return readGameFile("", tileset, text);
    };
    const std::string ending = kTiledMapExtension;
    for (const std::string& name : *entries) {
        if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0) {
            continue;
        }
        std::string text;
        if (!readGameFile("zones", name, text)) continue;
        TiledProblems problems;  // reported by the zone's own check
        readTiledMap(text, "zones/" + name, noting, problems);
        for (const TiledProblem& problem : problems.all()) {
            if (problem.error) return std::nullopt;
        }
    }
    return named;
}

// Adds the tileset files in folder `relative` of the game ("" for its own) and
// its subfolders to `found`, sorted by name; links are not followed.
void findTilesets(const std::string& relative, int depth, std::size_t& looked, std::vector<std::string>& found) {
    const std::string path = platformState().GameDir + (relative.empty() ? "" : "/" + relative);
    std::optional<std::vector<std::string>> entries = folderEntryNames(path, kMostEntries - looked);
    if (!entries) return;
    looked += entries->size();
    std::sort(entries->begin(), entries->end());
    for (const std::string& name : *entries) {
        const std::string file = relative.empty() ? name : relative + "/" + name;
        const EntryKind kind = pathStatus(path + "/" + name, false).kind;
        if (kind == EntryKind::Regular && isTilesetName(name)) found.push_back(file);
        if (kind == EntryKind::Folder && depth < kDeepestFolder && looked < kMostEntries) {
            findTilesets(file, depth + 1, looked, found);
        }
    }
}

}  // namespace

void checkUnusedTilesets(CheckContext& check) {
    std::vector<std::string> files;
    std::size_t looked = 0;
    findTilesets("", 0, looked, files);
    if (files.empty()) return;
    const std::optional<std::set<std::string>> named = namedTilesets();
    if (!named) return;
    int reported = 0;
    for (const std::string& file : files) {
        if (named->count(folded(file))) continue;
        if (++reported > kMostFindings) return;
        check.findings.warning(file, 0,
                               "no map in zones/ names this tileset: the player never reads it and nothing in it "
                               "is checked; a map with its own (embedded) copy of it does not see what you change "
                               "here (in Tiled, make the map use this file, or delete it)");
    }
}
