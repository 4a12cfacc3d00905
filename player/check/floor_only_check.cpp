#include "floor_only_check.h"

#include <map>
#include <set>
#include <vector>

#include "file_system.h"
#include "game_files.h"
#include "platform_state.h"
#include "text.h"
#include "tiled_zone_file.h"
#include "xml_check.h"
#include "zone_floor.h"

namespace {

constexpr const char* kObjects = "objects.xml";

// The first floor file each object is a floor in, by id: the zones' floor
// files the player reads, and the floor layers of zones drawn in Tiled.
std::map<int, std::string> floorUses(CheckContext& check) {
    std::map<int, std::string> uses;
    const std::optional<std::vector<std::string>> entries = folderEntryNames(platformState().GameDir + "/zones");
    const std::set<std::string> names = entries ? std::set<std::string>(entries->begin(), entries->end())
                                                : std::set<std::string>();
    for (const std::string& name : names) {
        const std::string zone = zoneOfFloorFileName(name);
        if (zone.empty() || check.zone(name.substr(0, name.size() - 4)).settings) continue;
        const ZoneFacts& facts = check.zone(zone);
        std::string text;
        if (!facts.settings || facts.tiled || facts.width <= 0 || facts.height <= 0 ||
            !readGameFile("zones", name, text)) {
            continue;
        }
        FloorReadWatcher quiet;  // its faults are the floor check's
        for (const int id : readFloorText(text, facts.width, facts.height, "zones/" + name, &quiet)) {
            if (id != kNoFloor) uses.emplace(id, "zones/" + name);
        }
    }
    for (const auto& [zone, facts] : check.zones) {
        if (!facts.tiled || !facts.map) continue;
        TiledProblems ignored;  // reported by the zone's own check
        const std::optional<TiledZone> tiled = readZoneTiledMap(zone, ignored);
        if (!tiled) continue;
        for (const int id : tiled->floor) {
            if (id != kNoFloor) uses.emplace(id, "zones/" + zone + kTiledMapExtension);
        }
    }
    return uses;
}

// Adds to `ids` the objects actions.xml puts on cells, into the inventory or
// makes the hero: change to, inventoryadd id and changehero id.
void addActionObjects(xmlNode* actions, std::set<int>& ids) {
    if (!actions) return;
    const std::pair<const char*, const char*> placing[] = {
        {"change", "to"}, {"inventoryadd", "id"}, {"changehero", "id"}};
    for (xmlNode* action = actions->children; action; action = action->next) {
        if (!isElement(action, "action")) continue;
        for (xmlNode* node = action->children; node; node = node->next) {
            for (const auto& [element, attribute] : placing) {
                if (isElement(node, element) && hasAttribute(node, attribute)) ids.insert(intAttribute(node, attribute));
            }
        }
    }
}

// The objects used elsewhere than as a floor: on the zones' cells, by actions, as a hero.
std::set<int> otherUses(const CheckContext& check, xmlNode* actions) {
    std::set<int> ids(check.heroes().begin(), check.heroes().end());
    for (const auto& [zone, facts] : check.zones) ids.insert(facts.cells.begin(), facts.cells.end());
    addActionObjects(actions, ids);
    return ids;
}

// What an object's last definition gives it that only a cell's object uses.
struct CellGifts {
    int line = 0;
    int definitions = 0;
    std::vector<std::string> given;  // "<walkable/>", "<use>", "<description>"
};

// The cell gifts of every object id of objects.xml.
std::map<int, CellGifts> cellGifts(xmlNode* objects) {
    std::map<int, CellGifts> gifts;
    for (xmlNode* node = objects->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        CellGifts& object = gifts[intAttribute(node, "id")];
        object = CellGifts{elementPlace(kObjects, node).line, object.definitions + 1, {}};
        bool walkable = false, use = false, description = false;
        for (xmlNode* child = node->children; child; child = child->next) {
            walkable = walkable || isElement(child, "walkable");
            use = use || isElement(child, "use");
            description = description || (isElement(child, "description") && elementText(child).has_value());
        }
        if (walkable) object.given.emplace_back("<walkable/>");
        if (use) object.given.emplace_back("<use>");
        if (description) object.given.emplace_back("<description>");
    }
    return gifts;
}

}  // namespace

void checkFloorOnlyObjects(CheckContext& check, xmlNode* objects, xmlNode* actions) {
    if (!objects) return;
    const std::map<int, std::string> floors = floorUses(check);
    if (floors.empty()) return;
    const std::set<int> elsewhere = otherUses(check, actions);
    for (const auto& [id, object] : cellGifts(objects)) {
        // A repeated id is reported as such.
        if (object.definitions > 1 || object.given.empty() || elsewhere.count(id)) continue;
        const auto floor = floors.find(id);
        if (floor == floors.end()) continue;
        check.findings.warning(kObjects, object.line,
                               formatText("object %d is used only as a floor (%s): its %s %s never used, since "
                                          "walking, use and descriptions are those of the object on the cell",
                                          id, floor->second.c_str(), nameList(object.given).c_str(),
                                          object.given.size() == 1 ? "is" : "are"));
    }
}
