#include "object_check.h"

#include <algorithm>

#include "object_catalogue.h"
#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kFile = "objects.xml";
constexpr int kTile = 16;
// The most animation frames an object plays.
constexpr int kMaxObjectFrames = 30;

// The elements an object may hold.
const std::vector<std::string> kObjectChildren = {"name", "description", "walkable", "image", "use", "ambient"};

// Reads a tile count ("frames", "h") as the player does: missing, zero or less is 1 (with a warning).
int tileCount(CheckContext& check, xmlNode* node, const char* name) {
    if (!hasAttribute(node, name)) return 1;
    const int value = checkedIntAttribute(check, kFile, node, name);
    if (value >= 1) return value;
    check.findings.warning(kFile, elementPlace(kFile, node).line,
                           formatText("image %s=%d is taken as 1", name, value));
    return 1;
}

// The tiles that span `pixels`, at least one, as the player counts them.
long long tilesSpanning(int pixels) { return std::max(1, (pixels + kTile - 1) / kTile); }

// Checks an "image" of object `id`: the file decodes, and a cut-out lies on its
// sheet. Records the picture the object is drawn with.
void checkImage(CheckContext& check, int id, xmlNode* node) {
    checkAttributes(check, kFile, node, {"x", "y", "h", "frames"});
    const Place at = elementPlace(kFile, node);
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        check.findings.error(kFile, at.line, "<image> names no file: the object has no picture");
        return;
    }
    const auto size = check.gameFile("images", *file, at, "picture", FileKind::Picture);
    ObjectPicture& picture = check.pictures[id];
    picture = ObjectPicture{at.line, *file, size};
    if (!hasAttribute(node, "x")) {
        for (const char* name : {"y", "h", "frames"}) {
            if (!hasAttribute(node, name)) continue;
            check.findings.warning(kFile, at.line, formatText("image %s without x is ignored: the whole file %s is "
                                                              "the picture (give x and y to cut a tile out of a sheet)",
                                                              name, quoted(*file).c_str()));
        }
        return;
    }
    const long long column = checkedIntAttribute(check, kFile, node, "x");
    const long long row = checkedIntAttribute(check, kFile, node, "y");
    // Counts from the file are multiplied in 64 bits: frames="2147483647" is a
    // mistake to report, not an overflow.
    const long long frames = tileCount(check, node, "frames");
    const long long tall = tileCount(check, node, "h");
    if (frames > kMaxObjectFrames) {
        check.findings.warning(kFile, at.line, formatText("frames=%lld: at most %d frames are played", frames,
                                                          kMaxObjectFrames));
    }
    if (!size) {
        picture.size.reset();
        return;
    }
    // The player cuts no more tiles than span the sheet.
    picture.size = std::make_pair(static_cast<int>(std::min(frames, tilesSpanning(size->first)) * kTile),
                                  static_cast<int>(std::min(tall, tilesSpanning(size->second)) * kTile));
    const bool inside = column >= 0 && row >= 0 && (column + frames) * kTile <= size->first &&
                        (row + tall) * kTile <= size->second;
    if (!inside) {
        check.findings.error(kFile, at.line,
                             formatText("the cut-out (tiles %lld,%lld, %lld wide, %lld high) lies outside the sheet "
                                        "%s, which is %d x %d tiles",
                                        column, row, frames, tall, quoted(*file).c_str(), size->first / kTile,
                                        size->second / kTile));
    }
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
        return;
    }
    const int volume = checkedIntAttribute(check, kFile, node, "vol");
    if (volume < 0 || volume > 128) {
        check.findings.warning(kFile, at.line, formatText("ambient vol=%d is out of range: it must be from 0 to 128", volume));
    }
}

// Checks one "object" element and its children.
void checkObject(CheckContext& check, xmlNode* node) {
    checkAttributes(check, kFile, node, {"id"});
    const int id = intAttribute(node, "id");  // reported as a number when the ids were read
    check.pictures.erase(id);  // a later definition of the id starts afresh
    if (!hasAttribute(node, "id")) {
        check.findings.warning(kFile, elementPlace(kFile, node).line, "<object> without id defines object 0");
    }
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (isElement(child, "image")) {
            checkImage(check, id, child);
        } else if (isElement(child, "use")) {
            checkUse(check, child);
        } else if (isElement(child, "ambient")) {
            checkAmbient(check, child);
        } else if (isElement(child, "name") || isElement(child, "description") || isElement(child, "walkable")) {
            checkAttributes(check, kFile, child, {});
        } else {
            unknownElement(check, kFile, child, "<object>", kObjectChildren);
        }
    }
}

// Tells whether an object element holds a "walkable" child.
bool hasWalkable(xmlNode* node) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (isElement(child, "walkable")) return true;
    }
    return false;
}

}  // namespace

void defineCheckedObjects(CheckContext& check, xmlNode* root) {
    check.objectsRead = true;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "object")) continue;
        const int line = elementPlace(kFile, node).line;
        const int id = checkedIntAttribute(check, kFile, node, "id");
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
