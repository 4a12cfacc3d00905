#include "action_check.h"

#include <map>

#include "action_list.h"
#include "command_table.h"
#include "doaction_cycles.h"
#include "execl_rule.h"
#include "text.h"
#include "transitions.h"
#include "value_check.h"
#include "xml_check.h"

namespace {

constexpr const char* kFile = "actions.xml";
// The largest id the action table holds, plus one.
constexpr int kMaxActionCount = 65536;

// The elements an action may hold: its sound, its text and the commands of the command table.
std::vector<std::string> actionChildren() {
    std::vector<std::string> names = {"sound", "usetext"};
    for (const CommandRow& row : commandTable()) names.emplace_back(row.name);
    return names;
}

// Returns the attribute, or none with an error saying the command needs it.
std::optional<std::string> required(CheckContext& check, xmlNode* node, const char* name) {
    // Only an absent value is reported here. An empty string, if textAttribute gives one, passes
    // and is left to the caller, as checkChange does with a zone name that is empty.
    std::optional<std::string> value = textAttribute(node, name);
    if (!value) {
        check.findings.error(kFile, elementPlace(kFile, node).line,
                             formatText("<%s> without %s does nothing", reinterpret_cast<const char*>(node->name), name));
    }
    return value;
}

// Checks a volume attribute "vol": given, and from 0 to 128.
void checkVolume(CheckContext& check, xmlNode* node) {
    const std::string element = reinterpret_cast<const char*>(node->name);
    const int line = elementPlace(kFile, node).line;
    // A missing vol gets its own message and ends the check, so the range test below sees only a
    // value that was really written.
    if (!hasAttribute(node, "vol")) {
        check.findings.warning(kFile, line, "<" + element + "> without vol plays at volume 0, silently");
        return;
    }
    const int volume = checkedIntAttribute(check, kFile, node, "vol");
    // Both ends are allowed: 0 and 128 pass, while -1 and 129 are reported.
    if (volume < 0 || volume > 128) {
        check.findings.warning(kFile, line, formatText("%s vol=%d is out of range: it must be from 0 to 128",
                                                       element.c_str(), volume));
    }
}

// Checks a "sound": its file (or "default") and volume.
void checkSound(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {"vol"});
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        check.findings.warning(kFile, elementPlace(kFile, node).line,
                               "<sound> names no file: the default use sound plays instead");
        return;
    }
    // The default use sound plays at default_use_volume, whatever vol says.
    if (*file == "default") return;
    check.gameFile("sounds", *file, elementPlace(kFile, node), "sound", FileKind::Sound);
    checkVolume(check, node);
}

// Warns about text written straight into a "usetext": only its "p" lines are shown.
void checkTextOutsideLines(CheckContext& check, xmlNode* node) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) continue;
        std::string text = child->content ? reinterpret_cast<const char*>(child->content) : "";
        trimSpaces(text);
        if (text.empty()) continue;
        check.findings.warning(kFile, elementPlace(kFile, node).line,
                               "text " + quoted(text) + " stands in <usetext> outside any <p>: the player shows only "
                               "the <p> lines, so it is never shown; put it inside <p>...</p>");
        return;
    }
}

// Checks a "usetext": its "p" lines and their speakers.
void checkUsetext(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {});
    checkTextOutsideLines(check, node);
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (!isElement(child, "p")) {
            unknownElement(check, kFile, child, "<usetext>", {"p"});
            continue;
        }
        checkAttributes(check, kFile, child, {"x", "y", "w", "h", "speaker", "smallspeaker"});
        for (const char* name : {"x", "y", "w", "h", "smallspeaker"}) checkedIntAttribute(check, kFile, child, name);
        const int speaker = checkedIntAttribute(check, kFile, child, "speaker");
        if (speaker != 0) check.objectId(speaker, elementPlace(kFile, child), "speaker");
    }
}

// Checks a command that names one object by "id". The attributes of every
// command are checked against its row of the command table before its check.
void checkObjectCommand(CheckContext& check, xmlNode* node) {
    if (!required(check, node, "id")) return;
    const std::string name = reinterpret_cast<const char*>(node->name);
    const int id = checkedIntAttribute(check, kFile, node, "id");
    if (name == "inventoryadd" && id <= 0) {
        check.findings.warning(kFile, elementPlace(kFile, node).line,
                               formatText("inventoryadd id=%d is ignored: ids of 0 or less are no object", id));
        return;
    }
    check.objectId(id, elementPlace(kFile, node), name);
    if (name == "changehero") {
        check.heroObject(id, formatText("changehero on line %d of actions.xml", elementPlace(kFile, node).line));
    }
}

// Checks a "doaction": its action list and delay.
void checkDoAction(CheckContext& check, xmlNode* node) {
    if (const auto list = required(check, node, "id")) check.actionList(*list, elementPlace(kFile, node), "doaction");
    checkedIntAttribute(check, kFile, node, "delay");
    checkDoactionDelay(check, node);
}

// Checks a "teleport": the zone, the target cell (inside, walkable), the facing and the action.
void checkTeleport(CheckContext& check, xmlNode* node) {
    const Place at = elementPlace(kFile, node);
    if (const auto action = textAttribute(node, "action")) check.actionList(*action, at, "teleport action");
    if (hasAttribute(node, "dir")) {
        const int dir = checkedIntAttribute(check, kFile, node, "dir");
        if (dir < 0 || dir > 3) {
            check.findings.warning(kFile, at.line, formatText("teleport dir=%d is out of range: 0 right, 1 down, "
                                                              "2 left or 3 up", dir));
        }
    }
    const auto zone = required(check, node, "zone");
    // Both are looked up, so that each missing one is reported.
    const bool hasX = required(check, node, "x").has_value();
    const bool hasY = required(check, node, "y").has_value();
    const bool hasCell = hasX && hasY;
    if (!zone || !hasCell || !check.zoneExists(*zone, at, "teleport zone")) return;
    const ZoneFacts& facts = check.zone(*zone);
    const int x = checkedIntAttribute(check, kFile, node, "x");
    const int y = checkedIntAttribute(check, kFile, node, "y");
    if (x == 0 || y == 0) {
        check.findings.warning(kFile, at.line, formatText("teleport to %d,%d: a column or row of 0 means the "
                                                          "zone's own hero_x or hero_y", x, y));
    }
    const int column = x == 0 ? facts.heroX : x;
    const int row = y == 0 ? facts.heroY : y;
    if (!check.cellInside(*zone, column, row, at, "teleport")) return;
    const int id = facts.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(facts.width) +
                               static_cast<std::size_t>(column)];
    if (check.objectsRead && !check.walkable.count(id)) {
        check.findings.warning(kFile, at.line, formatText("teleport to %d,%d of zone %s lands on object %d, which is "
                                                          "not walkable", column, row, zone->c_str(), id));
    }
}

// Tells whether a coordinate part of a cell address is one the player reads as
// meant: a whole number, or "!this", "!this+N" or "!this-N".
bool isCoordinate(std::string part) {
    trimSpaces(part);
    // A part shorter than five characters simply compares as different, so "7" or an empty part
    // goes on to the plain number test.
    if (part.compare(0, 5, "!this") != 0) return isWholeNumber(part);
    const std::string move = part.substr(5);
    if (move.empty()) return true;
    // "!this+12" leaves "+12" and passes. "!this+" fails for want of a digit, "!this+1x" because
    // of the x, and "!this +1" because the sign must follow directly.
    return (move[0] == '+' || move[0] == '-') && move.size() > 1 &&
           move.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Checks the x and y parts of a "from" address (`rest`, after the zone's dot);
// true when both are plain numbers, to be looked up in the zone.
bool checkCoordinates(CheckContext& check, const std::string& from, const std::string& rest, int line) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        check.findings.error(kFile, line, "change from=" + quoted(from) + " has no row");
        return false;
    }
    const std::size_t second = rest.find(',', comma + 1);
    // For "3,4,9" the commas are at 1 and 3, so the parts are "3" and "4", the latter taken from
    // offset 2 with length 3 - 1 - 1 = 1. Without a second comma the row part runs to the end.
    const std::string parts[] = {rest.substr(0, comma),
                                 rest.substr(comma + 1, second == std::string::npos ? std::string::npos
                                                                                  : second - comma - 1)};
    bool plain = true;
    // The loop does not stop at the first bad part, so one run reports both x and y.
    for (int i = 0; i < 2; ++i) {
        if (!isCoordinate(parts[i])) {
            check.findings.error(kFile, line,
                                 formatText("change from=%s: the %s part %s is not a number, \"!this\", \"!this+N\" "
                                            "or \"!this-N\"", quoted(from).c_str(), i == 0 ? "x" : "y",
                                            quoted(parts[i]).c_str()));
            plain = false;
        }
        // A relative part is valid but has no fixed value here, so the caller must not look the
        // cell up.
        if (parts[i].find("!this") != std::string::npos) plain = false;
    }
    // Surplus text is an error but leaves `plain` as it is, so the cell is still looked up by the
    // caller. For "3,4,9" the message quotes ",9".
    if (second != std::string::npos) {
        check.findings.error(kFile, line, "change from=" + quoted(from) + ": the text after the row (" +
                                              quoted(rest.substr(second)) + ") is ignored");
    }
    return plain;
}

// Checks a "change": the cell address and the object it becomes.
void checkChange(CheckContext& check, xmlNode* node) {
    const Place at = elementPlace(kFile, node);
    const auto from = required(check, node, "from");
    if (required(check, node, "to")) check.objectId(checkedIntAttribute(check, kFile, node, "to"), at, "change to");
    if (!from) return;
    const std::size_t dot = from->find('.');
    const std::string zone = from->substr(0, dot);
    if (zone.empty()) {
        check.findings.error(kFile, at.line, "change from=" + quoted(*from) + " names no zone");
        return;
    }
    const bool ownZone = zone == "!this";
    if (!ownZone && !check.zoneExists(zone, at, "change zone")) return;
    // Without an x part the address is the action's own cell.
    const int action = node->parent ? intAttribute(node->parent, "id") : 0;
    if (dot == std::string::npos || dot + 1 == from->size()) {
        check.relativeChangeActions.insert(action);
        return;
    }
    const std::string rest = from->substr(dot + 1);
    if (rest.find("!this") != std::string::npos) check.relativeChangeActions.insert(action);
    if (!checkCoordinates(check, *from, rest, at.line)) return;
    const std::size_t comma = rest.find(',');
    const int x = readCoordinate(rest.substr(0, comma), 0);
    const int y = readCoordinate(rest.substr(comma + 1), 0);
    // "!this" as the zone may be any zone: "*" stands for all of them.
    check.changedCells.emplace(ownZone ? "*" : zone, x, y);
    if (ownZone) return;
    check.cellInside(zone, x, y, at, "change");
}

// Checks a "cutscene": its picture decodes and its transition is one the player knows.
void checkCutscene(CheckContext& check, xmlNode* node) {
    const Place at = elementPlace(kFile, node);
    if (const auto image = textAttribute(node, "image")) {
        check.gameFile("cutscenes", *image, at, "cutscene picture", FileKind::Picture);
    } else {
        check.findings.error(kFile, at.line, "<cutscene> without image: the player skips the cutscene");
    }
    checkCutsceneDuration(check, node);
    const auto transition = textAttribute(node, "transition");
    if (transition && !isKnownTransition(*transition)) {
        check.findings.warning(kFile, at.line,
                               "transition " + quoted(*transition) + " is not one the player knows: the picture "
                               "shows at once (" + nameList(transitionNames(), " or ") + ")");
    }
}

// Checks an "execl": a command line the player carries out, which may only
// start the player itself on another game.
void checkExecl(CheckContext& check, xmlNode* node) {
    const std::optional<std::string> exe = textAttribute(node, "exe");
    if (!exe || playerRestartArguments(splitCommandLine(*exe))) return;
    check.findings.error(kFile, elementPlace(kFile, node).line,
                         formatText("<execl exe=\"%s\"> is refused: a game may start only the player (\"%s\"), "
                                    "so the player ends instead",
                                    exe->c_str(), kExeclForm));
}

// Checks one child element of an action: its sound, its text or a command.
void checkActionChild(CheckContext& check, xmlNode* node) {
    const std::string name = reinterpret_cast<const char*>(node->name);
    if (name == "sound") return checkSound(check, node);
    if (name == "usetext") return checkUsetext(check, node);
    const CommandRow* row = findCommand(name);
    const auto own = commandChecks().find(name);
    if (!row || own == commandChecks().end()) {
        unknownElement(check, kFile, node, "<action>", actionChildren(), "command");
        return;
    }
    checkAttributes(check, kFile, node, row->attributes);
    own->second(check, node);
}

}  // namespace

const std::map<std::string, CommandCheck>& commandChecks() {
    static const std::map<std::string, CommandCheck> checks = {
        {"cutscene", checkCutscene},         {"execl", checkExecl},
        {"changehero", checkObjectCommand},  {"inventoryadd", checkObjectCommand},
        {"inventorydel", checkObjectCommand}, {"doaction", checkDoAction},
        {"teleport", checkTeleport},         {"change", checkChange},
        {"endgame", [](CheckContext&, xmlNode*) {}},  // no attributes, and checkAttributes says so
    };
    return checks;
}

void defineCheckedActions(CheckContext& check, xmlNode* root) {
    // Set before the loop, so a catalogue without a single action still counts as read and every
    // action id named elsewhere, except -1, is reported as undefined.
    check.actionsRead = true;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "action")) continue;
        const int line = elementPlace(kFile, node).line;
        const int id = checkedIntAttribute(check, kFile, node, "id");
        // 65535 is the last id accepted. A refused id is not recorded, so lists that name it are
        // reported too, apart from -1, which actionList lets through.
        if (id < 0 || id >= kMaxActionCount) {
            check.findings.error(kFile, line, formatText("action id %d is skipped: ids must be from 0 to %d", id,
                                                         kMaxActionCount - 1));
            continue;
        }
        // emplace leaves an existing entry alone and returns it, which keeps the earlier line at
        // hand for the message.
        const auto [earlier, fresh] = check.actionLines.emplace(id, line);
        if (!fresh) {
            check.findings.warning(kFile, line, formatText("action %d is defined again: this replaces the "
                                                           "definition on line %d", id, earlier->second));
            earlier->second = line;
        }
    }
}

void checkActions(CheckContext& check, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (!isElement(node, "action")) {
            unknownElement(check, kFile, node, "actions.xml", {"action"});
            continue;
        }
        checkAttributes(check, kFile, node, {"id"});
        if (!hasAttribute(node, "id")) {
            check.findings.warning(kFile, elementPlace(kFile, node).line, "<action> without id defines action 0");
        }
        // Commands are checked even in an action whose id the first pass refused, or which a later
        // definition replaces.
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) checkActionChild(check, child);
        }
    }
    // Runs once on the whole tree, after the walk, since one doaction can lead on to other
    // actions.
    checkDoactionCycles(check, root);
}
