// The title menu, the new-game confirmation and the exit dialog: one panel with
// a header and its choices over the last composed frame, run until the user decides.
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <SDL_gfxPrimitives.h>

#include "config_state.h"
#include "cutscene.h"
#include "dialog_frame.h"
#include "font_text.h"
#include "game_files.h"
#include "game_hooks.h"
#include "input.h"
#include "input_state.h"
#include "key_hint.h"
#include "log.h"
#include "platform_state.h"
#include "present.h"
#include "save_slots.h"
#include "screen_hooks.h"
#include "screens.h"
#include "slot_screen.h"
#include "speech.h"
#include "text.h"

namespace {

// What a use press on a choice does to the dialog loop.
enum class DialogStep {
    kStay,          // the dialog keeps running
    kEndAfterPass,  // the pass is presented, then the dialog ends
    kEndNow,        // the dialog ends before presenting
};

// A dialog's header, its choices (first is 1), what using a choice does, what
// going back (the menu key) does, the selection going back leaves, and what the
// hint line calls going back.
struct DialogSpec {
    std::string header;
    std::vector<std::string> choices;
    std::function<DialogStep(int selection)> use;
    std::function<DialogStep()> back;
    const char* backAction;
    int backSelection = 1;
};

// Draws the panel, the header, the separator and the choices, one a line.
void drawDialog(const DialogSpec& dialog, int selection) {
    drawPanel();
    drawTextLine(dialog.header, kPanelTextLeft, kPanelInset, 0);
    const int h = textHeight(dialog.header);
    drawSeparator(h + kPanelInset);
    for (std::size_t i = 0; i < dialog.choices.size(); ++i) {
        const int choice = static_cast<int>(i) + 1;
        drawTextLine(dialog.choices[i], kPanelTextLeft, choice * h + 15, selection == choice ? 1 : 0);
    }
    drawKeyHint(choiceHints(dialog.backAction));
}

// Says in the debug log which choice is selected, and speaks it when speech is
// on: the dialog waits for input and the selection shows on screen only as
// slightly bolder text.
void logSelection(const DialogSpec& dialog, int selection) {
    debugLog("dialog: choice %d \"%s\" of \"%s\"", selection, dialog.choices[selection - 1].c_str(),
             dialog.header.c_str());
    speakText(dialog.choices[selection - 1]);
}

// Runs the dialog loop until a use ends it; the selection starts on the first
// (harmless) choice. Returns the selection that ended it.
int runDialog(const DialogSpec& dialog) {
    reportMissingFont("dialog");
    int selection = 1;
    logSelection(dialog, selection);
    for (;;) {
        drawDialog(dialog, selection);
        clearInput();
        pollInput();
        const int before = selection;
        selection = moveDialogSelection(selection, inputState().inputUp != 0, inputState().inputDown != 0,
                                        static_cast<int>(dialog.choices.size()));
        if (selection != before) logSelection(dialog, selection);
        DialogStep step = DialogStep::kStay;
        if (inputState().inputMenu) {
            debugLog("dialog: back");
            selection = dialog.backSelection;
            step = dialog.back();
        } else if (inputState().inputUse) {
            debugLog("dialog: choice %d used", selection);
            step = dialog.use(selection);
        }
        if (step == DialogStep::kEndNow) return selection;
        presentFrame(1);
        if (step == DialogStep::kEndAfterPass) return selection;
    }
}

// The title menu's choices: Continue only when a slot holds a saved game.
std::vector<std::string> titleChoices(bool saved) {
    if (saved) return {kTitleContinue, kTitleNewGame, kTitleSlots};
    return {kTitleNewGame, kTitleSlots};
}

// The title menu: "Continue" takes the last used slot; "New game" and the slot
// list end it only when a slot is taken for the game.
DialogStep titleUse(const std::vector<std::string>& choices, int selection) {
    const std::string& choice = choices[selection - 1];
    bool chosen = false;
    if (choice == kTitleContinue) {
        if (const std::optional<int> slot = continueSlot()) useSaveSlot(*slot);
        chosen = true;
    } else if (choice == kTitleNewGame) {
        chosen = startNewGameInSlot();
    } else {
        chosen = chooseSlotFromTitle();
    }
    clearInput();
    return chosen ? DialogStep::kEndAfterPass : DialogStep::kStay;
}

// The confirmation: both choices end it at once; "Yes" deletes the save.
DialogStep confirmUse(int selection) {
    if (selection == 2) {
        gameHooks().clearSavedGame();
        debugLog("save removed");
    }
    clearInput();
    return DialogStep::kEndNow;
}

// The exit dialog: the first choice declines, the second ends the player.
DialogStep exitUse(int selection) {
    if (selection == 2) gameHooks().exitGame(std::nullopt);
    clearInput();
    return DialogStep::kEndAfterPass;
}

// Going back from the title menu leaves the player, as closing the window does.
DialogStep titleBack() {
    gameHooks().exitGame(std::nullopt);
    return DialogStep::kEndAfterPass;
}

// Going back from the confirmation takes its first choice, "No, go back".
DialogStep confirmBack() {
    return confirmUse(1);
}

// Going back from the exit dialog declines it.
DialogStep exitBack() {
    return exitUse(1);
}

// Shows the game's title picture, when the game has one, until a key is pressed.
void showTitlePicture() {
    if (!gameFilePath("cutscenes", "title")) return;
    playCutscene(std::string("title"), std::string("xfade"), std::string("user"), std::string("0"));
}

// Renders `text` (a setting of game.ini, so any bytes; those that are not UTF-8
// show as U+FFFD) in gameFont and fontColor, converted to the display format with alpha.
SurfacePtr renderText(const std::string& text) {
    SurfacePtr rendered = renderFontText(configState().gameFont.get(), text, configState().fontColor);
    if (!rendered) return nullptr;  // an empty text renders to no surface
    return SurfacePtr(SDL_DisplayFormatAlpha(rendered.get()));
}

// Copies `picture` onto gameSurface with its top-left corner at (x, y).
void blitAt(SDL_Surface* picture, int x, int y) {
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture, nullptr, platformState().gameSurface.get(), &where);
}

}  // namespace

int moveDialogSelection(int selection, bool up, bool down, int count) {
    if (up) selection = selection == 1 ? count : selection - 1;
    if (down) {
        selection += 1;
        if (selection > count) selection = 1;
    }
    return selection;
}

int runChoiceDialog(const std::string& header, const std::vector<std::string>& choices, int backChoice) {
    const auto endNow = [] { return DialogStep::kEndNow; };
    const DialogSpec dialog{header, choices, [](int) { return DialogStep::kEndNow; }, endNow, "back", backChoice};
    const int selection = runDialog(dialog);
    clearInput();
    return selection;
}

std::string titleHeader(const std::string& name, const std::string& author) {
    return formatText("%s by %s", name.c_str(), author.c_str());
}

int panelTextWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (!measureFontText(font, text, width, height)) return 0;
    return width;
}

int textHeight(const std::string& text) {
    int width = 0;
    int height = 0;
    if (!measureFontText(configState().gameFont.get(), text, width, height)) return 0;
    return height;
}

void drawPanel() {
    SDL_Surface* target = platformState().gameSurface.get();
    if (!target) return;
    SDL_Surface* snapshot = platformState().snapshotSurface.get();
    if (snapshot) SDL_BlitSurface(snapshot, nullptr, target, nullptr);
    const RgbaColor& back = configState().fontBackground;
    boxRGBA(target, kPanelInset, kPanelInset, static_cast<Sint16>(platformState().screenWidth - kPanelInset),
            static_cast<Sint16>(platformState().screenHeight - kPanelInset), back.r, back.g, back.b, back.a);
}

void drawSeparator(int y) {
    if (!platformState().gameSurface) return;
    const SDL_Color& ink = configState().fontColor;
    const Uint32 colour = (Uint32{ink.r} << 24) | (Uint32{ink.g} << 16) | (Uint32{ink.b} << 8) | 0xffu;
    const Sint16 right = static_cast<Sint16>(platformState().screenWidth - kPanelInset);
    hlineColor(platformState().gameSurface.get(), kPanelInset, right, static_cast<Sint16>(y), colour);
}

void takeSnapshot() {
    screenHooks().takeBandOffUnderPanel();
    if (platformState().gameSurface && platformState().snapshotSurface)
        SDL_BlitSurface(platformState().gameSurface.get(), nullptr, platformState().snapshotSurface.get(), nullptr);
}

void clearGameSurface() {
    if (platformState().gameSurface) SDL_FillRect(platformState().gameSurface.get(), nullptr, 0);
}

void reportMissingFont(const char* screen) {
    if (!configState().gameFont) debugLog("%s: no font, its texts are not drawn", screen);
}

// Game texts may hold any UTF-8 characters, so the text is rendered as UTF-8.
// A text that renders to nothing (empty, or no font) draws nothing.
void drawTextLine(const std::string& text, int x, int y, int highlight) {
    if (!platformState().gameSurface) return;
    SurfacePtr picture = renderText(text);
    if (!picture) return;
    blitAt(picture.get(), x, y);
    if (highlight == 1) blitAt(picture.get(), x + 1, y);
}

void showTitleScreen() {
    showTitlePicture();
    takeSnapshot();
    const ConfigState& config = configState();
    const std::vector<std::string> choices = titleChoices(anySlotSaved());
    const DialogSpec title{titleHeader(config.gameName, config.gameAuthor), choices,
                           [&choices](int selection) { return titleUse(choices, selection); }, titleBack, "quit"};
    runDialog(title);
    clearGameSurface();
}

int confirmNewGame() {
    const DialogSpec confirm{kConfirmHeader, {kConfirmNo, kConfirmYes}, confirmUse, confirmBack, "back"};
    return runDialog(confirm) == 2 ? 1 : 0;
}

void showExitDialog() {
    takeSnapshot();
    const DialogSpec exitDialog{configState().exitMessage, {configState().exitNo, configState().exitYes}, exitUse,
                                exitBack, "back"};
    runDialog(exitDialog);
    clearGameSurface();
}
