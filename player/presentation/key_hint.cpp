/*
 * Turns a list of inputs and actions into one line of text and draws it at the bottom of the
 * panel. Drawing asks for the whole line, and the line asks for one name per input from the
 * bindings as they are at that moment. Nothing is kept between calls, so a changed binding shows
 * at the next draw.
 */
#include "key_hint.h"

#include "build_config.h"
#include "config_state.h"
#include "dialog_frame.h"
#include "key_names.h"
#include "platform_state.h"
#include "screens.h"

namespace {

// The handheld's own buttons for the inputs a hint names (its keys are fixed).
std::string handheldButtonName(Control control) {
    switch (control) {
        case Control::Use: return "B";
        case Control::Inventory: return "A";
        case Control::Menu: return "Select";
        case Control::GameMenu: return "Start";
        case Control::Left: return "Left";
        case Control::Right: return "Right";
        case Control::Up: return "Up";
        case Control::Down: return "Down";
        default: return controlName(control);
    }
}

// The key's name as a hint shows it: "return" as "Return", "f10" as "F10".
std::string capitalised(std::string name) {
    // Only a first letter from a to z changes; an empty name, or one starting with a digit or a
    // sign, comes back as it is.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

}  // namespace

std::string boundInputName(const Controls& controls, Control control, bool handheld) {
    if (handheld) return handheldButtonName(control);
    if (!controls.keysOf(control).empty()) return capitalised(keyName(controls.keysOf(control).front()));
    if (!controls.buttonsOf(control).empty()) return "button " + std::to_string(controls.buttonsOf(control).front());
    return "(none)";
}

std::string keyHintText(const Controls& controls, const std::vector<KeyHint>& hints, bool handheld,
                        const char* between) {
    std::string text;
    for (const KeyHint& hint : hints) {
        // The separator goes before each hint except the first, so the line never ends in one, and
        // an empty list gives an empty text.
        if (!text.empty()) text += between;
        text += boundInputName(controls, hint.control, handheld) + ": " + hint.action;
    }
    return text;
}

void drawKeyHint(const std::vector<KeyHint>& hints) {
    std::string text = keyHintText(platformState().controls, hints, kHandheld);
    // Too wide for the panel (long key names, a large font): closer together.
    const int room = platformState().screenWidth - kPanelTextLeft - kPanelInset;
    // Each gap shrinks from three spaces to one, so a line of three hints gets four spaces
    // shorter.
    if (panelTextWidth(configState().gameFont.get(), text) > room) {
        text = keyHintText(platformState().controls, hints, kHandheld, " ");
    }
    const int h = textHeight(text);
    // The line is placed upwards from the bottom edge by its height, so without a height it is
    // left out.
    if (h <= 0) return;
    drawTextLine(text, kPanelTextLeft, platformState().screenHeight - kPanelInset - h - 2, 0);
}

std::vector<KeyHint> choiceHints(const std::string& backAction) {
    return {{Control::Use, "choose"}, {Control::Menu, backAction}};
}
