/*
 * Boils the parsed catalogues and game.ini down to the ReachGame that the reachability walk
 * follows. The ids to take come from the context's objectLines and actionLines, so both must be
 * filled before readReachGame runs. Objects and actions go into maps by id, commands keep their
 * document order, and the objects are then indexed in vectors for quick lookup by id.
 */
#include "reach_game.h"

#include "action_list.h"
#include "ini_check.h"
#include "text.h"
#include "xml_check.h"

namespace {

// Reads a command element that matters here into `command`; false for the others.
bool readCommand(xmlNode* node, ReachCommand& command) {
    command.line = elementPlace("actions.xml", node).line;
    const std::string list = textAttribute(node, "id").value_or("");
    if (isElement(node, "teleport")) {
        command.kind = ReachCommandKind::Teleport;
        command.zone = textAttribute(node, "zone").value_or("");
        command.x = intAttribute(node, "x");
        command.y = intAttribute(node, "y");
        command.actions = reachListIds(textAttribute(node, "action").value_or(""));
        // A teleport that lacks its zone, x or y is left out altogether. A coordinate written as 0
        // is present and kept, since 0 has a meaning of its own for the walk.
        return hasAttribute(node, "zone") && hasAttribute(node, "x") && hasAttribute(node, "y");
    }
    if (isElement(node, "change")) {
        command.kind = ReachCommandKind::Change;
        command.from = textAttribute(node, "from").value_or("");
        command.id = intAttribute(node, "to");
        return hasAttribute(node, "from") && hasAttribute(node, "to");
    }
    if (isElement(node, "doaction")) {
        command.kind = ReachCommandKind::DoAction;
        command.actions = reachListIds(list);
        // The mere presence of the attribute counts, so delay="0" is delayed too.
        command.delayed = hasAttribute(node, "delay");
        return true;
    }
    const bool add = isElement(node, "inventoryadd");
    if (!add && !isElement(node, "inventorydel")) return false;
    command.kind = add ? ReachCommandKind::InventoryAdd : ReachCommandKind::InventoryDel;
    command.id = intAttribute(node, "id");
    return hasAttribute(node, "id");
}

// The elements `name` under `root` whose id `defined` holds, in document order,
// each given to `read` with its id: a later one replaces an earlier, as in the player.
template <typename Read>
void forEachDefinition(xmlNode* root, const char* name, const std::map<int, int>& defined, Read read) {
    // A null root gives no definitions instead of a crash, which leaves that part of the game
    // empty.
    for (xmlNode* node = root ? root->children : nullptr; node; node = node->next) {
        // Other nodes get -1, an id that defineCheckedObjects never admits to objectLines.
        const int id = isElement(node, name) ? intAttribute(node, "id") : -1;
        if (defined.count(id)) read(id, node);
    }
}

// Reads the use rules and walkability of each object.
void readObjects(const CheckContext& check, xmlNode* root, ReachGame& game) {
    forEachDefinition(root, "object", check.objectLines, [&](int id, xmlNode* node) {
        // Assigning a fresh object drops the rules of an earlier definition: if object 7 has two
        // uses at first and one when defined again, it ends with one.
        ReachObject& object = game.objects[id] = ReachObject{};
        object.walkable = check.walkable.count(id) > 0;
        for (xmlNode* child = node->children; child; child = child->next) {
            // A use without an action list yields no rule, matching the warning checkUse gives for
            // it.
            const auto list = isElement(child, "use") ? textAttribute(child, "action") : std::nullopt;
            if (!list) continue;
            object.uses.push_back(
                ReachUse{intAttribute(child, "user"), reachListIds(*list), elementPlace("objects.xml", child).line});
        }
    });
    // Done once the map is complete, so each pointer refers to an object in its final state. With
    // ids 2 and 5 the vectors grow to 3 and then 6 entries, and the gaps 0, 1, 3 and 4 stay null
    // and not walkable.
    for (const auto& [id, object] : game.objects) {
        const std::size_t at = static_cast<std::size_t>(id);
        if (game.objectById.size() <= at) {
            game.objectById.resize(at + 1, nullptr);
            game.walkableIds.resize(at + 1, false);
        }
        game.objectById[at] = &object;
        game.walkableIds[at] = object.walkable;
    }
}

// Reads the commands of each action.
void readActions(const CheckContext& check, xmlNode* root, ReachGame& game) {
    forEachDefinition(root, "action", check.actionLines, [&](int id, xmlNode* node) {
        ReachAction& action = game.actions[id] = ReachAction{};
        action.line = elementPlace("actions.xml", node).line;
        for (xmlNode* child = node->children; child; child = child->next) {
            ReachCommand command;
            // A command that readCommand refuses may be partly filled; it is simply discarded, as
            // each child starts with a new one.
            if (child->type == XML_ELEMENT_NODE && readCommand(child, command)) action.commands.push_back(command);
        }
    });
}

}  // namespace

std::vector<int> reachListIds(const std::string& list) {
    std::vector<int> ids;
    for (const std::string& piece : splitActionList(list)) {
        const int id = textToInt(piece.c_str());
        // Pieces reading 4, -1 and 9 give {4, 9}. Repeated ids are kept.
        if (id != -1) ids.push_back(id);
    }
    return ids;
}

void readReachGame(const CheckContext& check, xmlNode* objects, xmlNode* actions, const std::string& gameIni,
                   ReachGame& game) {
    readObjects(check, objects, game);
    readActions(check, actions, game);
    const IniFile file("game.ini", gameIni);
    // The default applies only when the key is absent.
    game.startZone = file.textValue("general", "initial_zone").value_or("zone1");
    game.initialActions = reachListIds(file.textValue("general", "initial_action").value_or(""));
}
