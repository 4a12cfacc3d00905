// The part of a picture sheet an "image" element asks for: tiles of a grid
// (with the sheet's margin and spacing) or a rectangle given in pixels, read
// from the element's attributes, limited to what the sheet can hold, and the
// pieces of the sheet it is copied from. The player and the checker share it,
// so both read a cut-out in the same way.
#pragma once

#include <string>
#include <vector>

#include "xml_text.h"

// Width and height of one tile and of one animation frame.
inline constexpr int kSheetTile = 16;

// How a sheet's tiles lie: `margin` pixels before the first tile (left and top),
// `spacing` pixels between two tiles. Both 0: tiles side by side from the corner.
struct SheetGrid {
    long long margin = 0;
    long long spacing = 0;
};

// A cut-out as the element asks for it. In tiles (`x`): left/top are a tile
// column and row, width/height the frames and the tiles of height. In pixels
// (`px`): left/top/width/height are pixels of the sheet.
struct ImageCut {
    bool inPixels = false;
    SheetGrid grid;
    long long left = 0, top = 0;
    long long width = 1, height = 1;
    // Tells whether the picture keeps the sheet's alpha: cut-outs more than one
    // tile (16 pixels) high do; lower ones are opaque.
    bool keepsAlpha() const { return inPixels ? height > kSheetTile : height > 1; }
};

// One problem of an "image" element's attributes, with what is done instead.
struct CutProblem {
    bool error = false;  // the element asks for what cannot be (else: a warning)
    std::string message;
};

// Tells whether an "image" element asks for a cut-out ("x" or "px") rather than the whole file.
bool isCutOut(xmlNode* image);

// Reads the cut-out of an "image" element that has "x" or "px"; problems (a
// count of zero or less, a negative margin, a width that is not whole frames)
// are appended to `problems` with the value taken instead.
ImageCut readImageCut(xmlNode* image, std::vector<CutProblem>& problems);

// Limits a cut-out to a sheet of sheetWidth x sheetHeight pixels: no more tiles
// than the grid has across and down, no more pixels than the sheet has; each
// limit is appended to `problems`. Past the limits a cut-out could only hold
// empty space, and they bound the picture's size by the sheet's.
ImageCut limitToSheet(const ImageCut& cut, int sheetWidth, int sheetHeight, std::vector<CutProblem>& problems);

// The size in pixels of the picture a cut-out makes (frames side by side, 16 pixels each).
long long cutWidth(const ImageCut& cut);
long long cutHeight(const ImageCut& cut);

// A rectangle copied from the sheet into the picture: from (fromX, fromY) of the
// sheet, w x h pixels, to (toX, toY) of the picture. It may lie partly or wholly
// off the sheet; only what lies on it is copied.
struct CutPiece {
    long long fromX = 0, fromY = 0, toX = 0, toY = 0, w = 0, h = 0;
};

// The pieces a cut-out is copied from: one rectangle in pixels or of tiles
// without spacing, else one 16 x 16 piece per tile of the grid, so that the
// spacing between tiles is skipped. Calls `copy` with each piece in turn.
template <typename Copy>
void forEachPiece(const ImageCut& cut, Copy&& copy);

// The left (or top) edge in the sheet of tile column (or row) `index` of `grid`.
long long tileEdge(const SheetGrid& grid, long long index);

// How many tiles of `grid` start within `pixels`, at least one.
long long tilesWithin(const SheetGrid& grid, long long pixels);

// The pixels a sheet of `pixels` leaves over after its margins and its whole
// tiles with their spacing; 0 when its tiles fill it exactly.
long long gridLeftover(const SheetGrid& grid, long long pixels);

// Tells whether the rectangle of the cut-out lies wholly on a sheet of sheetWidth x sheetHeight.
bool cutInsideSheet(const ImageCut& cut, int sheetWidth, int sheetHeight);

template <typename Copy>
void forEachPiece(const ImageCut& cut, Copy&& copy) {
    if (cut.inPixels) {
        copy(CutPiece{cut.left, cut.top, 0, 0, cut.width, cut.height});
        return;
    }
    if (cut.grid.spacing == 0) {
        copy(CutPiece{tileEdge(cut.grid, cut.left), tileEdge(cut.grid, cut.top), 0, 0, cutWidth(cut), cutHeight(cut)});
        return;
    }
    for (long long row = 0; row < cut.height; ++row) {
        for (long long column = 0; column < cut.width; ++column) {
            copy(CutPiece{tileEdge(cut.grid, cut.left + column), tileEdge(cut.grid, cut.top + row),
                          column * kSheetTile, row * kSheetTile, kSheetTile, kSheetTile});
        }
    }
}
