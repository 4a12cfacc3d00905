#include "object_catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>
#include <libxml/xmlerror.h>

#include "data_place.h"
#include "log.h"
#include "picture_file.h"
#include "platform_state.h"
#include "see_through.h"
#include "start_problem.h"
#include "text.h"
#include "xml_text.h"

namespace {

constexpr int kTileSize = 16;

// A picture sheet read during one load of the catalogue.
struct HeldSheet {
    SurfacePtr surface;  // display format with alpha, blending off; none when it could not be read
    bool seeThrough = false;  // some pixel of it is not fully opaque
};

// What one load of the catalogue works with.
struct CatalogueLoad {
    std::string file;  // the catalogue's name in the game's folder, named in every debug line
    // Every sheet read so far, by file name in "images", kept until the load
    // ends: a sheet is decoded once however its objects alternate. One that
    // could not be read is kept as none and not read again in this load.
    std::map<std::string, HeldSheet> sheets;
};

// The cut-out an "image" element with "x" asks for, in tiles.
struct CutOut {
    long long column = 0;
    long long row = 0;
    int frames = 1;
    int tiles = 1;  // height
};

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

// Converts a picture to the display format, with an alpha channel when asked; none on failure.
SurfacePtr toDisplayFormat(SDL_Surface* picture, bool withAlpha) {
    return SurfacePtr(withAlpha ? SDL_DisplayFormatAlpha(picture) : SDL_DisplayFormat(picture));
}

// The place of element `node` of the catalogue.
DataPlace placeOf(const CatalogueLoad& load, const xmlNode* node) {
    return DataPlace{load.file, elementLine(node)};
}

// Loads a whole picture file, keeping its alpha channel when it has one.
SurfacePtr loadWholePicture(const CatalogueLoad& load, int id, const xmlNode* node, const std::string& file) {
    const std::string picturePath = gameFileName("images", file);
    const DecodedPicture loaded = readGamePicture("images", file);
    if (!loaded.surface) {
        dataError(placeOf(load, node),
                  formatText("object %d: cannot load picture %s: %s", id, picturePath.c_str(), loaded.problem.c_str()));
        return nullptr;
    }
    SurfacePtr converted = toDisplayFormat(loaded.surface.get(), loaded.surface->format->Amask != 0);
    if (!converted) {
        dataError(placeOf(load, node),
                  formatText("object %d: cannot convert picture %s: %s", id, picturePath.c_str(), SDL_GetError()));
    }
    return converted;
}

// Reads a sheet into the held slot: display format with alpha, blending off so
// that cut-outs copy colour and alpha values as they are.
// `node` is the first "image" element that asks for it.
void readSheet(const CatalogueLoad& load, const xmlNode* node, const std::string& name, HeldSheet& sheet) {
    ++objectState().sheetLoads;
    const std::string sheetPath = gameFileName("images", name);
    const DecodedPicture loaded = readGamePicture("images", name);
    if (!loaded.surface) {
        dataError(placeOf(load, node),
                  formatText("cannot load picture sheet %s: %s", sheetPath.c_str(), loaded.problem.c_str()));
        return;
    }
    sheet.surface = toDisplayFormat(loaded.surface.get(), true);
    if (!sheet.surface) {
        dataError(placeOf(load, node), formatText("cannot convert picture sheet %s: %s", sheetPath.c_str(), SDL_GetError()));
        return;
    }
    SDL_SetAlpha(sheet.surface.get(), 0, SDL_ALPHA_OPAQUE);
    sheet.seeThrough = hasSeeThroughPixels(sheet.surface.get(), 0, 0, sheet.surface->w, sheet.surface->h);
}

// Returns the sheet named `file`, reading it the first time this load asks for it; none when it can't be read.
SDL_Surface* sheetNamed(CatalogueLoad& load, const xmlNode* node, const std::string& file) {
    const auto [entry, added] = load.sheets.try_emplace(file);
    if (added) readSheet(load, node, file, entry->second);
    return entry->second.surface.get();
}

// Reads a count of tiles ("frames" or "h"): absent is 1, and so is zero or less (with a debug line).
int tileCountAttribute(const CatalogueLoad& load, int id, xmlNode* node, const char* name) {
    if (!hasAttribute(node, name)) return 1;
    const int value = intAttribute(node, name);
    if (value >= 1) return value;
    dataWarning(placeOf(load, node), formatText("object %d: image %s=%d is taken as 1", id, name, value));
    return 1;
}

// Reads the cut-out of an "image" element that has "x".
CutOut readCutOut(const CatalogueLoad& load, int id, xmlNode* node) {
    CutOut cut;
    cut.column = intAttribute(node, "x");
    cut.row = intAttribute(node, "y");
    cut.frames = tileCountAttribute(load, id, node, "frames");
    cut.tiles = tileCountAttribute(load, id, node, "h");
    return cut;
}

// Limits a tile count to the tiles that span `pixels`; past that a cut-out could
// only hold empty space, and the limit bounds the picture's size by the sheet's.
int limitTiles(const CatalogueLoad& load, const xmlNode* node, int id, const char* name, int count, int pixels) {
    const int limit = std::max(1, (pixels + kTileSize - 1) / kTileSize);
    if (count <= limit) return count;
    dataError(placeOf(load, node),
              formatText("object %d: image %s=%d larger than the sheet, taken as %d", id, name, count, limit));
    return limit;
}

// Copies the part of the cut-out that lies on the sheet into `picture`; the rest stays empty.
void copyCutOut(SDL_Surface* sheet, const CutOut& cut, SDL_Surface* picture) {
    const long long left = cut.column * kTileSize;
    const long long top = cut.row * kTileSize;
    const long long fromX = std::max(left, 0LL);
    const long long fromY = std::max(top, 0LL);
    const long long toX = std::min(left + picture->w, static_cast<long long>(sheet->w));
    const long long toY = std::min(top + picture->h, static_cast<long long>(sheet->h));
    if (fromX >= toX || fromY >= toY) return;
    // SDL 1.2 rectangles place with 16-bit coordinates; parts beyond them stay empty.
    const long long largest = std::max({fromX, fromY, fromX - left, fromY - top});
    if (largest > SHRT_MAX) return;
    SDL_Rect source{static_cast<Sint16>(fromX), static_cast<Sint16>(fromY), static_cast<Uint16>(toX - fromX),
                    static_cast<Uint16>(toY - fromY)};
    SDL_Rect target{static_cast<Sint16>(fromX - left), static_cast<Sint16>(fromY - top), 0, 0};
    SDL_BlitSurface(sheet, &source, picture, &target);
}

// Makes an empty picture of the cut-out's size in the sheet's colour layout with `alphaMask`.
SurfacePtr blankCutOut(const SDL_Surface* sheet, const CutOut& cut, Uint32 alphaMask) {
    const SDL_PixelFormat* format = sheet->format;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, cut.frames * kTileSize, cut.tiles * kTileSize,
                                           format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask,
                                           alphaMask));
}

// The cut-out with the sheet's transparency, drawn in place of the opaque one
// over a floor; none when every pixel of it is opaque (all of an opaque
// sheet's that lie on it: a cut-out reaching past the sheet is clear there).
SurfacePtr overFloorPicture(SDL_Surface* sheet, bool sheetSeeThrough, const CutOut& cut) {
    const long long left = cut.column * kTileSize, top = cut.row * kTileSize;
    const int w = cut.frames * kTileSize, h = cut.tiles * kTileSize;
    const bool onSheet = left >= 0 && top >= 0 && left + w <= sheet->w && top + h <= sheet->h;
    if (onSheet && (!sheetSeeThrough || !hasSeeThroughPixels(sheet, left, top, w, h))) return nullptr;
    SurfacePtr picture = blankCutOut(sheet, cut, sheet->format->Amask);
    if (!picture) return nullptr;
    copyCutOut(sheet, cut, picture.get());
    return toDisplayFormat(picture.get(), true);
}

// Cuts an object's picture out of a sheet. A cut-out one tile high is opaque (the
// alpha mask of gameSurface, which has none); a taller one keeps the sheet's alpha.
// `overFloor` receives the see-through copy of an opaque cut-out (overFloorPicture).
SurfacePtr cutPicture(CatalogueLoad& load, int id, xmlNode* node, const std::string& file, SurfacePtr& overFloor) {
    CutOut cut = readCutOut(load, id, node);
    SDL_Surface* sheet = sheetNamed(load, node, file);
    if (!sheet) {
        dataError(placeOf(load, node), formatText("object %d: no picture, sheet %s not loaded", id,
                                                  gameFileName("images", file).c_str()));
        return nullptr;
    }
    const SDL_Surface* frame = platformState().gameSurface.get();
    const Uint32 alphaMask = cut.tiles > 1 ? sheet->format->Amask : (frame ? frame->format->Amask : 0);
    cut.frames = limitTiles(load, node, id, "frames", cut.frames, sheet->w);
    cut.tiles = limitTiles(load, node, id, "h", cut.tiles, sheet->h);
    SurfacePtr picture = blankCutOut(sheet, cut, alphaMask);
    if (!picture) {
        dataError(placeOf(load, node), formatText("object %d: cannot make picture: %s", id, SDL_GetError()));
        return nullptr;
    }
    copyCutOut(sheet, cut, picture.get());
    SurfacePtr converted = toDisplayFormat(picture.get(), alphaMask != 0);
    if (!converted) dataError(placeOf(load, node), formatText("object %d: cannot convert picture: %s", id, SDL_GetError()));
    if (converted && alphaMask == 0) overFloor = overFloorPicture(sheet, load.sheets[file].seeThrough, cut);
    return converted;
}

// Makes an object's picture from its "image" element: the whole file, or a cut-out
// with "x" (with its see-through copy for floors in `overFloor`).
SurfacePtr objectPicture(CatalogueLoad& load, int id, xmlNode* node, SurfacePtr& overFloor) {
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        dataError(placeOf(load, node), formatText("object %d: <image> names no file: the object has no picture", id));
        return nullptr;
    }
    if (!hasAttribute(node, "x")) return loadWholePicture(load, id, node, *file);
    return cutPicture(load, id, node, *file, overFloor);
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
        object.image = objectPicture(load, id, node, overFloor);
        setOverFloorPicture(object, std::move(overFloor));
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
