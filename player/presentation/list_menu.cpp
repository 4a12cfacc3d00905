/*
 * Runs a modal menu as a loop that builds the entries, draws them, polls the input, acts on it and
 * presents the frame. Entries are rebuilt each pass, so their functions change state elsewhere and
 * the next pass shows the result. Just the selected index and the last announced label live on
 * from pass to pass. Drawing comes before polling, so a press shows its effect one pass later.
 */
#include "list_menu.h"

#include "dialog_frame.h"
#include "input.h"
#include "input_state.h"
#include "log.h"
#include "present.h"
#include "screens.h"
#include "speech.h"

namespace {

// Draws the panel, the header, the separator, the entries and the keys.
void drawMenu(const std::string& header, const std::vector<MenuEntry>& entries, int selection,
              const std::vector<KeyHint>& hints) {
    drawPanel();
    drawTextLine(header, kPanelTextLeft, kPanelInset, 0);
    const int h = textHeight(header);
    drawSeparator(h + kPanelInset);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With a header 12 pixels high, the first two entries stand at y 27 and 39.
        const int y = 15 + h * static_cast<int>(i + 1);
        drawTextLine(entries[i].label, kPanelTextLeft, y, static_cast<int>(i) == selection ? 1 : 0);
    }
    drawKeyHint(hints);
}

// Says in the debug log which entry is selected, as the dialogs do.
void logEntry(const std::string& header, const std::vector<MenuEntry>& entries, int selection) {
    if (selection < 0 || selection >= static_cast<int>(entries.size())) return;
    debugLog("menu: entry %d \"%s\" of \"%s\"", selection + 1, entries[selection].label.c_str(), header.c_str());
    speakText(entries[selection].label);
}

}  // namespace

int moveMenuSelection(int selection, int count, bool up, bool down) {
    if (count <= 0) return 0;
    // With three entries, up from 0 gives 2 and down from 2 gives 0; both pressed in one pass
    // cancel out.
    if (up) selection = selection == 0 ? count - 1 : selection - 1;
    if (down) selection = selection + 1 >= count ? 0 : selection + 1;
    return selection;
}

void runListMenu(const std::string& header, const MenuEntries& entries, const std::vector<KeyHint>& hints) {
    int selection = 0;
    std::string shown;
    for (;;) {
        std::vector<MenuEntry> list = entries();
        if (list.empty()) return;
        // The new list may be shorter than the last one: index 4 with three entries left becomes
        // 2.
        if (selection >= static_cast<int>(list.size())) selection = static_cast<int>(list.size()) - 1;
        // Labels are compared, not indexes, so a changed value of the same entry is logged and
        // spoken too.
        if (list[selection].label != shown) {
            logEntry(header, list, selection);
            shown = list[selection].label;
        }
        drawMenu(header, list, selection, hints);
        clearInput();
        pollInput();
        const InputState& input = inputState();
        if (input.inputMenu || input.inputGameMenu) {
            debugLog("menu: back from \"%s\"", header.c_str());
            clearInput();
            return;
        }
        selection = moveMenuSelection(selection, static_cast<int>(list.size()), input.inputUp != 0,
                                      input.inputDown != 0);
        // The selection has already moved, so a left, right or use press in the same pass acts on
        // the newly selected entry.
        MenuEntry& entry = list[selection];
        const int step = (input.inputRight ? 1 : 0) - (input.inputLeft ? 1 : 0);
        if (step != 0 && entry.adjust) entry.adjust(step);
        if (input.inputUse && entry.choose) {
            debugLog("menu: entry %d used", selection + 1);
            // The press is cleared before choose() runs, because choose() may open a whole menu of
            // its own that reads the same input state.
            clearInput();
            if (entry.choose() == MenuStep::kClose) return;
        }
        presentFrame(1);
    }
}
