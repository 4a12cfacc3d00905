/*
 * Turns the trigger objects of a Tiled object layer into single-cell triggers of a zone. Each
 * object passes a chain of checks: its shape, tile image and rotation, then its pixel box turned
 * into a span of cells, then its action list, then its place on the map. The first check that
 * fails reports a problem and drops that object alone. What passes is clipped to the map and added
 * cell by cell to zone.triggers, whose limit and triggersCut flag are shared by every object read
 * into the zone.
 */
#include "tiled_triggers.h"

#include <algorithm>
#include <cmath>

#include "data_place.h"
#include "text.h"
#include "tiled_xml.h"
#include "xml_text.h"

namespace {

// The cells an object covers, first and last column and row (inclusive).
struct CellSpan {
    long long column0 = 0, row0 = 0, column1 = 0, row1 = 0;
};

// Tells whether the object is of type (Tiled 1.8) or class (later) "trigger".
bool isTriggerObject(xmlNode* object) {
    return textAttribute(object, "type").value_or("") == "trigger" ||
           textAttribute(object, "class").value_or("") == "trigger";
}

// The shape element of an object that is not a rectangle or a point, if any.
const char* otherShape(xmlNode* object) {
    for (const char* shape : {"ellipse", "polygon", "polyline", "text"}) {
        if (!childElements(object, shape).empty()) return shape;
    }
    return nullptr;
}

// Reads a pixel attribute (0 when absent); false when it is not a number.
bool pixelAttribute(xmlNode* object, const char* name, double& value) {
    value = 0;
    const std::optional<std::string> text = textAttribute(object, name);
    // An absent attribute succeeds with 0, so an object without width and height is still a valid
    // one-cell trigger; malformed text fails.
    return !text || parseDecimal(*text, value);
}

// The cells a rectangle or point covers: a point, or a rectangle of no size, its own cell.
std::optional<CellSpan> coveredCells(xmlNode* object) {
    double x = 0, y = 0, width = 0, height = 0;
    // The 1e12 limits keep the casts to long long below in range, as casting a double that does
    // not fit is undefined.
    if (!pixelAttribute(object, "x", x) || !pixelAttribute(object, "y", y) ||
        !pixelAttribute(object, "width", width) || !pixelAttribute(object, "height", height) || width < 0 ||
        height < 0 || std::fabs(x) > 1e12 || std::fabs(y) > 1e12 || width > 1e12 || height > 1e12) {
        return std::nullopt;
    }
    const bool point = !childElements(object, "point").empty() || (width == 0 && height == 0);
    CellSpan span;
    // Rounds down rather than towards zero: half a tile left of the map is column -1, not 0.
    span.column0 = static_cast<long long>(std::floor(x / kTiledTileSide));
    span.row0 = static_cast<long long>(std::floor(y / kTiledTileSide));
    // The right edge itself is not covered: a box from 1 to 3 tile sides ends at ceil(3) - 1 = 2,
    // so it takes columns 1 and 2. The max keeps a box of no width on a cell border at one column,
    // where ceil - 1 would fall below column0.
    span.column1 = point ? span.column0
                         : std::max(span.column0, static_cast<long long>(std::ceil((x + width) / kTiledTileSide)) - 1);
    span.row1 = point ? span.row0
                      : std::max(span.row0, static_cast<long long>(std::ceil((y + height) / kTiledTileSide)) - 1);
    return span;
}

// The action list of a trigger object; none (with a problem) when it has no usable one.
std::optional<std::string> triggerActions(const std::string& file, xmlNode* object, TiledProblems& problems) {
    const int line = elementLine(object);
    const std::optional<TiledProperty> actions = tiledProperty(object, "actions");
    std::string list = actions ? actions->value : std::string();
    trimSpaces(list);
    if (list.empty()) {
        problems.error(file, line, "a trigger without an actions property: it is ignored");
        return std::nullopt;
    }
    // Map text holds a trigger as one word, x,y,list, so a blank inside the list would cut it
    // short when a saved map is read back.
    if (list.find_first_of(" \t\r\n\v\f") != std::string::npos) {
        problems.error(file, actions->line, "trigger actions " + list + " hold a blank: write the ids as 5;6, "
                                                                         "without blanks (the trigger is ignored)");
        return std::nullopt;
    }
    return list;
}

// Adds the cells of `span` inside the zone as triggers of `list`; false once the slots are full.
bool addTriggerCells(const CellSpan& span, const std::string& list, int line, TiledZone& zone) {
    // Columns -2 to 1 become 0 to 1; a span wholly outside leaves an empty range, and the loops
    // add nothing.
    const long long column0 = std::max(span.column0, 0LL), row0 = std::max(span.row0, 0LL);
    const long long column1 = std::min(span.column1, static_cast<long long>(zone.width) - 1);
    const long long row1 = std::min(span.row1, static_cast<long long>(zone.height) - 1);
    for (long long row = row0; row <= row1; ++row) {
        for (long long column = column0; column <= column1; ++column) {
            // Checked before each cell, so filling the last slot exactly still returns true. With
            // 48 slots used, an object of 3 cells adds 2, which stay, and returns false.
            if (zone.triggers.size() == static_cast<std::size_t>(kTriggerSlots)) return false;
            zone.triggers.push_back(TiledTrigger{Trigger{static_cast<int>(column), static_cast<int>(row), list}, line});
        }
    }
    return true;
}

// Reads one trigger object into the zone's triggers.
void readTriggerObject(const std::string& file, xmlNode* object, TiledZone& zone, TiledProblems& problems) {
    const int line = elementLine(object);
    if (const char* shape = otherShape(object)) {
        problems.warning(file, line, formatText("a trigger drawn as %s: only rectangles and points become triggers "
                                                "(it is ignored)", shape));
        return;
    }
    if (hasAttribute(object, "gid")) {
        problems.warning(file, line, "a trigger drawn as a tile: only rectangles and points become triggers "
                                     "(it is ignored)");
        return;
    }
    double rotation = 0;
    if (!pixelAttribute(object, "rotation", rotation) || rotation != 0) {
        problems.warning(file, line, "a rotated trigger: only upright rectangles become triggers (it is ignored)");
        return;
    }
    const std::optional<CellSpan> span = coveredCells(object);
    if (!span) {
        problems.error(file, line, "a trigger whose place or size is not a number: it is ignored");
        return;
    }
    const std::optional<std::string> list = triggerActions(file, object, problems);
    if (!list) return;
    const bool outside = span->column1 < 0 || span->row1 < 0 || span->column0 >= zone.width || span->row0 >= zone.height;
    if (outside) {
        problems.error(file, line, formatText("a trigger outside the map (%d x %d cells): it is ignored", zone.width,
                                              zone.height));
        return;
    }
    if (span->column0 < 0 || span->row0 < 0 || span->column1 >= zone.width || span->row1 >= zone.height) {
        problems.warning(file, line, "a trigger partly outside the map: only its cells inside are triggers");
    }
    // Once the slots have overflowed, later triggers are skipped without another warning; their
    // own faults found above are still reported.
    if (zone.triggersCut || !addTriggerCells(*span, *list, line, zone)) {
        if (!zone.triggersCut) {
            problems.warning(file, line, formatText("more than %d trigger cells: the cells of this trigger past "
                                                    "them and every later trigger are ignored",
                                                    kTriggerSlots));
        }
        zone.triggersCut = true;
    }
}

}  // namespace

// The zone's triggers are added to, not cleared: objects take slots in document order, and
// overlapping ones each add a trigger for the shared cell.
void readTriggerLayer(const std::string& file, xmlNode* group, TiledZone& zone, TiledProblems& problems) {
    for (xmlNode* object : childElements(group, "object")) {
        if (isTriggerObject(object)) readTriggerObject(file, object, zone, problems);
    }
}
