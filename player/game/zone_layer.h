// The zone's still cells composed once on a layer of their own: a frame copies
// the visible part of it in one rectangle and draws on top only the cells that
// change or reach beyond their square (animated and tall pictures) and the hero.
#pragma once

#include <vector>

#include <SDL.h>

#include "sdl_handles.h"

// The cells a frame visits: columns [firstColumn, columnEnd), rows [firstRow,
// rowEnd) (the visible ones plus those below that may hold tall objects); of
// them, rows before stillRowEnd show their cells of one square.
struct CellRange {
    int firstColumn = 0, columnEnd = 0;
    int firstRow = 0, rowEnd = 0;
    int stillRowEnd = 0;
};

// What the layer holds for one cell: the object id and picture it was built
// from, and whether the frame draws the cell itself.
struct LayerCell {
    int id = -1;
    SDL_Surface* image = nullptr;
    int floor = -1;                    // the floor's object id (a zone with a floor only)
    SDL_Surface* floorImage = nullptr;  // and its picture
    // A tall or animated picture, or an animated floor: the frame draws the
    // cell (floor and object), the layer keeps nothing of it.
    bool moving = false;
};

// The layer of still cells over a window of the zone's cells; rebuilt whenever
// what it was made from differs from what the frame shows.
struct ZoneLayer {
    SurfacePtr surface;  // the still cells on black, in gameSurface's format
    int firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
    std::vector<LayerCell> cells;  // row by row over the window
    SDL_Surface* target = nullptr;   // the gameSurface it was made for
    int zoneWidth = -1, zoneHeight = -1;
    int catalogue = -1;  // objectCatalogueGeneration() it was made with
    bool floored = false;  // made for a zone with a floor
};

// Clears gameSurface and draws the still cells of `range` from the layer,
// rebuilding it first when a cell's object, floor or picture, the catalogue, the
// zone's size or the surface changed or the range left its window. False (nothing
// drawn) when no layer can be made.
bool drawStillCells(const CellRange& range);

// Tells whether the frame itself draws the cell (a tall or animated picture);
// for cells of the range last given to a successful drawStillCells.
inline bool isMovingCell(const ZoneLayer& layer, int column, int row) {
    return layer.cells[static_cast<size_t>(row - layer.firstRow) * layer.columns + (column - layer.firstColumn)].moving;
}

// Tells whether a picture looks the same whatever the animation counter and stays within its cell.
bool isStillPicture(const SDL_Surface* image);
