#include "image_cut.h"

#include <algorithm>

#include "text.h"

namespace {

// Appends a problem of the element's attributes.
void note(std::vector<CutProblem>& problems, bool error, std::string message) {
    problems.push_back(CutProblem{error, std::move(message)});
}

// Reads a count of tiles ("frames" or "h"): absent is 1, and so is zero or less (with a problem).
long long tileCount(xmlNode* image, const char* name, std::vector<CutProblem>& problems) {
    if (!hasAttribute(image, name)) return 1;
    const int value = intAttribute(image, name);
    if (value >= 1) return value;
    note(problems, false, formatText("image %s=%d is taken as 1", name, value));
    return 1;
}

// Reads a margin or spacing in pixels: absent is 0, and so is a negative value (with a problem).
long long gapAttribute(xmlNode* image, const char* name, std::vector<CutProblem>& problems) {
    const int value = intAttribute(image, name);
    if (value >= 0) return value;
    note(problems, false, formatText("image %s=%d is taken as 0", name, value));
    return 0;
}

// Reads a size in pixels ("pw" or "ph"): absent is `fallback` (16 per frame or
// tile), and so is zero or less (with a problem).
long long pixelSize(xmlNode* image, const char* name, long long fallback, std::vector<CutProblem>& problems) {
    if (!hasAttribute(image, name)) return fallback;
    const int value = intAttribute(image, name);
    if (value >= 1) return value;
    note(problems, false, formatText("image %s=%d is taken as %lld", name, value, fallback));
    return fallback;
}

// Notes each of `names` that the element carries although this kind of cut-out does not read it.
void noteUnread(xmlNode* image, const std::vector<const char*>& names, const char* why,
                std::vector<CutProblem>& problems) {
    for (const char* name : names) {
        if (hasAttribute(image, name)) note(problems, false, formatText("image %s is not read %s", name, why));
    }
}

// Reads a cut-out in pixels: corner px, py; size pw x ph, by default 16 pixels per frame and per tile of h.
ImageCut readPixelCut(xmlNode* image, std::vector<CutProblem>& problems) {
    ImageCut cut;
    cut.inPixels = true;
    cut.left = intAttribute(image, "px");
    cut.top = intAttribute(image, "py");
    const long long frames = tileCount(image, "frames", problems);
    const long long tiles = tileCount(image, "h", problems);
    cut.width = pixelSize(image, "pw", frames * kSheetTile, problems);
    cut.height = pixelSize(image, "ph", tiles * kSheetTile, problems);
    if (hasAttribute(image, "frames") && cut.width != frames * kSheetTile) {
        note(problems, false, formatText("image frames=%lld is not read: pw=%lld gives the frames", frames, cut.width));
    }
    if (hasAttribute(image, "h") && cut.height != tiles * kSheetTile) {
        note(problems, false, formatText("image h=%lld is not read: ph=%lld gives the height", tiles, cut.height));
    }
    if (cut.width % kSheetTile != 0) {
        note(problems, false,
             formatText("image pw=%lld is not a whole number of 16-pixel frames: its last frame is %lld pixels wide",
                        cut.width, cut.width % kSheetTile));
    }
    noteUnread(image, {"x", "y", "margin", "spacing"}, "beside px (a cut-out in pixels)", problems);
    return cut;
}

// Reads a cut-out in tiles of the sheet's grid: column x, row y, "frames" across, "h" down.
ImageCut readTileCut(xmlNode* image, std::vector<CutProblem>& problems) {
    ImageCut cut;
    cut.grid.margin = gapAttribute(image, "margin", problems);
    cut.grid.spacing = gapAttribute(image, "spacing", problems);
    cut.left = intAttribute(image, "x");
    cut.top = intAttribute(image, "y");
    cut.width = tileCount(image, "frames", problems);
    cut.height = tileCount(image, "h", problems);
    noteUnread(image, {"py", "pw", "ph"}, "without px", problems);
    return cut;
}

// Limits `count` to `limit`, appending the problem for attribute `name`.
long long limited(long long count, long long limit, const char* name, std::vector<CutProblem>& problems) {
    if (count <= limit) return count;
    note(problems, true, formatText("image %s=%lld larger than the sheet, taken as %lld", name, count, limit));
    return limit;
}

}  // namespace

bool isCutOut(xmlNode* image) {
    return hasAttribute(image, "x") || hasAttribute(image, "px");
}

ImageCut readImageCut(xmlNode* image, std::vector<CutProblem>& problems) {
    return hasAttribute(image, "px") ? readPixelCut(image, problems) : readTileCut(image, problems);
}

ImageCut limitToSheet(const ImageCut& cut, int sheetWidth, int sheetHeight, std::vector<CutProblem>& problems) {
    ImageCut result = cut;
    if (cut.inPixels) {
        result.width = limited(cut.width, std::max(1, sheetWidth), "pw", problems);
        result.height = limited(cut.height, std::max(1, sheetHeight), "ph", problems);
        return result;
    }
    result.width = limited(cut.width, tilesWithin(cut.grid, sheetWidth), "frames", problems);
    result.height = limited(cut.height, tilesWithin(cut.grid, sheetHeight), "h", problems);
    return result;
}

long long cutWidth(const ImageCut& cut) {
    return cut.inPixels ? cut.width : cut.width * kSheetTile;
}

long long cutHeight(const ImageCut& cut) {
    return cut.inPixels ? cut.height : cut.height * kSheetTile;
}

long long tileEdge(const SheetGrid& grid, long long index) {
    // Every index this far out lies off any sheet; the bound keeps the product in 64 bits.
    constexpr long long kFarthest = 1LL << 30;
    return grid.margin + std::clamp(index, -kFarthest, kFarthest) * (kSheetTile + grid.spacing);
}

long long tilesWithin(const SheetGrid& grid, long long pixels) {
    const long long room = pixels - grid.margin;
    const long long step = kSheetTile + grid.spacing;
    return room <= 0 ? 1 : std::max(1LL, (room + step - 1) / step);
}

long long gridLeftover(const SheetGrid& grid, long long pixels) {
    const long long step = kSheetTile + grid.spacing;
    const long long room = pixels - 2 * grid.margin + grid.spacing;
    const long long tiles = room > 0 ? room / step : 0;
    return tiles > 0 ? room - tiles * step : pixels;
}

bool cutInsideSheet(const ImageCut& cut, int sheetWidth, int sheetHeight) {
    if (cut.left < 0 || cut.top < 0) return false;
    if (cut.inPixels) return cut.left + cut.width <= sheetWidth && cut.top + cut.height <= sheetHeight;
    return tileEdge(cut.grid, cut.left + cut.width - 1) + kSheetTile <= sheetWidth &&
           tileEdge(cut.grid, cut.top + cut.height - 1) + kSheetTile <= sheetHeight;
}
