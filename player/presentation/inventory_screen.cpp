// The inventory screen: lists the carried objects over the last composed frame,
// with the selected one's picture and description beside the list and the keys
// at the bottom; the chosen one is used on the cell in front of the hero.
#include <algorithm>
#include <cctype>

#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>

#include "build_config.h"
#include "config_state.h"
#include "dialog_frame.h"
#include "error_screen.h"
#include "font_text.h"
#include "input.h"
#include "input_state.h"
#include "key_names.h"
#include "log.h"
#include "object_catalogue.h"
#include "platform_state.h"
#include "present.h"
#include "screen_hooks.h"
#include "screens.h"
#include "view_state.h"
#include "world_state.h"

namespace {

// Returns the id in inventory slot `slot`, or 0 (empty) outside the table.
int slotAt(const std::array<int, kInventorySlots>& inventory, int slot) {
    if (slot < 0 || slot >= kInventorySlots) return 0;
    return inventory[static_cast<size_t>(slot)];
}

// The navigation needs at least one listed line to stay on valid slots; with no
// room for a list (no font, or a font too tall) it moves as a one-line list.
int navigationLines(int shown) { return std::max(shown, 1); }

// Renders `text` in gameFont and fontColor, converted to the display format with alpha.
SurfacePtr renderName(const std::string& text) {
    SurfacePtr rendered = renderFontText(configState().gameFont.get(), text, configState().fontColor);
    if (!rendered) return nullptr;  // an empty name renders to no surface
    return SurfacePtr(SDL_DisplayFormatAlpha(rendered.get()));
}

// Copies `picture` onto gameSurface with its top-left corner at (x, y).
void blitAt(SDL_Surface* picture, int x, int y) {
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture, nullptr, platformState().gameSurface.get(), &where);
}

// Draws the listed names below the separator, the selected one bold and gliding
// when too wide. `h` is the title's height.
void drawItems(const InventoryCursor& cursor, int shown, int h) {
    int y = 15;
    for (int i = 0; i < shown; ++i) {
        const int id = slotAt(worldState().inventory, cursor.top + i);
        if (id == 0) break;
        const std::string name = inventoryItemName(id);
        SurfacePtr picture = renderName(name);
        y += h;
        if (i == cursor.line) {
            const int x = glideSelectedName(picture ? picture->w : 0);
            if (picture) {
                blitAt(picture.get(), x, y);
                blitAt(picture.get(), x + 1, y);
            }
        } else if (picture) {
            blitAt(picture.get(), 20, y);
        }
        h = textHeight(name);
    }
}

// Pictures at most this tall are shown doubled beside the list; taller ones at their own size.
inline constexpr int kDoubledPictureMost = 48;

// The width of one frame of an object's picture.
inline constexpr int kFrameWidth = 16;

// The gap between the picture and the description, in pixels.
inline constexpr int kDetailGap = 4;

// The selected object's picture and wrapped description, made again only when the selection changes.
struct SelectedDetail {
    int id = -1;
    SurfacePtr picture;  // the first frame, doubled when small; none without an image
    std::vector<std::string> lines;
};

// The left edge of the column beside the list that shows the selected object.
int detailLeft() { return platformState().screenWidth * 5 / 8; }

// Makes the first frame of `image` as shown beside the list: doubled without
// smoothing when small, blended over the panel with its own transparency.
SurfacePtr detailPicture(SDL_Surface* image) {
    const int frameWidth = std::min(image->w, kFrameWidth);
    SurfacePtr cut(SDL_CreateRGBSurface(SDL_SWSURFACE, frameWidth, image->h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    if (!cut) return cut;
    // A copy of the whole picture in the cut's format, so the game's picture is left as it is.
    SurfacePtr whole(SDL_ConvertSurface(image, cut->format, SDL_SWSURFACE));
    if (!whole) return whole;
    SDL_Rect frame{0, 0, static_cast<Uint16>(frameWidth), static_cast<Uint16>(whole->h)};
    SDL_SetAlpha(whole.get(), 0, SDL_ALPHA_OPAQUE);  // copied with its alpha, not blended
    SDL_BlitSurface(whole.get(), &frame, cut.get(), nullptr);
    SurfacePtr shown = image->h > kDoubledPictureMost ? std::move(cut)
                                                      : SurfacePtr(zoomSurface(cut.get(), 2.0, 2.0, SMOOTHING_OFF));
    if (shown) SDL_SetAlpha(shown.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return shown;
}

// Fills `detail` for object `id`: its picture and its description wrapped to the column.
void prepareDetail(SelectedDetail& detail, int id) {
    if (detail.id == id) return;
    detail = SelectedDetail{};
    detail.id = id;
    const ObjectDef& object = objectFor(id);
    if (object.image) detail.picture = detailPicture(object.image.get());
    if (!object.description || !configState().gameFont) return;
    const int width = platformState().screenWidth - kPanelTextLeft - detailLeft();
    TTF_Font* font = configState().gameFont.get();
    detail.lines = wrapText(*object.description, width,
                            [font](const std::string& text) { return panelTextWidth(font, text); });
}

// Draws the selected object's column from height `top` down to `bottom`: a
// darker part of the panel (so a long name never runs under its text), the
// picture, and the description's lines that fit.
void drawDetail(const SelectedDetail& detail, int top, int bottom) {
    SDL_Surface* target = platformState().gameSurface.get();
    if (!target) return;
    const int left = detailLeft();
    const RgbaColor& back = configState().fontBackground;
    boxRGBA(target, static_cast<Sint16>(left - kDetailGap), static_cast<Sint16>(top),
            static_cast<Sint16>(platformState().screenWidth - kPanelInset), static_cast<Sint16>(bottom), back.r,
            back.g, back.b, back.a);
    int y = top + kDetailGap;
    if (detail.picture) {
        blitAt(detail.picture.get(), left, y);
        y += detail.picture->h + kDetailGap;
    }
    for (const std::string& line : detail.lines) {
        const int h = textHeight(line);
        if (h <= 0 || y + h > bottom) break;
        drawTextLine(line, left, y, 0);
        y += h;
    }
}

// "right ctrl" as a player reads it: "Right Ctrl".
std::string shownKeyName(SDLKey key) {
    std::string name = keyName(key);
    bool start = true;
    for (char& c : name) {
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return name;
}

// The first key bound to `control`, as shown ("" when none is).
std::string firstKeyName(const Controls& controls, Control control) {
    const std::vector<SDLKey>& keys = controls.keysOf(control);
    return keys.empty() ? std::string() : shownKeyName(keys.front());
}

// Sets useCellX/useCellY to the cell the hero faces; an unknown direction leaves them.
void aimAtFacedCell() {
    switch (worldState().heroDir) {
        case 0: worldState().useCellX = worldState().heroX + 1; worldState().useCellY = worldState().heroY; break;
        case 1: worldState().useCellX = worldState().heroX; worldState().useCellY = worldState().heroY + 1; break;
        case 2: worldState().useCellX = worldState().heroX - 1; worldState().useCellY = worldState().heroY; break;
        case 3: worldState().useCellX = worldState().heroX; worldState().useCellY = worldState().heroY - 1; break;
        default: break;
    }
}

// Uses the selected item on the cell in front of the hero, when that cell lies
// in the zone. The inventory closes with the use, so what the use shows (its
// text boxes) stands over the game's frame as it was, not over the panel.
void useSelectedItem(const InventoryCursor& cursor) {
    inputState().inputUse = inputState().inputMenu = inputState().inputInventory = 0;
    SDL_Surface* frame = platformState().snapshotSurface.get();
    if (frame && platformState().gameSurface) SDL_BlitSurface(frame, nullptr, platformState().gameSurface.get(), nullptr);
    aimAtFacedCell();
    if (worldState().currentZone.contains(worldState().useCellX, worldState().useCellY))
        screenHooks().useObject(slotAt(worldState().inventory, cursor.slot()));
    presentFrame(0);
}

// Applies one pass's input; returns true when the screen closes after this pass.
bool handleInventoryInput(InventoryCursor& cursor, int shown) {
    bool close = false;
    if (worldState().inventory[0] > 0) {
        const int lines = navigationLines(shown);
        if (inputState().inputUp) moveInventoryUp(cursor, lines, worldState().inventory);
        if (inputState().inputDown) moveInventoryDown(cursor, lines, worldState().inventory);
        if (inputState().inputUse) {
            useSelectedItem(cursor);
            close = true;
        }
    }
    if (inputState().inputMenu || inputState().inputInventory) {
        inputState().inputMenu = inputState().inputUse = inputState().inputInventory = 0;
        close = true;
    }
    return close;
}

}  // namespace

int inventoryLineCount(int screenHeight, int textHeight) {
    if (textHeight <= 0) return 0;
    return static_cast<Uint16>(screenHeight - 40) / textHeight;
}

std::string inventoryKeyLine(const Controls& controls) {
    // The handheld's own buttons are fixed (input.h), whatever a controls file binds.
    if (kHandheld) return "B: use   A, Start: leave";
    std::string line;
    const std::string use = firstKeyName(controls, Control::Use);
    if (!use.empty()) line = use + ": use";
    std::string leave = firstKeyName(controls, Control::Inventory);
    const std::string menu = firstKeyName(controls, Control::Menu);
    if (!menu.empty() && menu != leave) leave += (leave.empty() ? "" : ", ") + menu;
    if (!leave.empty()) line += (line.empty() ? "" : "   ") + leave + ": leave";
    return line;
}

std::string inventoryItemName(int id) {
    const ObjectDef& object = objectFor(id);
    return object.name ? *object.name : std::string("?");
}

void moveInventoryUp(InventoryCursor& cursor, int shown, const std::array<int, kInventorySlots>& inventory) {
    viewState().labelScrollStep = -1;
    viewState().labelScroll = 30;
    cursor.line -= 1;
    if (cursor.line >= 0) return;
    if (cursor.top > 0) {
        cursor.top -= 1;
        cursor.line = 0;
        return;
    }
    cursor.line = shown - 1;
    int last = kInventorySlots - 1;
    while (last > 0 && slotAt(inventory, last) == 0) --last;
    cursor.top = last - (shown - 1);
    if (cursor.top < 0) {
        cursor.top = 0;
        cursor.line = last;
    }
}

void moveInventoryDown(InventoryCursor& cursor, int shown, const std::array<int, kInventorySlots>& inventory) {
    cursor.line += 1;
    if (cursor.slot() >= kInventorySlots || slotAt(inventory, cursor.slot()) == 0) {
        cursor.top = 0;
        cursor.line = 0;
    }
    if (cursor.line == shown) {
        cursor.line = shown - 1;
        cursor.top += 1;
    }
}

int glideSelectedName(int width) {
    const Sint16 room = static_cast<Sint16>((platformState().screenWidth - 40) - width - 20);
    if (room >= 0) return 20;
    ViewState& view = viewState();
    debugLog("%d", view.labelScroll);
    const int x = view.labelScroll > 20 ? 20 : std::max(view.labelScroll, platformState().screenWidth - width - 20);
    const int next = view.labelScroll + view.labelScrollStep;
    if (next + width == platformState().screenWidth - 30) view.labelScrollStep = 1;
    view.labelScroll = next;
    if (next == 30) view.labelScrollStep = -1;
    return x;
}

void showInventory() {
    takeSnapshot();
    reportMissingFont("inventory");
    // The screen looks like the dialogs: the log tells that it is the inventory that waits.
    debugLog("inventory: shown");
    viewState().labelScrollStep = -1;
    viewState().labelScroll = 30;
    InventoryCursor cursor;
    SelectedDetail detail;
    const std::string keys = inventoryKeyLine(platformState().controls);
    bool close = false;
    while (!close) {
        drawPanel();
        drawTextLine(configState().inventoryName, 20, 10, 0);
        const int h = textHeight(configState().inventoryName);
        const int shown = inventoryLineCount(platformState().screenHeight, h) - 1;
        drawSeparator(10 + h);
        drawItems(cursor, shown, h);
        const int keysTop = platformState().screenHeight - kPanelInset - textHeight(keys) - 1;
        const int selected = slotAt(worldState().inventory, cursor.slot());
        if (selected != 0) {
            prepareDetail(detail, selected);
            drawDetail(detail, 11 + h, keysTop - 1);
        }
        drawTextLine(keys, kPanelTextLeft, keysTop, 0);
        clearInput();
        pollInput();
        close = handleInventoryInput(cursor, shown);
        presentFrame(1);
    }
    clearGameSurface();
}
