/*
 * Goes once through the children of each object or action in document order and warns where one
 * element makes another pointless. What was seen so far is kept in maps local to one parent, so
 * equal elements of different objects or actions never clash. Two opposite rules are at work: for
 * single-valued elements the later one wins and the map moves on to it, while for use rules the
 * first one wins and the map keeps it. Commands follow a third rule, where everything after an
 * ending command is dead.
 */
#include "shadow_check.h"

#include <map>

#include "command_table.h"
#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kObjects = "objects.xml";
constexpr const char* kActions = "actions.xml";

// The name of an element.
std::string nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Warns about a second `element` of a parent whose later one replaces the earlier.
void replacedEarlier(CheckContext& check, const char* file, xmlNode* node, const std::string& owner,
                     std::map<std::string, int>& seen) {
    const std::string element = nameOf(node);
    const int line = elementPlace(file, node).line;
    // emplace leaves an existing entry alone and hands it back, so `earlier` still holds the line
    // of the element being replaced.
    const auto [earlier, fresh] = seen.emplace(element, line);
    if (fresh) return;
    check.findings.warning(file, line, formatText("a second <%s> in %s: it replaces the one on line %d, which the "
                                                  "player ignores", element.c_str(), owner.c_str(), earlier->second));
    earlier->second = line;
}

// Warns about a "walkable" element with content: it makes the object walkable whatever it says.
void checkWalkable(CheckContext& check, xmlNode* node, int id) {
    const std::optional<std::string> text = elementText(node);
    if (!text) return;
    check.findings.warning(kObjects, elementPlace(kObjects, node).line,
                           formatText("<walkable> holds %s: object %d is walkable all the same (leave <walkable/> "
                                      "out for an object the hero cannot walk onto)", quoted(*text).c_str(), id));
}

// Checks one "use" against the earlier ones of its object, by user.
void checkUseRule(CheckContext& check, xmlNode* node, int id, bool walkable, std::map<int, int>& users) {
    if (!hasAttribute(node, "action")) return;  // dropped by the player, reported as such
    const int user = intAttribute(node, "user");
    const int line = elementPlace(kObjects, node).line;
    const auto [first, fresh] = users.emplace(user, line);
    if (!fresh) {
        check.findings.warning(kObjects, line,
                               formatText("a second <use> for user %d in object %d: the player takes the first, on "
                                          "line %d, so this one never runs", user, id, first->second));
    } else if (user == -1 && !walkable) {
        // Only the first rule for user -1 gets here; a repeated one has already been reported as a
        // duplicate above.
        check.findings.warning(kObjects, line,
                               formatText("<use user=\"-1\"> of object %d, which is not walkable: the hero never "
                                          "steps onto it, so the rule never runs (give the object <walkable/>)", id));
    }
}

// Checks the children of one object.
void checkObject(CheckContext& check, xmlNode* object) {
    const int id = intAttribute(object, "id");
    const std::string owner = formatText("object %d", id);
    bool walkable = false;
    // This needs a pass of its own before the checks, because <walkable/> may stand after the
    // <use> that depends on it.
    for (xmlNode* child = object->children; child; child = child->next) walkable = walkable || isElement(child, "walkable");
    // One map serves all four single-valued elements, since it is keyed by element name: a <name>
    // and an <image> do not count as a repeat.
    std::map<std::string, int> seen;
    std::map<int, int> users;
    for (xmlNode* child = object->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (isElement(child, "name") || isElement(child, "description") || isElement(child, "image") ||
            isElement(child, "ambient")) {
            replacedEarlier(check, kObjects, child, owner, seen);
        } else if (isElement(child, "walkable")) {
            checkWalkable(check, child, id);
        } else if (isElement(child, "use")) {
            checkUseRule(check, child, id, walkable, users);
        }
    }
}

// Checks the children of one action.
void checkAction(CheckContext& check, xmlNode* action) {
    const std::string owner = formatText("action %d", intAttribute(action, "id"));
    std::map<std::string, int> seen;
    int ending = 0;  // the line of the <execl> or <endgame> that ends the player
    std::string endingName;
    for (xmlNode* child = action->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        // These are handled before the test for an ended player, so a <sound> after an <execl> is
        // checked for repeats but not reported as never running.
        if (isElement(child, "sound") || isElement(child, "usetext")) {
            replacedEarlier(check, kActions, child, owner, seen);
            continue;
        }
        // A name the command table does not know is passed over, and so can neither be reported as
        // dead nor end the action.
        if (!findCommand(nameOf(child))) continue;
        if (ending > 0) {
            check.findings.warning(kActions, elementPlace(kActions, child).line,
                                   formatText("<%s> comes after the <%s> on line %d: the player has ended by then, "
                                              "so it never runs", nameOf(child).c_str(), endingName.c_str(), ending));
            // One warning per action is enough: with three commands after an <endgame>, only the
            // first is reported. Leaving here also skips the repeat check for any <sound> or
            // <usetext> further down.
            return;
        }
        // This comes after the test above, so the ending command is not reported against itself,
        // while a second <execl> or <endgame> is reported like any other late command.
        if (isElement(child, "execl") || isElement(child, "endgame")) {
            ending = elementPlace(kActions, child).line;
            endingName = nameOf(child);
        }
    }
}

}  // namespace

void checkObjectShadows(CheckContext& check, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (isElement(node, "object")) checkObject(check, node);
    }
}

void checkActionShadows(CheckContext& check, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (isElement(node, "action")) checkAction(check, node);
    }
}
