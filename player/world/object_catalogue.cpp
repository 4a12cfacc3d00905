#include "object_catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>
#include <libxml/xmlerror.h>

#include "data_place.h"
#include "log.h"
#include "object_pictures.h"
#include "platform_state.h"
#include "start_problem.h"
#include "text.h"
#include "xml_text.h"

namespace {

// What one load of the catalogue works with: its pictures' sheets and file name.
using CatalogueLoad = PictureLoad;

// Tells whether an object id has a place in the table.
bool idFitsTable(int id) {
    return id >= 0 && id < kMaxObjectCount;
}

// First pass: the number of entries the table needs, (largest usable id) + 1.
size_t tableSize(xmlNode* root) {
    int largest = 0;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        const int id = intAttribute(node, "id");
        if (idFitsTable(id)) largest = std::max(largest, id);
    }
    return static_cast<size_t>(largest) + 1;
}

// The place of element `node` of the catalogue.
DataPlace placeOf(const CatalogueLoad& load, const xmlNode* node) {
    return DataPlace{load.file, elementLine(node)};
}

// Appends the rule of a "use" element; one without "action" is dropped.
void addUseRule(const CatalogueLoad& load, int id, xmlNode* node, ObjectDef& object) {
    XmlString action(xml().getProp(node, BAD_CAST "action"));
    if (!action) {
        dataWarning(placeOf(load, node), formatText("object %d: <use> without action: dropped", id));
        return;
    }
    UseRule rule;
    rule.user = intAttribute(node, "user");
    rule.actionList = reinterpret_cast<const char*>(action.get());
    object.uses.push_back(std::move(rule));
}

// Applies one child element of an "object"; other names are ignored.
void applyObjectChild(CatalogueLoad& load, int id, xmlNode* node, ObjectDef& object) {
    if (isElement(node, "name")) {
        object.name = elementText(node);
    } else if (isElement(node, "description")) {
        object.description = elementText(node);
        object.descriptionLine = elementLine(node);
    } else if (isElement(node, "walkable")) {
        object.walkable = 1;
    } else if (isElement(node, "use")) {
        addUseRule(load, id, node, object);
    } else if (isElement(node, "ambient")) {
        object.ambientSound = elementText(node);
        object.ambientVolume = intAttribute(node, "vol");
    } else if (isElement(node, "image")) {
        object.image.reset();
        object.overFloor.reset();
        SurfacePtr overFloor;
        object.image = objectPicture(load, id, node, &overFloor);
        setOverFloorPicture(object, std::move(overFloor));
    } else if (isElement(node, "portrait")) {
        object.portrait.reset();
        object.portrait = portraitPicture(load, id, node);
    }
}

// Returns the id of an "object" element when it has a place in the table; none (with a debug line) otherwise.
std::optional<int> tableId(const CatalogueLoad& load, xmlNode* node) {
    const int id = intAttribute(node, "id");
    if (idFitsTable(id)) return id;
    dataError(placeOf(load, node),
              formatText("object id %d is skipped: ids must be from 0 to %d", id, kMaxObjectCount - 1));
    return std::nullopt;
}

// Second pass: defines each object in document order, a repeated id replacing the earlier definition.
void defineObjects(CatalogueLoad& load, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        const std::optional<int> id = tableId(load, node);
        if (!id) continue;
        ObjectDef& object = objectState().objects[static_cast<size_t>(*id)];
        object = ObjectDef{};
        object.line = elementLine(node);
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) applyObjectChild(load, *id, child, object);
        }
    }
}

// Fills `objects` from a parsed catalogue; without a document, one empty object.
void fillCatalogue(XmlDocPtr doc, const std::string& file) {
    objectState().sheetLoads = 0;
    ++objectState().catalogueGeneration;
    objectState().objects.clear();
    if (!doc) {
        objectState().objects.resize(1);
        return;
    }
    CatalogueLoad load{file, {}};
    xmlNode* root = xml().docGetRootElement(doc.get());
    objectState().objects.resize(tableSize(root));
    defineObjects(load, root);
    load.sheets.clear();
    doc.reset();
    debugLog("objects.xml loaded");
}

// Notes a catalogue that cannot be read as the reason the game cannot start:
// the game would run without any of its objects.
void noteUnreadable(const std::string& path, const XmlParseError& why) {
    noteStartProblem({"objects.xml cannot be read: " + why.message, path, why.line});
}

}  // namespace

void loadObjectCatalogue() {
    debugLog("loading objects.xml");
    const std::string path = formatText("%s/objects.xml", platformState().GameDir.c_str());
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogue("objects.xml", &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc), "objects.xml");
}

bool reloadObjectCatalogue(XmlParseError* why) {
    debugLog("loading objects.xml");
    XmlDocPtr doc = readXmlCatalogue("objects.xml", why);
    if (!doc) return false;
    fillCatalogue(std::move(doc), "objects.xml");
    return true;
}

void loadObjectCatalogueText(const std::string& text, const std::string& path) {
    debugLog("loading objects.xml");
    XmlParseError why;
    XmlDocPtr doc = readXmlCatalogueText(text, path, &why);
    if (!doc) noteUnreadable(path, why);
    fillCatalogue(std::move(doc), path);
}

const ObjectDef& objectFor(int id) {
    static const ObjectDef kEmptyObject;
    if (id < 0 || static_cast<size_t>(id) >= objectState().objects.size()) return kEmptyObject;
    return objectState().objects[static_cast<size_t>(id)];
}

int objectSheetLoadCount() {
    return objectState().sheetLoads;
}

int objectCatalogueGeneration() {
    return objectState().catalogueGeneration;
}
