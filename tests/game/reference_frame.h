// The straightforward composition of a game frame, as the player drew it before
// the zone layer and its shortcuts: the whole surface cleared, every visible cell
// blitted from the object's own picture (over the cell's floor, if any, its
// see-through one), the hero among the rows, the margins,
// the fade overlay, and the band with SDL_gfx's boxRGBA under the description.
// Tests compare the real frame against it pixel for pixel.
#pragma once

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <climits>

#include "frame.h"
#include "object_catalogue.h"
#include "render.h"
#include "sdl_rect.h"
#include "session_state.h"

namespace reference {

constexpr int kCell = 16;
// Rows below the area still count, because a tall picture stands on its cell and reaches up into
// view.
constexpr int kExtraRows = 6;

inline int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Takes long long so that sums of scroll and offsets do not overflow before makeRect.
// SDL_BlitSurface ignores the size in `to` and writes the clipped rectangle back into it, hence
// the local copy.
inline void blitAt(SDL_Surface* source, SDL_Rect from, long long x, long long y) {
    SDL_Rect to = makeRect(x + session.areaOffsetX + session.zoneOffsetX, y + session.areaOffsetY + session.zoneOffsetY,
                           0, 0);
    SDL_BlitSurface(source, &from, session.gameSurface.get(), &to);
}

// A scroll of -40 gives 40 / 16 = 2: cells 0 and 1 end left of the edge, and cell 2 spans -8 to 8.
// Widening before the negation keeps INT_MIN valid.
inline int firstVisibleCell(int scroll) {
    if (scroll >= 0) return 0;
    return clampToInt(-static_cast<long long>(scroll) / kCell);
}

// Returns an exclusive end. With an area of 240, scroll -40 and 20 cells, (240 + 40 - 2) / 16 + 1
// = 18; six extra rows make 24, cut back to 20. A zone smaller than the area keeps all its cells.
inline int visibleCellEnd(int areaSize, int scroll, int cells, int extra) {
    long long end = cells;
    if (areaSize <= static_cast<long long>(kCell) * cells) end = (static_cast<long long>(areaSize) - scroll - 2) / kCell + 1;
    end += extra;
    return clampToInt(std::clamp<long long>(end, 0, std::max(cells, 0)));
}

// Draws the floor beneath a cell, its frame's lowest 16 rows in the cell's square;
// tells whether there is a floor picture (the object is then drawn seen through).
inline bool drawFloor(int column, int row, int y) {
    const Zone& zone = session.currentZone;
    if (zone.floor.empty()) return false;
    SDL_Surface* floor = objectFor(zone.floorAt(column, row)).image.get();
    if (!floor) return false;
    if (y >= session.areaHeight) return true;
    const SDL_Rect from = makeRect(objectFrameX(floor->w, session.animationCounter), std::max(0, floor->h - kCell),
                                   kCell, std::min(kCell, floor->h));
    blitAt(floor, from, static_cast<long long>(session.scrollX) + static_cast<long long>(kCell) * column, y);
    return true;
}

inline void drawCell(int column, int row, int y) {
    const ObjectDef& object = objectFor(session.currentZone.cellAt(column, row));
    const bool onFloor = drawFloor(column, row, y);
    SDL_Surface* image = onFloor && object.overFloor ? object.overFloorPicture() : object.image.get();
    if (!image) return;
    const bool tall = image->h > kCell;
    if (y >= session.areaHeight && !tall) return;
    const SDL_Rect from = makeRect(objectFrameX(image->w, session.animationCounter), 0, kCell, image->h);
    const long long top = tall ? static_cast<long long>(y) - image->h + kCell : y;
    blitAt(image, from, static_cast<long long>(session.scrollX) + static_cast<long long>(kCell) * column, top);
}

inline void drawHero() {
    SDL_Surface* image = objectFor(session.heroId).image.get();
    if (!image) return;
    const int rowHeight = image->h / 4;
    if (rowHeight <= 0) return;
    // Multiplies before dividing, so a height that is no multiple of 4 differs from heroDir *
    // rowHeight: for 130 and direction 3 this is 97, not 96.
    const long long rowTop = static_cast<long long>(session.heroDir) * image->h / 4;
    const SDL_Rect from = makeRect(heroFrameX(image->w, session.stepFrame), rowTop, kCell, rowHeight);
    const long long top = rowHeight > kCell ? static_cast<long long>(session.heroScreenY) - rowHeight + kCell
                                            : session.heroScreenY;
    blitAt(image, from, session.heroScreenX, top);
}

inline void drawZone() {
    const Zone& zone = session.currentZone;
    const int firstColumn = firstVisibleCell(session.scrollX);
    const int columnEnd = visibleCellEnd(session.areaWidth, session.scrollX, zone.width, 0);
    const int firstRow = firstVisibleCell(session.scrollY);
    const int rowEnd = visibleCellEnd(session.areaHeight, session.scrollY, zone.height, kExtraRows);
    bool heroDrawn = false;
    for (int row = firstRow; row < rowEnd; ++row) {
        const int y = clampToInt(static_cast<long long>(session.scrollY) + static_cast<long long>(kCell) * row);
        // True for the first row at least 16 below the hero, so he covers his own row and is
        // covered by the next. With heroScreenY 96 that is the row at y 112.
        if (!heroDrawn && static_cast<long long>(y) - 32 < session.heroScreenY &&
            session.heroScreenY <= static_cast<long long>(y) - 16) {
            drawHero();
            heroDrawn = true;
        }
        for (int column = firstColumn; column < columnEnd; ++column) drawCell(column, row, y);
    }
    // No row below him matched, for example on the zone's last row.
    if (!heroDrawn) drawHero();
}

// Draws the band and the description where drawLabel does, without moving the glide.
inline void drawLabel() {
    SDL_Surface* surface = session.gameSurface.get();
    SDL_Surface* label = session.labelSurface.get();
    if (!surface || !label) return;
    const int top = surface->h - label->h - 5;
    const RgbaColor& band = session.fontBackground;
    // SDL_gfx takes inclusive Sint16 corners, hence the -1; a very tall label would otherwise wrap
    // `top`.
    boxRGBA(surface, 0, static_cast<Sint16>(std::max(top, SHRT_MIN)), static_cast<Sint16>(surface->w - 1),
            static_cast<Sint16>(surface->h - 1), band.r, band.g, band.b, band.a);
    int x = surface->w - label->w - 5;
    // A label too wide to fit follows labelScroll, kept between x and 5: with a surface of 320 and
    // a label of 400, between -85 and 5.
    if (x < 0) x = session.labelScroll > 5 ? 5 : std::max(session.labelScroll, x);
    SDL_Rect to = makeRect(x, top, 0, 0);
    SDL_BlitSurface(label, nullptr, surface, &to);
}

// Composes the whole frame on gameSurface.
inline void composeFrame() {
    SDL_FillRect(session.gameSurface.get(), nullptr, 0);
    drawZone();
    drawBorders();
    const int alpha = teleportOverlayAlpha();
    if (alpha >= 0 && session.fadeSurface) {
        SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, static_cast<Uint8>(alpha));
        SDL_BlitSurface(session.fadeSurface.get(), nullptr, session.gameSurface.get(), nullptr);
    }
    // Comes after the fade, so the overlay does not dim the description.
    if (session.labelSurface) drawLabel();
}

}  // namespace reference
