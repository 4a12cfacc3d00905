#include "action_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <libxml/xmlerror.h>

#include "log.h"
#include "session_state.h"
#include "start_problem.h"
#include "sound.h"
#include "text.h"
#include "xml_text.h"

namespace {

// The action table never has more entries than this (the same bound as the
// object table): an "action" whose id is this large or larger is skipped with
// a debug line, so a stray huge id cannot make the player allocate millions of
// entries. Negative ids have no entry either and are skipped the same way.
constexpr int kMaxActionCount = 65536;

// Tells whether an action id has a place in the table.
bool idFitsTable(int id) {
    return id >= 0 && id < kMaxActionCount;
}

// First pass: the number of entries the table needs, (largest usable id) + 1, at least 1.
int tableSize(xmlNode* root) {
    int largest = 0;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "action")) continue;
        const int id = intAttribute(node, "id");
        if (idFitsTable(id)) largest = std::max(largest, id);
    }
    return largest + 1;
}

// Returns the id of an "action" element when it has a place in the table; none (with a debug line) otherwise.
std::optional<int> tableId(const std::string& path, xmlNode* node) {
    const int id = intAttribute(node, "id");
    if (idFitsTable(id)) return id;
    if (id < 0) {
        debugLog("%s: action with negative id %d skipped", path.c_str(), id);
    } else {
        debugLog("%s: action id %d skipped: ids must be below %d", path.c_str(), id, kMaxActionCount);
    }
    return std::nullopt;
}

// Adds the command of a command element; false when the element names no command.
bool addCommandElement(ActionDef& action, xmlNode* node) {
    const std::string name = reinterpret_cast<const char*>(node->name);
    if (name == "cutscene") {
        addCommand(action, name, textAttribute(node, "image"), textAttribute(node, "transition"),
                   textAttribute(node, "duration"), textAttribute(node, "allowskip"));
    } else if (name == "execl") {
        addCommand(action, name, textAttribute(node, "exe"));
    } else if (name == "changehero" || name == "inventoryadd" || name == "inventorydel") {
        addCommand(action, name, textAttribute(node, "id"));
    } else if (name == "doaction") {
        addCommand(action, name, textAttribute(node, "id"), textAttribute(node, "delay"));
    } else if (name == "teleport") {
        addCommand(action, name, textAttribute(node, "zone"), textAttribute(node, "x"), textAttribute(node, "y"),
                   textAttribute(node, "dir"), textAttribute(node, "action"));
    } else if (name == "change") {
        addCommand(action, name, textAttribute(node, "from"), textAttribute(node, "to"));
    } else {
        return false;
    }
    return true;
}

// Looks a sound up in the cache for the whole run and sets its volume; none when
// the name is empty or it fails to load. It is decoded when first played.
SharedSound loadActionSound(const std::string& name, int volume) {
    if (name.empty()) {
        debugLog("no default use sound for an action sound \"default\"");
        return nullptr;
    }
    SoundEntry* entry = loadSound(name, -1, -1, 0);
    if (!entry) return nullptr;
    entry->volume = volume;
    return entry->sound;
}

// Applies a "sound" element; it replaces whatever an earlier "sound" of the action set.
// One without text names no file: the action is then left without a sound name, so
// performing it plays the default use sound as an action without "sound" does.
void applySound(const std::string& path, int id, ActionDef& action, xmlNode* node) {
    debugLog("loading action sound");
    action.soundName = elementText(node);
    action.soundVolume = intAttribute(node, "vol");
    action.sound.reset();
    if (!action.soundName) {
        debugLog("%s: action %d: sound without a file name", path.c_str(), id);
        action.soundVolume = 0;
    } else if (*action.soundName == "default") {
        action.soundVolume = session.defaultUseVolume;
        action.sound = loadActionSound(session.defaultUseSoundName, action.soundVolume);
    } else {
        action.sound = loadActionSound(*action.soundName, action.soundVolume);
    }
    debugLog("action sound loaded");
}

// Applies a "usetext" element: a fresh list of one default line, filled and extended by its "p" children.
void applyUsetext(int id, ActionDef& action, xmlNode* node) {
    debugLog("loading usetext");
    action.text.assign(1, TextLine{});
    int lines = 0;
    for (xmlNode* child = node->children; child; child = child->next) {
        if (!isElement(child, "p")) continue;
        if (lines > 0) action.text.emplace_back();
        fillTextLine(action.text.back(), child);
        ++lines;
    }
    debugLog("%d: usetext loaded %d lines", id, lines);
}

// Applies one child element of an "action"; other names (a stray "p" among them) are ignored.
void applyActionChild(const std::string& path, int id, ActionDef& action, xmlNode* node) {
    if (addCommandElement(action, node)) return;
    if (isElement(node, "sound")) {
        applySound(path, id, action, node);
    } else if (isElement(node, "usetext")) {
        applyUsetext(id, action, node);
    }
}

// Second pass: defines each action in document order, a repeated id replacing the earlier definition whole.
void defineActions(const std::string& path, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "action")) continue;
        const std::optional<int> id = tableId(path, node);
        if (!id) continue;
        ActionDef& action = session.actions[static_cast<size_t>(*id)];
        action = ActionDef{};
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) applyActionChild(path, *id, action, child);
        }
    }
}

// Sets the table to `count` empty actions; ids no element defines stay empty and do nothing.
void resetTable(int count) {
    session.actions.clear();
    session.actions.resize(static_cast<size_t>(count));
    session.actionCount = count;
}

// Fills the table from a parsed catalogue; without a document, the game goes on
// with one empty action, so every action it names does nothing.
void fillCatalogue(XmlDocPtr doc, const std::string& path) {
    if (!doc) {
        resetTable(1);
        return;
    }
    xmlNode* root = xml().docGetRootElement(doc.get());
    resetTable(tableSize(root));
    defineActions(path, root);
    doc.reset();
    debugLog("actions.xml loaded");
}

// Notes a catalogue that cannot be read as the reason the game cannot start:
// the game would run without any of its actions.
void noteUnreadable(const std::string& path, const XmlParseError& why) {
    noteStartProblem({"actions.xml cannot be read: " + why.message, path, why.line});
}

}  // namespace

void fillTextLine(TextLine& line, xmlNode* node) {
    if (xml().hasProp(node, BAD_CAST "x")) line.x = intAttribute(node, "x");
    if (xml().hasProp(node, BAD_CAST "y")) line.y = intAttribute(node, "y");
    if (xml().hasProp(node, BAD_CAST "w")) line.w = intAttribute(node, "w");
    if (xml().hasProp(node, BAD_CAST "h")) line.h = intAttribute(node, "h");
    line.speaker = intAttribute(node, "speaker");
    line.smallSpeaker = intAttribute(node, "smallspeaker");
    line.text = elementText(node);
    if (line.text) trimSpaces(*line.text);
    // A line without text still gets its (empty) log line, so the log shows one line per "p".
    debugLog("%s", line.text ? line.text->c_str() : "");
}

void loadActionCatalogue() {
    debugLog("loading actions.xml");
    const std::string path = formatText("%s/actions.xml", session.GameDir.c_str());
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogue("actions.xml", &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc), path);
}

bool reloadActionCatalogue() {
    debugLog("loading actions.xml");
    const std::string path = formatText("%s/actions.xml", session.GameDir.c_str());
    XmlDocPtr doc = readXmlCatalogue("actions.xml");
    if (!doc) return false;
    fillCatalogue(std::move(doc), path);
    return true;
}

void loadActionCatalogueText(const std::string& text, const std::string& path) {
    debugLog("loading actions.xml");
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogueText(text, path, &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc), path);
}

void addCommand(ActionDef& action, const std::string& name, const std::optional<std::string>& param1,
                const std::optional<std::string>& param2, const std::optional<std::string>& param3,
                const std::optional<std::string>& param4, const std::optional<std::string>& param5) {
    debugLog("adding command: %s", name.c_str());
    action.commands.push_back(ActionCommand{name, param1, param2, param3, param4, param5});
    debugLog("command added");
}
