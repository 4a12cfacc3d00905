/*
 * Gathers what objects.xml gives its objects and where maps and actions use them, then warns where
 * a use needs a picture or name the object lacks. Three maps of uses, keyed by object id like the
 * definitions, are built first, so the final loop needs one lookup per kind of use. That loop runs
 * over the definitions, so an id that is used but not defined gets no warning here. The zones'
 * cells must already be in the check context, or the map test finds nothing.
 */
#include "shown_check.h"

#include <map>

#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kObjects = "objects.xml";

// What an object's definition gives it, as the last definition of its id does.
struct ObjectGifts {
    int line = 0;
    int definitions = 0;
    bool name = false;
    bool picture = false;
};

// The gifts of every object id of objects.xml.
std::map<int, ObjectGifts> objectGifts(xmlNode* root) {
    std::map<int, ObjectGifts> gifts;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        ObjectGifts& object = gifts[intAttribute(node, "id")];
        // The right side is built before the assignment, so the old count is still read while the
        // rest is reset. An id defined first with a name and then without one ends with
        // definitions 2 and name false.
        object = ObjectGifts{elementPlace(kObjects, node).line, object.definitions + 1, false, false};
        for (xmlNode* child = node->children; child; child = child->next) {
            if (isElement(child, "name")) object.name = elementText(child).has_value();
            if (isElement(child, "image")) object.picture = elementText(child).has_value();
        }
    }
    return gifts;
}

// The first place in actions.xml where element `element` names object `attribute`, by id.
std::map<int, int> firstUses(xmlNode* actions, const char* element, const char* attribute) {
    std::map<int, int> uses;
    // Without actions.xml there are no uses, so the inventory and speaker warnings stay silent
    // while the map one still works.
    if (!actions) return uses;
    for (xmlNode* action = actions->children; action; action = action->next) {
        if (!isElement(action, "action")) continue;
        for (xmlNode* child = action->children; child; child = child->next) {
            const bool inText = isElement(child, "usetext");
            // For a usetext this walks its children; for another child it runs once, on the child
            // itself, because the step then gives null.
            for (xmlNode* node = inText ? child->children : child; node; node = inText ? node->next : nullptr) {
                if (isElement(node, element) && hasAttribute(node, attribute)) {
                    // emplace leaves an existing entry alone, so the first use in document order
                    // keeps its line.
                    uses.emplace(intAttribute(node, attribute), elementPlace("actions.xml", node).line);
                }
            }
        }
    }
    return uses;
}

// The first map file each object stands in, by id.
std::map<int, std::string> mapUses(const CheckContext& check) {
    std::map<int, std::string> uses;
    for (const auto& [zone, facts] : check.zones) {
        for (const int id : facts.cells) uses.emplace(id, "zones/" + zone + ".map");
    }
    return uses;
}

}  // namespace

void checkShownObjects(CheckContext& check, xmlNode* objects, xmlNode* actions) {
    const std::map<int, ObjectGifts> gifts = objectGifts(objects);
    const std::map<int, std::string> onMaps = mapUses(check);
    const std::map<int, int> carried = firstUses(actions, "inventoryadd", "id");
    const std::map<int, int> speakers = firstUses(actions, "p", "speaker");
    for (const auto& [id, object] : gifts) {
        // A repeated id is reported as such; what its last definition lacks follows from it.
        if (object.definitions > 1) continue;
        if (const auto map = onMaps.find(id); map != onMaps.end() && !object.picture) {
            check.findings.warning(kObjects, object.line,
                                   formatText("object %d stands on cells of %s but has no picture: those cells show "
                                              "nothing", id, map->second.c_str()));
        }
        if (const auto item = carried.find(id); item != carried.end() && id > 0 && !object.name) {
            check.findings.warning(kObjects, object.line,
                                   formatText("object %d goes into the inventory (inventoryadd on line %d of "
                                              "actions.xml) but has no <name>: the inventory lists it as \"?\"", id,
                                              item->second));
        }
        // Speaker 0 stands for the hero, not for object 0, so it is left out.
        if (const auto speaker = speakers.find(id); speaker != speakers.end() && id != 0 && !object.picture) {
            check.findings.warning(kObjects, object.line,
                                   formatText("object %d speaks (speaker on line %d of actions.xml) but has no "
                                              "picture: its text boxes show none", id, speaker->second));
        }
    }
}
