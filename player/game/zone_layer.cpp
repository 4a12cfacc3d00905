#include "zone_layer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "floor_cell.h"
#include "object_catalogue.h"
#include "sdl_rect.h"
#include "session_state.h"

namespace {

constexpr int kCell = 16;
// Cells kept on the layer beyond the visible ones on each side, so that a walk
// rebuilds it only every few cells.
constexpr int kMargin = 4;

// Tells whether two pixel formats store pixels alike.
bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Tells whether the layer was made for this surface, zone and catalogue and its window holds `range`.
bool layerFits(const ZoneLayer& layer, SDL_Surface* target, const CellRange& range) {
    const Zone& zone = session.currentZone;
    return layer.surface && layer.target == target && sameFormat(layer.surface->format, target->format) &&
           layer.zoneWidth == zone.width && layer.zoneHeight == zone.height && layer.floored == !zone.floor.empty() &&
           layer.catalogue == objectCatalogueGeneration() && range.firstColumn >= layer.firstColumn &&
           range.firstRow >= layer.firstRow && range.columnEnd <= layer.firstColumn + layer.columns &&
           range.rowEnd <= layer.firstRow + layer.rows;
}

// Tells whether `same` holds for every cell of `range`, given what the layer
// keeps of the cell, its column and its row.
template <typename Same>
bool everyCellOfRange(const ZoneLayer& layer, const CellRange& range, Same same) {
    for (int row = range.firstRow; row < range.rowEnd; ++row) {
        const LayerCell* kept =
            &layer.cells[static_cast<size_t>(row - layer.firstRow) * layer.columns + (range.firstColumn - layer.firstColumn)];
        for (int column = range.firstColumn; column < range.columnEnd; ++column, ++kept) {
            if (!same(*kept, column, row)) return false;
        }
    }
    return true;
}

// Tells whether every cell of `range` still has the object, floor and picture the layer was made from.
bool cellsUnchanged(const ZoneLayer& layer, const CellRange& range) {
    const bool cells = everyCellOfRange(layer, range, [](const LayerCell& kept, int column, int row) {
        const int id = session.currentZone.cellAt(column, row);
        return kept.id == id && kept.image == objectFor(id).image.get();
    });
    if (!cells || !layer.floored) return cells;
    return everyCellOfRange(layer, range, [](const LayerCell& kept, int column, int row) {
        const int id = session.currentZone.floorAt(column, row);
        return kept.floor == id && kept.floorImage == objectFor(id).image.get();
    });
}

// Creates a black layer surface of `columns` x `rows` cells in the target's format; none when it can't.
SurfacePtr blankLayer(SDL_Surface* target, int columns, int rows) {
    const SDL_PixelFormat* f = target->format;
    if (static_cast<long long>(columns) * kCell > SHRT_MAX || static_cast<long long>(rows) * kCell > SHRT_MAX) {
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, columns * kCell, rows * kCell, f->BitsPerPixel, f->Rmask,
                                            f->Gmask, f->Bmask, f->Amask));
    if (!surface) return nullptr;
    if (f->palette && surface->format->palette) {
        SDL_SetColors(surface.get(), f->palette->colors, 0, f->palette->ncolors);
    }
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

// Tells whether SDL would copy `source`'s pixels onto `target` as they are: the
// same pixel layout, no palette, no blending and no colour key.
bool copiesAsIs(const SDL_Surface* source, const SDL_Surface* target) {
    return sameFormat(source->format, target->format) && !source->format->palette &&
           !(source->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) && !SDL_MUSTLOCK(source);
}

// Copies `from` of `layer` to `to` on the target as SDL_BlitSurface would
// (clipped, `to` set to what was drawn), row by row with memcpy: both surfaces
// store pixels alike (copiesAsIs). False when SDL can't blit.
bool copyRows(SDL_Surface* layer, SDL_Rect from, SDL_Surface* target, SDL_Rect& to) {
    if (SDL_MUSTLOCK(target)) return SDL_BlitSurface(layer, &from, target, &to) == 0;
    // Clip like SDL: first the source to the layer, then the target rectangle to the target's clip rectangle.
    long long x = from.x, y = from.y, w = from.w, h = from.h, dx = to.x, dy = to.y;
    if (x < 0) { w += x; dx -= x; x = 0; }
    if (y < 0) { h += y; dy -= y; y = 0; }
    w = std::min(w, layer->w - x);
    h = std::min(h, layer->h - y);
    const SDL_Rect& clip = target->clip_rect;
    if (dx < clip.x) { w -= clip.x - dx; x += clip.x - dx; dx = clip.x; }
    if (dy < clip.y) { h -= clip.y - dy; y += clip.y - dy; dy = clip.y; }
    w = std::min(w, clip.x + clip.w - dx);
    h = std::min(h, clip.y + clip.h - dy);
    to = makeRect(dx, dy, std::max(0LL, w), std::max(0LL, h));
    if (w <= 0 || h <= 0) return true;
    const int bytes = target->format->BytesPerPixel;
    for (long long row = 0; row < h; ++row) {
        std::memcpy(static_cast<Uint8*>(target->pixels) + (dy + row) * target->pitch + dx * bytes,
                    static_cast<const Uint8*>(layer->pixels) + (y + row) * layer->pitch + x * bytes,
                    static_cast<size_t>(w) * bytes);
    }
    return true;
}

// Copies `from` of `picture` onto the layer with its top-left corner at the layer's cell (column, row).
[[gnu::always_inline]] inline void putPicture(ZoneLayer& layer, SDL_Surface* picture, SDL_Rect from, int column, int row) {
    SDL_Rect to = makeRect(static_cast<long long>(column) * kCell, static_cast<long long>(row) * kCell, 0, 0);
    if (!copiesAsIs(picture, layer.surface.get()) || !copyRows(picture, from, layer.surface.get(), to)) {
        SDL_BlitSurface(picture, &from, layer.surface.get(), &to);
    }
}

// Draws a still cell at the layer's cell (column, row): its floor, then its
// object, seen through where it is clear when a floor lies beneath.
void putCell(ZoneLayer& layer, const LayerCell& cell, int column, int row) {
    if (cell.floorImage) putPicture(layer, cell.floorImage, floorSource(cell.floorImage, 0), column, row);
    SDL_Surface* picture = cell.floorImage ? pictureOverFloor(objectFor(cell.id)) : cell.image;
    if (picture) putPicture(layer, picture, makeRect(0, 0, kCell, picture->h), column, row);
}

// Makes the layer anew over `range` widened by the margin: every still cell drawn, every cell noted.
bool buildLayer(ZoneLayer& layer, SDL_Surface* target, const CellRange& range) {
    const Zone& zone = session.currentZone;
    const int firstColumn = std::max(0, range.firstColumn - kMargin);
    const int firstRow = std::max(0, range.firstRow - kMargin);
    const int columnEnd = static_cast<int>(std::min<long long>(zone.width, static_cast<long long>(range.columnEnd) + kMargin));
    const int rowEnd = static_cast<int>(std::min<long long>(zone.height, static_cast<long long>(range.rowEnd) + kMargin));
    layer = ZoneLayer{};
    layer.surface = blankLayer(target, columnEnd - firstColumn, rowEnd - firstRow);
    if (!layer.surface) return false;
    layer.firstColumn = firstColumn;
    layer.firstRow = firstRow;
    layer.columns = columnEnd - firstColumn;
    layer.rows = rowEnd - firstRow;
    layer.target = target;
    layer.zoneWidth = zone.width;
    layer.zoneHeight = zone.height;
    layer.catalogue = objectCatalogueGeneration();
    layer.floored = !zone.floor.empty();
    layer.cells.resize(static_cast<size_t>(layer.columns) * layer.rows);
    for (int row = firstRow; row < rowEnd; ++row) {
        for (int column = firstColumn; column < columnEnd; ++column) {
            LayerCell& cell = layer.cells[static_cast<size_t>(row - firstRow) * layer.columns + (column - firstColumn)];
            cell.id = zone.cellAt(column, row);
            cell.image = objectFor(cell.id).image.get();
            if (layer.floored) {
                cell.floor = zone.floorAt(column, row);
                cell.floorImage = objectFor(cell.floor).image.get();
            }
            cell.moving = (cell.image && !isStillPicture(cell.image)) ||
                          (cell.floorImage && !isStillFloor(cell.floorImage));
            if (!cell.moving) putCell(layer, cell, column - firstColumn, row - firstRow);
        }
    }
    return true;
}

// Blackens what lies outside `drawn` on the surface (all of it when `drawn` is empty).
void clearAround(SDL_Surface* surface, const SDL_Rect& drawn) {
    if (drawn.w == 0 || drawn.h == 0) {
        SDL_FillRect(surface, nullptr, 0);
        return;
    }
    const int right = drawn.x + drawn.w, bottom = drawn.y + drawn.h;
    SDL_Rect parts[] = {makeRect(0, 0, surface->w, drawn.y), makeRect(0, bottom, surface->w, surface->h - bottom),
                        makeRect(0, drawn.y, drawn.x, drawn.h), makeRect(right, drawn.y, surface->w - right, drawn.h)};
    for (SDL_Rect& part : parts) {
        if (part.w > 0 && part.h > 0) SDL_FillRect(surface, &part, 0);
    }
}

}  // namespace

bool isStillPicture(const SDL_Surface* image) {
    // Narrower than two frames: objectFrameX gives 0 for every counter.
    return image->h <= kCell && image->w < 2 * kCell;
}

bool drawStillCells(const CellRange& range) {
    SDL_Surface* target = session.gameSurface.get();
    if (!target) return false;
    if (range.firstColumn >= range.columnEnd || range.firstRow >= range.rowEnd) {
        SDL_FillRect(target, nullptr, 0);
        return true;
    }
    ZoneLayer& layer = session.zoneLayer;
    if (!layerFits(layer, target, range) || !cellsUnchanged(layer, range)) {
        if (!buildLayer(layer, target, range)) {
            layer = ZoneLayer{};
            return false;
        }
    }
    SDL_Rect from = makeRect(static_cast<long long>(range.firstColumn - layer.firstColumn) * kCell,
                             static_cast<long long>(range.firstRow - layer.firstRow) * kCell,
                             static_cast<long long>(range.columnEnd - range.firstColumn) * kCell,
                             static_cast<long long>(std::max(0, range.stillRowEnd - range.firstRow)) * kCell);
    SDL_Rect to = makeRect(static_cast<long long>(session.areaOffsetX) + session.zoneOffsetX + session.scrollX +
                               static_cast<long long>(range.firstColumn) * kCell,
                           static_cast<long long>(session.areaOffsetY) + session.zoneOffsetY + session.scrollY +
                               static_cast<long long>(range.firstRow) * kCell,
                           0, 0);
    if (from.w == 0 || from.h == 0 || !copyRows(layer.surface.get(), from, target, to)) {
        to.w = 0;
        to.h = 0;
    }
    clearAround(target, to);
    return true;
}
