#include "render.h"

#include <algorithm>
#include <climits>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "band_rows.h"
#include "data_message.h"
#include "fast_picture.h"
#include "floor_cell.h"
#include "font_text.h"
#include "label_band.h"
#include "log.h"
#include "object_catalogue.h"
#include "object_frames.h"
#include "sdl_rect.h"
#include "session_state.h"
#include "speech.h"
#include "text.h"
#include "zone_layer.h"

namespace {

// Every cell is 16 x 16 pixels; frames of object and hero strips are 16 pixels wide.
constexpr int kCell = 16;
// Extra rows visited below the area so that tall objects standing there show their tops.
constexpr int kExtraRows = 6;
// Widest label surface drawn: SDL 1.2 creates no surface 16384 pixels wide or
// wider, so a longer text is cut to its longest beginning that fits.
constexpr int kMaxLabelWidth = 16000;

// Narrows a 64-bit value into the int range.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Copies `source` (within `from`) onto gameSurface with its top-left corner at zone
// coordinates (x, y), moved by the area's and the zone's offsets; SDL clips both rectangles.
void blitAt(SDL_Surface* source, SDL_Rect from, long long x, long long y) {
    SDL_Rect to = makeRect(x + session.areaOffsetX + session.zoneOffsetX, y + session.areaOffsetY + session.zoneOffsetY,
                           0, 0);
    SDL_BlitSurface(source, &from, session.gameSurface.get(), &to);
}

// The zone's size in pixels along one axis, without int overflow for any cell count.
long long zonePixels(int cells) {
    return static_cast<long long>(kCell) * cells;
}

// First visible cell along one axis for a scroll offset (0 or negative).
int firstVisibleCell(int scroll) {
    if (scroll >= 0) return 0;
    return clampToInt(-static_cast<long long>(scroll) / kCell);
}

// End (exclusive) of the visible cells along one axis, plus `extra` cells, within 0..cells.
int visibleCellEnd(int areaSize, int scroll, int cells, int extra) {
    long long end = cells;
    if (areaSize <= zonePixels(cells)) end = (static_cast<long long>(areaSize) - scroll - 2) / kCell + 1;
    end += extra;
    return clampToInt(std::clamp<long long>(end, 0, std::max(cells, 0)));
}

// Draws the floor beneath one cell whose top-left corner lies at zone y `y`;
// tells whether the cell has a floor picture (the object then shows it through).
bool drawFloor(int column, int row, int y) {
    const Zone& zone = session.currentZone;
    SDL_Surface* picture = floorPictureAt(zone, column, row);
    if (!picture) return false;
    // A floor covers its own square only, so the rows below the area show none.
    if (y < session.areaHeight) {
        blitAt(fastPicture(objectFor(zone.floorAt(column, row)), session.gameSurface.get()),
               floorSource(picture, session.animationCounter),
               static_cast<long long>(session.scrollX) + zonePixels(column), y);
    }
    return true;
}

// Draws the object of one cell whose top-left corner lies at zone y `y`, over
// its floor when `kFloored` (the zone has a floor; without one the cell costs
// what it always did).
template <bool kFloored>
[[gnu::noinline]] void drawCell(int column, int row, int y) {
    const ObjectDef& object = objectFor(session.currentZone.cellAt(column, row));
    const bool onFloor = kFloored && drawFloor(column, row, y);
    SDL_Surface* image = object.image.get();
    if (!image) return;
    const bool tall = image->h > kCell;
    if (y >= session.areaHeight && !tall) return;
    const SDL_Rect from = makeRect(objectFrameX(image->w, session.animationCounter), 0, kCell, image->h);
    const long long top = tall ? static_cast<long long>(y) - image->h + kCell : y;
    SDL_Surface* target = session.gameSurface.get();
    blitAt(onFloor ? fastOverFloorPicture(object, target) : fastPicture(object, target), from,
           static_cast<long long>(session.scrollX) + zonePixels(column), top);
}

// Places the camera along one axis: scrolls so that the hero's centre lands on the
// middle of the area unless the zone's far edge would come inside the area.
void placeAxis(int areaSize, int cells, int heroCell, int& scroll, int& heroScreen, int& zoneOffset) {
    const long long zoneSize = zonePixels(cells);
    scroll = 0;
    zoneOffset = zoneSize < areaSize ? clampToInt((areaSize - zoneSize) / 2) : 0;
    long long screen = zonePixels(heroCell);
    if (zoneSize > areaSize && screen + 8 > areaSize / 2) {
        long long offset = static_cast<long long>(areaSize / 2) - screen - 8;
        offset = std::max(offset, areaSize - zoneSize);
        scroll = clampToInt(offset);
        screen += offset;
    }
    heroScreen = clampToInt(screen);
}

// Tells whether the hero sprite's centre stands in the middle of the area along one axis.
bool centred(int heroScreen, int areaSize) {
    const long long centre = static_cast<long long>(heroScreen) + 8;
    return centre == areaSize / 2 || centre == (static_cast<long long>(areaSize) + 1) / 2;
}

// Moves one pixel toward the zone's far edge: the zone scrolls while the sprite is
// centred and the far edge is still outside the area, otherwise the sprite walks.
void stepForward(int areaSize, int cells, int& scroll, int& heroScreen) {
    if (centred(heroScreen, areaSize) && areaSize - zonePixels(cells) < scroll) {
        scroll -= 1;
    } else {
        heroScreen += 1;
    }
}

// Moves one pixel toward the zone's origin: the zone scrolls back while the sprite
// is centred and the zone is scrolled, otherwise the sprite walks.
void stepBack(int areaSize, int& scroll, int& heroScreen) {
    if (centred(heroScreen, areaSize) && scroll < 0) {
        scroll += 1;
    } else {
        heroScreen -= 1;
    }
}

// Brings a sprite coordinate that left the area by more than a cell back from the other side.
void wrapAxis(int& heroScreen, int areaSize) {
    if (heroScreen > areaSize + kCell) {
        heroScreen = -kCell;
    } else if (heroScreen < -kCell) {
        heroScreen = areaSize + kCell;
    }
}

// The first object with a description among the cell, its left, right, lower and upper neighbours.
const ObjectDef* findDescribed(int column, int row) {
    const Zone& zone = session.currentZone;
    const struct {
        bool present;
        int column, row;
    } candidates[] = {
        {true, column, row},
        {column >= 1, column - 1, row},
        {column < zone.width - 1, column + 1, row},
        {row < zone.height - 1, column, row + 1},
        {row >= 1, column, row - 1},
    };
    for (const auto& cell : candidates) {
        if (!cell.present) continue;
        const ObjectDef& object = objectFor(zone.cellAt(cell.column, cell.row));
        if (object.description) return &object;
    }
    return nullptr;
}

// Moves a byte length forward to the end of the UTF-8 character it falls into.
size_t characterEnd(const std::string& text, size_t length) {
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return length;
}

// Tells whether the first `length` bytes of `text` render within kMaxLabelWidth.
bool fitsLabel(TTF_Font* font, const std::string& text, size_t length) {
    if (length == 0) return true;
    int width = 0, height = 0;
    return measureFontText(font, text.substr(0, length), width, height) && width <= kMaxLabelWidth;
}

// Length in bytes of the longest prefix of whole characters that renders within kMaxLabelWidth.
size_t fittingPrefix(TTF_Font* font, const std::string& text) {
    size_t low = 0, high = text.size();
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (fitsLabel(font, text, characterEnd(text, middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return characterEnd(text, low);
}

// Renders `text`, the description written at `line` of objects.xml, anti-aliased in fontColor and
// converts it to the display format with alpha; none when there is no font or the text cannot be rendered.
SurfacePtr renderLabel(const std::string& text, int line) {
    TTF_Font* font = session.gameFont.get();
    if (!font) {
        debugLog("no font: description \"%s\" not shown", text.c_str());
        return nullptr;
    }
    std::string shown = fontText(text);
    int width = 0, height = 0;
    if (measureFontText(font, shown, width, height) && width > kMaxLabelWidth) shown.resize(fittingPrefix(font, shown));
    if (shown.size() < text.size()) {
        dataWarning(DataPlace{"objects.xml", line},
                    formatText("description of %zu bytes too wide to draw whole: its first %zu bytes are shown",
                               text.size(), shown.size()));
    }
    SurfacePtr rendered = renderFontText(font, shown, session.fontColor);
    if (!rendered) {
        debugLog("cannot render description \"%s\": %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    SurfacePtr converted(SDL_DisplayFormatAlpha(rendered.get()));
    // Without a video mode there is no display format; the rendered surface
    // already carries its alpha and draws the same, only more slowly.
    return converted ? std::move(converted) : std::move(rendered);
}

}  // namespace

namespace {

// The cells the frame visits for the camera and the zone's size.
CellRange visibleCells() {
    const Zone& zone = session.currentZone;
    CellRange range;
    range.firstColumn = firstVisibleCell(session.scrollX);
    range.columnEnd = visibleCellEnd(session.areaWidth, session.scrollX, zone.width, 0);
    range.firstRow = firstVisibleCell(session.scrollY);
    range.rowEnd = visibleCellEnd(session.areaHeight, session.scrollY, zone.height, kExtraRows);
    // drawCell leaves out a cell of one square whose top lies below the area.
    range.stillRowEnd = range.rowEnd;
    while (range.stillRowEnd > range.firstRow &&
           static_cast<long long>(session.scrollY) + zonePixels(range.stillRowEnd - 1) >= session.areaHeight) {
        --range.stillRowEnd;
    }
    return range;
}

// Draws the hero and the cells of `range` row by row (only the moving ones when
// `movingOnly`), over their floors when `kFloored`: the hero goes after the row
// it stands on (the lower one while moving between two rows), so the objects
// of the rows below cover it.
template <bool kFloored>
void drawRowsOf(const CellRange& range, bool movingOnly) {
    bool heroDrawn = false;
    for (int row = range.firstRow; row < range.rowEnd; ++row) {
        const int y = clampToInt(static_cast<long long>(session.scrollY) + zonePixels(row));
        if (!heroDrawn && static_cast<long long>(y) - 32 < session.heroScreenY &&
            session.heroScreenY <= static_cast<long long>(y) - 16) {
            drawHero();
            heroDrawn = true;
        }
        for (int column = range.firstColumn; column < range.columnEnd; ++column) {
            if (!movingOnly || isMovingCell(session.zoneLayer, column, row)) drawCell<kFloored>(column, row, y);
        }
    }
    if (!heroDrawn) drawHero();
}

// Draws the hero and the cells of `range` as drawRowsOf does, for the zone with or without a floor.
void drawRows(const CellRange& range, bool movingOnly) {
    if (session.currentZone.floor.empty()) {
        drawRowsOf<false>(range, movingOnly);
    } else {
        drawRowsOf<true>(range, movingOnly);
    }
}

}  // namespace

void drawZone() {
    if (!session.gameSurface) return;
    const CellRange range = visibleCells();
    // The still cells come from the layer in one copy; without a layer every cell is drawn.
    if (drawStillCells(range)) {
        drawRows(range, true);
    } else {
        drawZoneDirect();
    }
}

void drawZoneDirect() {
    if (!session.gameSurface) return;
    SDL_FillRect(session.gameSurface.get(), nullptr, 0);
    drawRows(visibleCells(), false);
}

void drawHero() {
    if (!session.gameSurface) return;
    // A hero object without a picture, or a picture too low to hold four rows, draws nothing.
    const ObjectDef& hero = objectFor(session.heroId);
    SDL_Surface* image = hero.image.get();
    if (!image) return;
    const int rowHeight = image->h / 4;
    if (rowHeight <= 0) return;
    const long long rowTop = static_cast<long long>(session.heroDir) * image->h / 4;
    const SDL_Rect from = makeRect(heroFrameX(image->w, session.stepFrame), rowTop, kCell, rowHeight);
    const long long top = rowHeight > kCell ? static_cast<long long>(session.heroScreenY) - rowHeight + kCell
                                            : session.heroScreenY;
    blitAt(fastPicture(hero, session.gameSurface.get()), from, session.heroScreenX, top);
}

void drawBorders() {
    SDL_Surface* surface = session.gameSurface.get();
    if (!surface) return;
    const int offsetX = session.areaOffsetX;
    const int offsetY = session.areaOffsetY;
    if (offsetX != 0) {
        SDL_Rect left = makeRect(0, 0, offsetX, surface->h);
        SDL_Rect right = makeRect(static_cast<long long>(session.screenWidth) - offsetX, 0, offsetX, surface->h);
        SDL_FillRect(surface, &left, 0);
        SDL_FillRect(surface, &right, 0);
    }
    if (offsetY != 0) {
        SDL_Rect top = makeRect(0, 0, surface->w, offsetY);
        SDL_Rect bottom = makeRect(0, static_cast<long long>(session.screenHeight) - offsetY, surface->w, offsetY);
        SDL_FillRect(surface, &top, 0);
        SDL_FillRect(surface, &bottom, 0);
    }
}

void placeCamera() {
    placeAxis(session.areaWidth, session.currentZone.width, session.heroX, session.scrollX, session.heroScreenX,
              session.zoneOffsetX);
    placeAxis(session.areaHeight, session.currentZone.height, session.heroY, session.scrollY, session.heroScreenY,
              session.zoneOffsetY);
    updateLabel(session.heroX, session.heroY);
}

void stepCamera() {
    const Zone& zone = session.currentZone;
    switch (session.heroDir) {
        case 0:
            stepForward(session.areaWidth, zone.width, session.scrollX, session.heroScreenX);
            break;
        case 1:
            stepForward(session.areaHeight, zone.height, session.scrollY, session.heroScreenY);
            break;
        case 2:
            stepBack(session.areaWidth, session.scrollX, session.heroScreenX);
            break;
        case 3:
            stepBack(session.areaHeight, session.scrollY, session.heroScreenY);
            break;
        default:
            break;
    }
}

void wrapHeroSprite() {
    wrapAxis(session.heroScreenY, session.areaHeight);
    wrapAxis(session.heroScreenX, session.areaWidth);
}

void updateLabel(int column, int row) {
    session.labelSurface.reset();
    const ObjectDef* described = findDescribed(column, row);
    if (!described) {
        session.lastLabel.clear();
        return;
    }
    const std::string* description = &*described->description;
    session.labelSurface = renderLabel(*description, described->descriptionLine);
    if (*description != session.lastLabel) {
        session.labelScroll = 50;
        session.labelScrollStep = -1;
        speakText(*description);
    }
    session.lastLabel = *description;
}

void drawLabel() {
    SDL_Surface* surface = session.gameSurface.get();
    SDL_Surface* label = session.labelSurface.get();
    if (!surface || !label) return;
    const int top = surface->h - label->h - 5;
    const RgbaColor& band = session.fontBackground;
    // A text box shown over this frame takes the band off again (band_rows.h).
    keepRowsBeforeBand(surface, top);
    fillBand(surface, top, band);
    int x = surface->w - label->w - 5;
    if (x < 0) {
        // Text wider than the surface glides between its two ends; labelScroll runs
        // past the shown range at both ends, so the text rests there for a while.
        x = session.labelScroll > 5 ? 5 : std::max(session.labelScroll, x);
        session.labelScroll += session.labelScrollStep;
        if (session.labelScroll + label->w <= surface->w - 50) session.labelScrollStep = 1;
        if (session.labelScroll >= 50) session.labelScrollStep = -1;
    }
    SDL_Rect to = makeRect(x, top, 0, 0);
    SDL_BlitSurface(label, nullptr, surface, &to);
    keepRowsWithBand(surface);
}
