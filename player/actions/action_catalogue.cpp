#include "action_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <libxml/xmlerror.h>

#include "action_state.h"
#include "audio_state.h"
#include "command_table.h"
#include "data_message.h"
#include "log.h"
#include "platform_state.h"
#include "sound.h"
#include "start_problem.h"
#include "text.h"
#include "xml_text.h"

namespace {

// The action table never has more entries than this (the same bound as the
// object table): an "action" whose id is this large or larger is skipped with
// a debug line, so a stray huge id cannot make the player allocate millions of
// entries. Negative ids have no entry either and are skipped the same way.
constexpr int kMaxActionCount = 65536;
// The catalogue's name in lines about its data.
constexpr const char* kFile = "actions.xml";

// Tells whether an action id has a place in the table.
bool idFitsTable(int id) {
    return id >= 0 && id < kMaxActionCount;
}

// The line of an element; 0 when not known. The player parses without big line
// numbers, so libxml2 holds every line from 65535 on as 65535: those are not named.
int elementLine(const xmlNode* node) {
    const long line = xml().getLineNo(node);
    return line > 0 && line < 65535 ? static_cast<int>(line) : 0;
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
std::optional<int> tableId(xmlNode* node) {
    const int id = intAttribute(node, "id");
    if (idFitsTable(id)) return id;
    const DataPlace place{kFile, elementLine(node)};
    if (id < 0) {
        dataError(place, formatText("action with negative id %d skipped", id));
    } else {
        dataError(place, formatText("action id %d skipped: ids must be below %d", id, kMaxActionCount));
    }
    return std::nullopt;
}

// Appends a command read at load to an action, with its two lines in the log.
void appendCommand(ActionDef& action, ActionCommand command) {
    debugLog("adding command: %s", command.name.c_str());
    action.commands.push_back(std::move(command));
    debugLog("command added");
}

// Adds the command of a command element of action `id`, its attributes read as
// its row of the command table says; false when the element names no command.
bool addCommandElement(int id, ActionDef& action, xmlNode* node) {
    const CommandRow* row = findCommand(reinterpret_cast<const char*>(node->name));
    if (!row) return false;
    std::optional<std::string> texts[5];
    for (size_t i = 0; i < row->attributes.size() && i < 5; ++i) {
        texts[i] = textAttribute(node, row->attributes[i].c_str());
    }
    appendCommand(action, readCommand(row->name, texts[0], texts[1], texts[2], texts[3], texts[4],
                                      elementLine(node), id));
    return true;
}

// Looks a sound up in the cache for the whole run and sets its volume; none when
// the name is empty or it fails to load. It is decoded when first played.
SharedSound loadActionSound(const DataPlace& place, const std::string& name, int volume) {
    if (name.empty()) {
        dataWarning(place, "no default use sound for an action sound \"default\"");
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
void applySound(int id, ActionDef& action, xmlNode* node) {
    debugLog("loading action sound");
    const DataPlace place{kFile, elementLine(node), id};
    action.soundName = elementText(node);
    action.soundVolume = intAttribute(node, "vol");
    action.sound.reset();
    if (!action.soundName) {
        dataWarning(place, "sound without a file name");
        action.soundVolume = 0;
    } else if (*action.soundName == "default") {
        action.soundVolume = audioState().defaultUseVolume;
        action.sound = loadActionSound(place, audioState().defaultUseSoundName, action.soundVolume);
    } else {
        action.sound = loadActionSound(place, *action.soundName, action.soundVolume);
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
void applyActionChild(int id, ActionDef& action, xmlNode* node) {
    if (addCommandElement(id, action, node)) return;
    if (isElement(node, "sound")) {
        applySound(id, action, node);
    } else if (isElement(node, "usetext")) {
        applyUsetext(id, action, node);
    }
}

// Second pass: defines each action in document order, a repeated id replacing the earlier definition whole.
void defineActions(xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "action")) continue;
        const std::optional<int> id = tableId(node);
        if (!id) continue;
        ActionDef& action = actionState().actions[static_cast<size_t>(*id)];
        action = ActionDef{};
        action.line = elementLine(node);
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) applyActionChild(*id, action, child);
        }
    }
}

// Sets the table to `count` empty actions; ids no element defines stay empty and do nothing.
void resetTable(int count) {
    actionState().actions.clear();
    actionState().actions.resize(static_cast<size_t>(count));
    actionState().actionCount = count;
}

// Fills the table from a parsed catalogue; without a document, the game goes on
// with one empty action, so every action it names does nothing.
void fillCatalogue(XmlDocPtr doc) {
    if (!doc) {
        resetTable(1);
        return;
    }
    xmlNode* root = xml().docGetRootElement(doc.get());
    resetTable(tableSize(root));
    defineActions(root);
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
    const std::string path = formatText("%s/actions.xml", platformState().GameDir.c_str());
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogue("actions.xml", &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc));
}

bool reloadActionCatalogue() {
    debugLog("loading actions.xml");
    XmlDocPtr doc = readXmlCatalogue("actions.xml");
    if (!doc) return false;
    fillCatalogue(std::move(doc));
    return true;
}

void loadActionCatalogueText(const std::string& text, const std::string& path) {
    debugLog("loading actions.xml");
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogueText(text, path, &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc));
}

void addCommand(ActionDef& action, const std::string& name, const std::optional<std::string>& param1,
                const std::optional<std::string>& param2, const std::optional<std::string>& param3,
                const std::optional<std::string>& param4, const std::optional<std::string>& param5) {
    appendCommand(action, readCommand(name, param1, param2, param3, param4, param5));
}
