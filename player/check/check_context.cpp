/*
 * Judges the references a game's files make to zones, cells, actions, objects and media, and turns
 * the wrong ones into findings tied to a file and line. Zones, picture sizes and sound results are
 * read on first demand and kept, so later references reuse them. zoneExists and cellInside both
 * draw on zone(), while gameFile resolves a name to a path before its content is decoded. Ids are
 * judged only once objectsRead or actionsRead is set, so the catalogues have to be in the context
 * first. The text helpers at the end map byte offsets to lines and shape values for messages.
 */
#include "check_context.h"

#include <algorithm>

#include "action_list.h"
#include "game_files.h"
#include "game_name_case.h"
#include "hero_check.h"
#include "ini_document.h"
#include "media_check.h"
#include "picture_file.h"
#include "save_names.h"
#include "sdl_handles.h"
#include "text.h"
#include "tiled_zone_file.h"
#include "zone_loader.h"

namespace {

// The longest text quoted whole in a message.
constexpr std::size_t kQuoteLimit = 60;
// The largest zone the player loads (its own limit): larger sizes give no cells.
constexpr long long kMaxZoneCells = 16'000'000;

// Reads the whole number `key` of group "general", as the player reads it.
int generalInt(const IniDocument& doc, const char* key, int fallback) {
    const auto group = doc.groups.find("general");
    if (group == doc.groups.end()) return fallback;
    const IniEntry* entry = group->second.find(key);
    // An entry of another type counts as absent, so the fallback is used instead of a number
    // forced out of its text.
    return entry && entry->type == IniType::Int ? textToInt(entry->value.c_str()) : fallback;
}

// Fills the facts of zone `name` from its Tiled map, as the player reads it
// (its problems are reported by the zone's own check).
void readTiledZoneFacts(const std::string& name, ZoneFacts& facts) {
    // Set before the read, so that a Tiled map that fails to load leaves tiled true and map false;
    // zoneExists tells "cannot be read" from "there is no" by that pair.
    facts.tiled = true;
    TiledProblems ignored;
    const std::optional<TiledZone> tiled = readZoneTiledMap(name, ignored);
    if (!tiled) return;
    facts.map = true;
    facts.width = tiled->width;
    facts.height = tiled->height;
    // A hero cell the Tiled map leaves out keeps the value already taken from the .ini file,
    // unlike the size, which the map always replaces.
    if (tiled->heroX) facts.heroX = tiled->heroX->value;
    if (tiled->heroY) facts.heroY = tiled->heroY->value;
    facts.cells = tiled->cells;
    for (const TiledTrigger& kept : tiled->triggers) {
        facts.triggers.push_back(ZoneTrigger{kept.trigger.x, kept.trigger.y, kept.trigger.actionList, kept.line});
    }
}

// Why zone `zone` cannot be played when the file it lacks is in the game under
// a name that differs only in case; none otherwise.
std::optional<std::string> zoneFileInOtherCase(const std::string& zone, const ZoneFacts& facts) {
    if (facts.settings && (facts.map || facts.tiled)) return std::nullopt;
    // Settings come first: without them only the .ini name is looked up. With them, either map
    // format would do, so both names are tried and the first one found in another case is
    // reported.
    const std::vector<std::string> missing =
        facts.settings ? std::vector<std::string>{zoneMapFileName(zone), zone + kTiledMapExtension}
                       : std::vector<std::string>{zone + ".ini"};
    for (const std::string& name : missing) {
        const std::optional<std::string> other = gameNameInOtherCase("zones/" + name);
        if (other) return caseDifferenceText(facts.settings ? "its map" : "its settings file", "zones/" + name, *other);
    }
    return std::nullopt;
}

}  // namespace

CheckContext::CheckContext() = default;

// Defined here because destroying mixer_ needs the complete CheckMixer, which the header only
// declares.
CheckContext::~CheckContext() = default;

const ZoneFacts& CheckContext::zone(const std::string& name) {
    const auto known = zones.find(name);
    if (known != zones.end()) return known->second;
    // The entry is made before anything is read, so a zone that fails is remembered too and not
    // read again. Adding other zones to the std::map does not move it, so returned references stay
    // valid.
    ZoneFacts& facts = zones[name];
    // A refused name keeps the default facts, which are not playable, and no path is built from
    // it.
    if (!isPlainFileName(name) || name == "..") return facts;
    std::string text;
    facts.settings = readGameFile("zones", name + ".ini", text);
    const IniDocument doc = iniParse(text);
    facts.width = generalInt(doc, "width", 0);
    facts.height = generalInt(doc, "height", 0);
    facts.heroX = generalInt(doc, "hero_x", 1);
    facts.heroY = generalInt(doc, "hero_y", 1);
    // The product is taken in long long because two int sizes can overflow int: 100000 x 100000 is
    // 10,000,000,000. A zone of 4000 x 4000 is exactly at the limit and passes; 5000 x 4000 gives
    // 20,000,000, and both sizes become 0.
    if (facts.width < 0 || facts.height < 0 || static_cast<long long>(facts.width) * facts.height > kMaxZoneCells) {
        facts.width = 0;
        facts.height = 0;
    }
    facts.map = readGameFile("zones", zoneMapFileName(name), text);
    // The .map file wins when both formats exist; the Tiled map is consulted only when no .map
    // could be read.
    if (!facts.map && zoneFileExists(name + kTiledMapExtension)) {
        readTiledZoneFacts(name, facts);
        return facts;
    }
    Zone zone;
    zone.width = facts.width;
    zone.height = facts.height;
    // The same string held the .ini text, which must not be parsed as map cells when there is no
    // map. This has to happen before the line index is built from it.
    if (!facts.map) text.clear();
    const LineIndex lines(text);
    MapReadWatcher watch;
    // The watcher reports a trigger by byte offset; the index over the same text turns that into
    // the line kept for messages.
    watch.trigger = [&facts, &lines](const Trigger& trigger, std::size_t offset) {
        facts.triggers.push_back(ZoneTrigger{trigger.x, trigger.y, trigger.actionList, lines.lineAt(offset)});
    };
    readMapText(text, zone, false, "zones/" + zoneMapFileName(name), &watch);
    facts.cells = std::move(zone.cells);
    return facts;
}

void CheckContext::actionList(const std::string& list, const Place& at, const std::string& what) {
    const std::vector<std::string> ids = splitActionList(list);
    if (ids.empty()) {
        findings.error(at.file, at.line, what + " " + quoted(list) + " names no action");
        return;
    }
    // Counts the non-empty pieces in the raw text. For "5;;7" the ends are 1, 2 and 4 for starts
    // 0, 2 and 3, so two pieces count; start then becomes 5, past the size of 4, and the loop
    // stops.
    std::size_t pieces = 0;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        pieces += end > start ? 1 : 0;
        start = end + 1;
    }
    if (pieces > kMaxListIds) {
        findings.warning(at.file, at.line, formatText("%s names %zu actions: the player chooses among the first %zu only",
                                                      what.c_str(), pieces, kMaxListIds));
    }
    for (const std::string& piece : ids) {
        // A piece that is no number is reported with the value the player makes of it, then
        // skipped, so it does not also raise an error as an undefined id.
        if (!isWholeNumber(piece)) {
            findings.error(at.file, at.line,
                           formatText("%s %s: %s is not an action id (the player reads it as %d)", what.c_str(),
                                      quoted(list).c_str(), quoted(piece).c_str(), textToInt(piece.c_str())));
            continue;
        }
        const int id = textToInt(piece.c_str());
        // The id -1 is accepted without a definition. When actions.xml was not read no id is
        // judged, otherwise every reference would be reported as undefined.
        if (id == -1 || !actionsRead || actionLines.count(id)) continue;
        findings.error(at.file, at.line, formatText("%s names action %d, which actions.xml does not define",
                                                    what.c_str(), id));
    }
}

void CheckContext::objectId(int id, const Place& at, const std::string& what) {
    // Without objects.xml there is nothing to compare with, so the id passes unjudged.
    if (!objectsRead || objectLines.count(id)) return;
    findings.error(at.file, at.line, formatText("%s names object %d, which objects.xml does not define",
                                                what.c_str(), id));
}

bool CheckContext::zoneExists(const std::string& zoneName, const Place& at, const std::string& what) {
    if (!isPlainFileName(zoneName) || zoneName == "..") {
        findings.error(at.file, at.line, what + " " + quoted(zoneName) + " is not a plain zone name");
        return false;
    }
    const ZoneFacts& facts = zone(zoneName);
    if (facts.playable()) return true;
    std::string why;
    // The causes are tested in the order the files are needed, so the message names the first
    // obstacle: settings, then map, then cells.
    if (!facts.settings) {
        why = "there is no zones/" + zoneName + ".ini";
    } else if (!facts.map) {
        why = facts.tiled ? "zones/" + zoneName + kTiledMapExtension + " cannot be read"
                          : "there is no zones/" + zoneMapFileName(zoneName);
    } else {
        why = "the zone has no cells";
    }
    // A file present under another case explains the failure better than "there is no", so it
    // replaces the reason found above.
    if (const std::optional<std::string> other = zoneFileInOtherCase(zoneName, facts)) why = *other;
    findings.error(at.file, at.line, what + " " + quoted(zoneName) + ": " + why);
    return false;
}

bool CheckContext::cellInside(const std::string& zoneName, int x, int y, const Place& at, const std::string& what) {
    const ZoneFacts& facts = zone(zoneName);
    // Cells count from 0: in a zone of 10 x 8 the last one is 9,7, and 10,7 is reported.
    if (facts.contains(x, y)) return true;
    findings.error(at.file, at.line,
                   formatText("%s: cell %d,%d lies outside zone %s (%d x %d cells)", what.c_str(), x, y,
                              quoted(zoneName).c_str(), facts.width, facts.height));
    return false;
}

std::optional<std::pair<int, int>> CheckContext::gameFile(const std::string& folder, const std::string& name,
                                                          const Place& at, const std::string& what, FileKind kind) {
    const std::string shown = folder.empty() ? name : folder + "/" + name;
    // The name is judged before any path is looked up, so a refused name gets its own message and
    // not the one for a missing file.
    if (!isSafeGameName(name)) {
        findings.error(at.file, at.line, what + " " + quoted(name) + " would leave the game's folder: it is refused");
        return std::nullopt;
    }
    const std::optional<std::string> path = gameFilePath(folder, name);
    if (!path) {
        const std::optional<std::string> other = gameNameInOtherCase(shown);
        findings.error(at.file, at.line,
                       other ? caseDifferenceText(what, quoted(shown), *other)
                             : what + " " + quoted(shown) +
                                   " is missing (or not an ordinary file inside the game, or too large)");
        return std::nullopt;
    }
    if (kind == FileKind::Sound || kind == FileKind::Music) {
        const std::string problem = soundFileProblem(*path, kind);
        if (!problem.empty()) {
            findings.error(at.file, at.line, what + " " + quoted(shown) + " is not " +
                                                 (kind == FileKind::Music ? "music" : "a sound") +
                                                 " the player can play: " + problem);
        }
        // Sounds and music have no size, so none is returned even when they play; callers cannot
        // read success from the result.
        return std::nullopt;
    }
    if (kind != FileKind::Picture) return std::nullopt;
    auto known = pictureSizes_.find(*path);
    // A refused picture is stored as well, with its problem. It is decoded once, yet each place
    // that names it still gets its own error below.
    if (known == pictureSizes_.end()) {
        const DecodedPicture loaded = readPictureFile(*path);
        std::optional<std::pair<int, int>> size;
        // Only the dimensions outlive this block; the decoded picture is released with `loaded`.
        if (loaded.surface) size = std::make_pair(loaded.surface->w, loaded.surface->h);
        known = pictureSizes_.emplace(*path, std::make_pair(size, loaded.problem)).first;
    }
    const auto& [size, problem] = known->second;
    if (!size) {
        findings.error(at.file, at.line,
                       what + " " + quoted(shown) + " is not a picture the player can read: " + problem);
    }
    return size;
}

std::string CheckContext::soundFileProblem(const std::string& path, FileKind kind) {
    // The kind is part of the key because one file may be judged both as a sound and as music,
    // with different results.
    const auto known = decoded_.find({path, kind});
    if (known != decoded_.end()) return known->second;
    // Opened at the first file that needs it and then shared, so a game without sounds never opens
    // a mixer.
    if (!mixer_) mixer_ = std::make_unique<CheckMixer>();
    // Without any mixer the content is still judged, but nothing is decoded.
    const bool decode = mixer_->ready();
    std::string problem = kind == FileKind::Music ? musicProblem(path, decode) : soundProblem(path, decode);
    // An empty problem is stored too, so files that play are not decoded again.
    decoded_.emplace(std::make_pair(path, kind), problem);
    return problem;
}

void CheckContext::heroObject(int id, const std::string& why) {
    // The insert comes last on purpose: an id that is undefined, or met before objects.xml was
    // read, is not marked as checked. For a repeated id the insert fails, so only the first `why`
    // reaches the messages.
    if (!objectsRead || !objectLines.count(id) || !heroes_.insert(id).second) return;
    checkHeroPicture(*this, id, why);
}

LineIndex::LineIndex(const std::string& text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') starts_.push_back(i + 1);
    }
}

int LineIndex::lineAt(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin());
}

std::string LineIndex::lineText(const std::string& text, int line) const {
    if (line < 1 || static_cast<std::size_t>(line) > starts_.size()) return std::string();
    // Holds only when `text` is the one the index was built from, since the start is a byte
    // position in it.
    const std::size_t start = starts_[static_cast<std::size_t>(line - 1)];
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(start, end - start);
    // Drops the carriage return left by files with CRLF line ends.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    return raw;
}

bool isWholeNumber(std::string text) {
    trimSpaces(text);
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone "-", where no digit follows the sign. For "-12" start is 1
    // and the size 3, so the two digits are examined.
    if (text.size() == start || text.size() > start + 10) return false;
    return std::all_of(text.begin() + static_cast<long>(start), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(const std::string& text) {
    // A text of 60 bytes is shown whole; one of 61 keeps its first 60 and gains the dots.
    if (text.size() <= kQuoteLimit) return "\"" + text + "\"";
    return "\"" + text.substr(0, kQuoteLimit) + "...\"";
}

std::string nameList(const std::vector<std::string>& names, const char* last) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // `last` goes before the final name only: two names give "a and b" with no comma, and a
        // single name gets no separator.
        if (i > 0) list += i + 1 == names.size() ? last : ", ";
        list += names[i];
    }
    return list;
}
