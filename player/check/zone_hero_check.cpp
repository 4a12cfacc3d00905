/*
 * Judges hero_id of one zone at a time and adds its findings to the shared CheckContext. A zone
 * that gives an id is compared with the first zone's, whose settings are read from disk again on
 * each such call; a first zone without an id is checked against the object list instead.
 */
#include "zone_hero_check.h"

#include "game_files.h"
#include "ini_document.h"
#include "text.h"

namespace {

// The hero_id of the first zone's settings as the player reads it; none when it has none.
std::optional<int> firstZoneHeroId(const CheckContext& check) {
    std::string text;
    if (!isPlainFileName(check.initialZone) || !readGameFile("zones", check.initialZone + ".ini", text)) {
        return std::nullopt;
    }
    const IniDocument doc = iniParse(text);
    const auto group = doc.groups.find("general");
    if (group == doc.groups.end()) return std::nullopt;
    const IniEntry* entry = group->second.find("hero_id");
    // A hero_id that is not a whole number counts as none, so the warning then says "without
    // hero_id".
    if (!entry || entry->type != IniType::Int) return std::nullopt;
    return textToInt(entry->value.c_str());
}

}  // namespace

void checkZoneHeroId(CheckContext& check, const std::string& zone, int id, const Place& at) {
    // Without a first zone to start in, its error says all.
    if (zone == check.initialZone || !check.zone(check.initialZone).settings) return;
    const std::optional<int> first = firstZoneHeroId(check);
    // A repeated id is harmless: with 5 in the first zone, another zone's 5 passes and its 7 is
    // warned about.
    if (first && *first == id) return;
    check.findings.warning(at.file, at.line,
                           formatText("hero_id = %d is never read: the player takes hero_id only from the zone a new "
                                      "game starts in (%s, %s), and the hero keeps his picture from zone to zone; "
                                      "give him another with <changehero id=\"%d\"/>",
                                      id, check.initialZone.c_str(),
                                      first ? formatText("hero_id = %d", *first).c_str() : "without hero_id", id));
}

void checkMissingHeroId(CheckContext& check, const std::string& zone, const std::string& file) {
    // Unless the objects were read, nothing can be said about object 0.
    if (zone != check.initialZone || !check.objectsRead || check.objectLines.count(0)) return;
    check.findings.error(file, 0,
                         "no hero_id in [general]: the hero is object 0, which objects.xml does not define, so he is "
                         "drawn as nothing; give hero_id the id of the hero's object");
}
