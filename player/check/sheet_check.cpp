#include "sheet_check.h"

#include <tuple>
#include <vector>

#include "image_cut.h"
#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kFile = "objects.xml";
// The most animation frames an object plays.
constexpr int kMaxObjectFrames = 30;
// The attributes of "image" read as whole numbers.
const std::vector<const char*> kNumbers = {"x", "y", "h", "frames", "margin", "spacing", "px", "py", "pw", "ph"};

// Tells whether a sheet of `pixels` fits the grid: margins on both sides, or on the first side only.
bool gridFits(const SheetGrid& grid, long long pixels) {
    return gridLeftover(grid, pixels) == 0 || (grid.margin > 0 && gridLeftover(grid, pixels + grid.margin) == 0);
}

// Warns, once per sheet and grid, when the sheet's size leaves pixels over its tiles.
void checkGridFit(CheckContext& check, int line, const std::string& file, const SheetGrid& grid,
                  std::pair<int, int> sheet) {
    const std::string key = formatText("%s|%lld|%lld", file.c_str(), grid.margin, grid.spacing);
    if (!check.sheetGrids.insert(key).second) return;
    const bool across = gridFits(grid, sheet.first), down = gridFits(grid, sheet.second);
    if (across && down) return;
    std::vector<std::string> leftovers;
    for (const auto& [fits, pixels, way] : {std::make_tuple(across, sheet.first, "across"),
                                            std::make_tuple(down, sheet.second, "down")}) {
        const long long over = gridLeftover(grid, pixels);
        if (!fits) leftovers.push_back(formatText("%lld pixel%s %s", over, over == 1 ? "" : "s", way));
    }
    const std::string leftover = nameList(leftovers);
    check.findings.warning(
        kFile, line,
        formatText("the sheet %s is %d x %d pixels: its 16-pixel tiles with margin %lld and spacing %lld do not "
                   "fill it (%s left over): check margin and spacing, or whether this is the sheet meant",
                   quoted(file).c_str(), sheet.first, sheet.second, grid.margin, grid.spacing, leftover.c_str()));
}

// Describes where a cut-out lies, in the words of its element.
std::string cutText(const ImageCut& cut) {
    if (cut.inPixels) {
        return formatText("pixels %lld,%lld, %lld x %lld", cut.left, cut.top, cut.width, cut.height);
    }
    return formatText("tiles %lld,%lld, %lld wide, %lld high", cut.left, cut.top, cut.width, cut.height);
}

// The whole tiles of `grid` within `pixels`.
long long wholeTiles(const SheetGrid& grid, long long pixels) {
    const long long room = pixels - grid.margin + grid.spacing;
    return room > 0 ? room / (kSheetTile + grid.spacing) : 0;
}

// Errors when the cut-out reaches off its sheet.
void checkInside(CheckContext& check, int line, const std::string& file, const ImageCut& cut,
                 std::pair<int, int> sheet) {
    if (cutInsideSheet(cut, sheet.first, sheet.second)) return;
    const std::string size = cut.inPixels ? formatText("%d x %d pixels", sheet.first, sheet.second)
                                          : formatText("%lld x %lld tiles", wholeTiles(cut.grid, sheet.first),
                                                       wholeTiles(cut.grid, sheet.second));
    check.findings.error(kFile, line, formatText("the cut-out (%s) lies outside the sheet %s, which is %s",
                                                 cutText(cut).c_str(), quoted(file).c_str(), size.c_str()));
}

}  // namespace

std::optional<std::pair<int, int>> checkCutOut(CheckContext& check, xmlNode* node, const std::string& file,
                                               const std::optional<std::pair<int, int>>& sheet) {
    const int line = elementPlace(kFile, node).line;
    for (const char* name : kNumbers) checkedIntAttribute(check, kFile, node, name);
    std::vector<CutProblem> problems;
    const ImageCut cut = readImageCut(node, problems);
    for (const CutProblem& problem : problems) check.findings.warning(kFile, line, problem.message);
    const long long frames = cut.inPixels ? cut.width / kSheetTile : cut.width;
    if (frames > kMaxObjectFrames) {
        check.findings.warning(kFile, line, formatText("frames=%lld: at most %d frames are played", frames,
                                                       kMaxObjectFrames));
    }
    if (!sheet) return std::nullopt;
    if (!cut.inPixels) checkGridFit(check, line, file, cut.grid, *sheet);
    checkInside(check, line, file, cut, *sheet);
    // The player cuts no more than the sheet holds; those limits are reported as lying outside it.
    std::vector<CutProblem> limits;
    const ImageCut limited = limitToSheet(cut, sheet->first, sheet->second, limits);
    return std::make_pair(static_cast<int>(cutWidth(limited)), static_cast<int>(cutHeight(limited)));
}
