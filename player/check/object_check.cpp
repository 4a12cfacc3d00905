/*
 * Goes through the object catalogue twice, each pass entered on its own. The first pass,
 * defineCheckedObjects, fixes which ids exist, on which line each was last defined and which are
 * walkable, and stores this in the shared CheckContext. The second, checkObjects, descends into
 * each object and hands its children to a checker per element kind; these report findings and
 * leave the size of each picture and portrait in the context. An id that is not a number is
 * reported in the first pass alone, so the second relies on the first having run.
 */
#include "object_check.h"

#include <algorithm>

#include "image_cut.h"
#include "object_catalogue.h"
#include "sheet_check.h"
#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kFile = "objects.xml";

// The elements an object may hold.
const std::vector<std::string> kObjectChildren = {"name", "description", "walkable", "image", "portrait", "use",
                                                  "ambient"};

// Checks an "image" of object `id`: the file decodes, and a cut-out lies on its
// sheet. Records the picture the object is drawn with.
void checkImage(CheckContext& check, int id, xmlNode* node) {
    checkAttributes(check, kFile, node, {"x", "y", "h", "frames", "margin", "spacing", "px", "py", "pw", "ph"});
    const Place at = elementPlace(kFile, node);
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        check.findings.error(kFile, at.line, "<image> names no file: the object has no picture");
        // Nothing is recorded here, so a picture taken from an earlier <image> of the same object
        // stays.
        return;
    }
    const auto size = check.gameFile("images", *file, at, "picture", FileKind::Picture);
    ObjectPicture& picture = check.pictures[id];
    // The whole file's size is stored first. It stands for an image that is no cut-out, and is
    // replaced below for one that is. A further <image> of the same object overwrites the entry,
    // so the last one that names a file counts.
    picture = ObjectPicture{at.line, *file, size};
    if (!isCutOut(node)) {
        // These two attributes only matter for a cut-out, so on a whole-file image each one
        // present gets its own warning.
        for (const char* name : {"margin", "spacing"}) {
            if (hasAttribute(node, name)) {
                check.findings.warning(kFile, at.line, formatText("image %s is not read without x: the whole file "
                                                                  "is the picture", name));
            }
        }
        return;
    }
    // From here on the size is what checkCutOut returns for the cut, not the sheet's own size.
    picture.size = checkCutOut(check, node, *file, size);
}

// Checks a "portrait" of object `id`: the file decodes. Records the portrait.
void checkPortrait(CheckContext& check, int id, xmlNode* node) {
    checkAttributes(check, kFile, node, {});
    const Place at = elementPlace(kFile, node);
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        check.findings.error(kFile, at.line, "<portrait> names no file: the object has no portrait");
        return;
    }
    // The entry is stored whatever gameFile returns. Its size may therefore be unset, and whoever
    // reads the portraits has to test for that.
    check.portraits[id] = ObjectPicture{at.line, *file, check.gameFile("images", *file, at, "portrait",
                                                                        FileKind::Picture)};
}

// Checks a "use": its action list and its user.
void checkUse(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {"user", "action"});
    const Place at = elementPlace(kFile, node);
    const std::optional<std::string> action = textAttribute(node, "action");
    if (!action) {
        check.findings.warning(kFile, at.line, "<use> without action: the player drops it");
    } else {
        check.actionList(*action, at, "use action");
    }
    const int user = checkedIntAttribute(check, kFile, node, "user");
    // A positive user is the id of an inventory object and must be a defined one. 0 means used by
    // hand and -1 walked onto, so neither is looked up; anything lower, such as -2, fits no case
    // and is warned about.
    if (user > 0) check.objectId(user, at, "use user");
    if (user < -1) check.findings.warning(kFile, at.line, formatText("use user=%d matches no user", user));
}

// Checks an "ambient": its sound file and volume.
void checkAmbient(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {"vol"});
    const Place at = elementPlace(kFile, node);
    if (const std::optional<std::string> file = elementText(node)) {
        check.gameFile("sounds", *file, at, "ambient sound", FileKind::Sound);
    } else {
        check.findings.error(kFile, at.line, "<ambient> names no sound file");
    }
    if (!hasAttribute(node, "vol")) {
        check.findings.warning(kFile, at.line, "<ambient> without vol plays at volume 0, silently");
        // With no value given there is no range to check, and the one warning is enough.
        return;
    }
    const int volume = checkedIntAttribute(check, kFile, node, "vol");
    // Both ends are allowed: 0 and 128 pass, while -1 and 129 are warned about.
    if (volume < 0 || volume > 128) {
        check.findings.warning(kFile, at.line, formatText("ambient vol=%d is out of range: it must be from 0 to 128", volume));
    }
}

// Checks one "object" element and its children.
void checkObject(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {"id"});
    const int id = intAttribute(node, "id");  // reported as a number when the ids were read
    check.pictures.erase(id);  // a later definition of the id starts afresh
    check.portraits.erase(id);
    if (!hasAttribute(node, "id")) {
        check.findings.warning(kFile, elementPlace(kFile, node).line, "<object> without id defines object 0");
    }
    for (xmlNode* child = node->children; child; child = child->next) {
        // Text and comments between the elements are nodes too; without this test they would fall
        // through to the unknown element report.
        if (child->type != XML_ELEMENT_NODE) continue;
        if (isElement(child, "image")) {
            checkImage(check, id, child);
        } else if (isElement(child, "portrait")) {
            checkPortrait(check, id, child);
        } else if (isElement(child, "use")) {
            checkUse(check, child);
        } else if (isElement(child, "ambient")) {
            checkAmbient(check, child);
        } else if (isElement(child, "name") || isElement(child, "description") || isElement(child, "walkable")) {
            // These hold nothing but their content, so with an empty list of allowed names every
            // attribute on them is unexpected. The content itself is not examined here.
            checkAttributes(check, kFile, child, {});
        } else {
            unknownElement(check, kFile, child, "<object>", kObjectChildren);
        }
    }
}

// Tells whether an object element holds a "walkable" child.
bool hasWalkable(xmlNode* node) {
    // Only the presence of the element counts, not its content: <walkable>0</walkable> makes the
    // object walkable as well. Just the direct children are searched.
    for (xmlNode* child = node->children; child; child = child->next) {
        if (isElement(child, "walkable")) return true;
    }
    return false;
}

}  // namespace

void defineCheckedObjects(CheckContext& check, xmlNode* root) {
    // Set before the loop, so a catalogue that defines no valid object still counts as read.
    check.objectsRead = true;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        const int line = elementPlace(kFile, node).line;
        const int id = checkedIntAttribute(check, kFile, node, "id");
        // A refused id enters neither objectLines nor walkable, so later lookups treat it as
        // undefined. The highest id accepted is kMaxObjectCount - 1.
        if (id < 0 || id >= kMaxObjectCount) {
            check.findings.error(kFile, line, formatText("object id %d is skipped: ids must be from 0 to %d", id,
                                                         kMaxObjectCount - 1));
            continue;
        }
        const auto [earlier, fresh] = check.objectLines.emplace(id, line);
        if (!fresh) {
            check.findings.warning(kFile, line, formatText("object %d is defined again: this replaces the "
                                                           "definition on line %d", id, earlier->second));
            earlier->second = line;
        }
        if (hasWalkable(node)) {
            check.walkable.insert(id);
        } else {
            // The last definition decides: one without the element must take back what an earlier
            // one of the same id put in the set.
            check.walkable.erase(id);
        }
    }
}

void checkObjects(CheckContext& check, xmlNode* root) {
    for (xmlNode* node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (isElement(node, "object")) {
            checkObject(check, node);
        } else {
            unknownElement(check, kFile, node, "objects.xml", {"object"});
        }
    }
}
