// The pieces shared by the menus and the inventory screen: the panel, text
// measuring, and the selection rules, kept apart so they can be checked alone.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "controls.h"
#include "world_state.h"

// The panel of the menus and the inventory lies this far inside the screen's edges.
inline constexpr int kPanelInset = 10;
// The left edge of the panel's texts: header, choices and names.
inline constexpr int kPanelTextLeft = 20;

// The player's own texts of the title menu and of the new-game confirmation.
inline constexpr const char* kTitleContinue = "Continue";
inline constexpr const char* kTitleNewGame = "New game";
inline constexpr const char* kTitleSlots = "Save slots";
inline constexpr const char* kConfirmHeader = "Really start new game?";
inline constexpr const char* kConfirmNo = "No, go back";
inline constexpr const char* kConfirmYes = "Yes, delete my save";

// The title menu's header for a game: "NAME by AUTHOR".
std::string titleHeader(const std::string& name, const std::string& author);

// Returns the width of `text` as drawTextLine draws it in `font` (bytes that are
// not UTF-8 as U+FFFD), or 0 when the font cannot measure it.
int panelTextWidth(TTF_Font* font, const std::string& text);

// Returns the dialog selection (1 to `count`) after one pass's up and down
// presses: up first, then down, each wrapping around the choices.
int moveDialogSelection(int selection, bool up, bool down, int count = 2);

// Runs a dialog of `header` and `choices` until one is used; returns it (first is
// 1). Going back (the menu key) returns `backChoice`, the harmless one.
int runChoiceDialog(const std::string& header, const std::vector<std::string>& choices, int backChoice);

// Returns how many text lines of height `textHeight` fit in the inventory panel;
// screenHeight - 40 is taken as an unsigned 16-bit value, and a height of 0 fits none.
int inventoryLineCount(int screenHeight, int textHeight);

// The inventory's first listed slot and the selected line counted from it.
struct InventoryCursor {
    int top = 0;
    int line = 0;
    // The inventory slot of the selection.
    int slot() const { return top + line; }
};

// Moves the selection one item up: scrolls at the top of the list, and from the
// first item jumps to the last carried one. `shown` is the number of listed lines.
void moveInventoryUp(InventoryCursor& cursor, int shown, const std::array<int, kInventorySlots>& inventory);

// Moves the selection one item down: scrolls at the bottom of the list, and past
// the last carried item (or slot 99) returns to the first.
void moveInventoryDown(InventoryCursor& cursor, int shown, const std::array<int, kInventorySlots>& inventory);

// Returns the x at which the selected inventory name of width `width` is drawn,
// and advances labelScroll/labelScrollStep for a name too wide for the panel.
int glideSelectedName(int width);

// Returns the height of `text` in gameFont, or 0 without a font.
int textHeight(const std::string& text);

// The inventory's key line from the keys bound now: the first use key, then
// the first inventory and menu keys, which leave ("Return: use   Right Ctrl, Escape: leave");
// on the handheld its fixed buttons ("B: use   A, Start: leave").
std::string inventoryKeyLine(const Controls& controls);

// Returns the name shown for an inventory id: the object's name, or "?" for an
// object without one or an id that is no object.
std::string inventoryItemName(int id);

// Copies snapshotSurface onto gameSurface and draws the panel over it.
void drawPanel();

// Draws the separator line across the panel at height y.
void drawSeparator(int y);

// Copies gameSurface into snapshotSurface (when both exist), the description
// band taken off it first when it shows the game's frame with it.
void takeSnapshot();

// Fills gameSurface with pixel value 0.
void clearGameSurface();

// Writes one debug line when there is no font, so the screen's texts will be missing.
void reportMissingFont(const char* screen);
