/*
 * Builds the settings menu and the key binding menu on top of the list menu. An entry's functions
 * copy the current preferences, alter one field and hand the copy to change(), which stores it,
 * applies what differs and saves it. Bindings take another path: rebind() waits for a press,
 * bindPressed() checks and stores it, and the controls are saved apart from the preferences. The
 * window can change outside this menu, so its scale and fullscreen state are read afresh and
 * copied into the preferences before a change.
 */
#include "settings_screen.h"

#include <algorithm>

#include "build_config.h"
#include "controls_file.h"
#include "dialog_frame.h"
#include "key_hint.h"
#include "key_names.h"
#include "list_menu.h"
#include "log.h"
#include "menu_hooks.h"
#include "options.h"
#include "platform_state.h"
#include "player_volume.h"
#include "present.h"
#include "screens.h"
#include "speech_synth.h"
#include "window.h"
#include "window_scale.h"

namespace {

// How much one press moves a volume, in percent.
constexpr int kVolumeStep = 10;

// "on" or "off".
std::string onOff(bool flag) {
    return flag ? "on" : "off";
}

// Applies and keeps a changed set of choices.
void change(const Preferences& changed) {
    Preferences& current = currentPreferences();
    // A press that changes nothing, such as right on a volume at 100, ends here without applying
    // or saving.
    if (changed == current) return;
    // This has to be a copy taken before the assignment: `current` refers to the stored
    // preferences, and applyPreferences() needs both the old and the new values to find the
    // differences.
    const Preferences before = current;
    current = changed;
    applyPreferences(current, before, false);
    if (before.largeText != current.largeText) debugLog("settings: larger text %s", onOff(current.largeText).c_str());
    savePreferences(current);
}

// A volume moved by `step` presses, kept from 0 to 100.
int movedVolume(int volume, int step) {
    // From 95 one press up gives 105, cut to 100; from 5 one press down gives -5, raised to 0.
    return std::clamp(volume + step * kVolumeStep, 0, 100);
}

// An entry that flips one yes-or-no choice with the use key or left and right.
MenuEntry flagEntry(const std::string& name, bool Preferences::*flag) {
    // The preferences are read when the entry is used, not when it is built, and the member
    // pointer lets one function serve any of the yes-or-no fields.
    auto flip = [flag] {
        Preferences changed = currentPreferences();
        changed.*flag = !(changed.*flag);
        change(changed);
    };
    return MenuEntry{name + ": " + onOff(currentPreferences().*flag), [flip] {
                         flip();
                         return MenuStep::kStay;
                     },
                     [flip](int) { flip(); }};
}

// An entry that moves one volume with left and right (the use key raises it, from 100 to 0).
MenuEntry volumeEntry(const std::string& name, int Preferences::*volume) {
    auto move = [volume](int step) {
        Preferences changed = currentPreferences();
        changed.*volume = movedVolume(changed.*volume, step);
        change(changed);
    };
    return MenuEntry{name + ": < " + std::to_string(currentPreferences().*volume) + "% >", [volume] {
                         Preferences changed = currentPreferences();
                         // The use key stops at 100 before it wraps: 95 goes to 100, and the next
                         // press to 0.
                         changed.*volume = changed.*volume >= 100 ? 0 : movedVolume(changed.*volume, 1);
                         change(changed);
                         return MenuStep::kStay;
                     },
                     move};
}

// The window's scale: left and right step it, the use key goes round 1 to kMaxWindowScale.
MenuEntry scaleEntry() {
    auto setScale = [](int scale) {
        // This stores the real scale without applying anything, so that change() compares with
        // what the window shows. If the preference says 2 and the window was resized to 3, a left
        // press asks for 2; without this line that would equal the stored value and nothing would
        // happen.
        currentPreferences().windowScale = currentWindowScale();  // the window may have been resized since
        Preferences changed = currentPreferences();
        changed.windowScale = std::clamp(scale, 1, kMaxWindowScale);
        change(changed);
    };
    const int scale = currentWindowScale();
    // The functions keep the scale shown in the label and step from it; the entry is rebuilt on
    // the next pass, so the number stays in step with the window.
    return MenuEntry{"Window scale: < " + std::to_string(scale) + "x >", [setScale, scale] {
                         setScale(scale >= kMaxWindowScale ? 1 : scale + 1);
                         return MenuStep::kStay;
                     },
                     [setScale, scale](int step) { setScale(scale + step); }};
}

// Fullscreen on or off, as the window is now.
MenuEntry fullscreenEntry() {
    auto flip = [] {
        // As with the scale, a stale stored value could equal the wanted one, and change() would
        // then return without switching the window.
        currentPreferences().fullscreen = platformState().fullscreen;  // the fullscreen key may have changed it
        Preferences changed = currentPreferences();
        changed.fullscreen = !platformState().fullscreen;
        change(changed);
    };
    return MenuEntry{"Fullscreen: " + onOff(platformState().fullscreen), [flip] {
                         flip();
                         return MenuStep::kStay;
                     },
                     [flip](int) { flip(); }};
}

// The settings screen's lines.
std::vector<MenuEntry> settingsEntries() {
    std::vector<MenuEntry> entries;
    entries.push_back(volumeEntry("Music volume", &Preferences::musicVolume));
    entries.push_back(volumeEntry("Sound volume", &Preferences::soundVolume));
    // The handheld's keys are fixed, so it gets no binding screen, and the window entries are left
    // out with it.
    if (!kHandheld) {
        entries.push_back(scaleEntry());
        entries.push_back(fullscreenEntry());
        entries.push_back(MenuEntry{"Keys and buttons", [] {
                                        showControlsScreen();
                                        return MenuStep::kStay;
                                    },
                                    nullptr});
    }
    entries.push_back(flagEntry("Larger text", &Preferences::largeText));
    // A build without eSpeak NG (Windows, the handheld's archive) does not offer it.
    if (speechBuilt()) entries.push_back(flagEntry("Text to speech", &Preferences::speech));
    return entries;
}

// The inputs the keys screen offers, in its order.
constexpr Control kBindable[] = {Control::Up,       Control::Down,       Control::Left,      Control::Right,
                                 Control::Use,      Control::Inventory,  Control::Menu,      Control::GameMenu,
                                 Control::Fullscreen, Control::Screenshot};

// What the keys screen calls an input.
std::string inputTitle(Control control) {
    switch (control) {
        case Control::Up: return "Up";
        case Control::Down: return "Down";
        case Control::Left: return "Left";
        case Control::Right: return "Right";
        case Control::Use: return "Use";
        case Control::Inventory: return "Inventory";
        case Control::Menu: return "Leave / back";
        case Control::GameMenu: return "Game menu";
        case Control::Fullscreen: return "Fullscreen";
        case Control::Screenshot: return "Screenshot";
        default: return controlName(control);
    }
}

// "Use: Return, Space; button 0".
std::string bindingLine(const Controls& controls, Control control) {
    std::string line = inputTitle(control) + ":";
    const char* between = " ";
    for (const SDLKey key : controls.keysOf(control)) {
        line += between + keyName(key);
        between = ", ";
    }
    // Both loops share the separator, so an input without keys still reads "Use: button 0", and
    // one with nothing bound shows just its title and colon.
    for (const int button : controls.buttonsOf(control)) {
        // The brackets build a std::string first, since two plain character pointers can't be
        // added.
        line += between + ("button " + std::to_string(button));
        between = ", ";
    }
    return line;
}

// Asks for the new key or button of `control`, binds it and writes controls.ini.
void rebind(Control control) {
    drawPanel();
    const std::string prompt = "Press the new key or button for " + inputTitle(control);
    drawTextLine(prompt, kPanelTextLeft, kPanelInset, 0);
    drawKeyHint({{Control::Menu, "keep"}});
    // The prompt must be presented before the wait below, because this function draws nothing more
    // until a press arrives.
    presentFrame(1);
    debugLog("settings: waiting for a key for %s", controlName(control));
    const BindingPress press = waitForBindingPress();
    // Escape keeps the old binding, except when the menu input itself is being bound: there it
    // counts as the new key, so that it can be given back to that input.
    if (press.isKey && press.key == SDLK_ESCAPE && control != Control::Menu) {
        debugLog("settings: %s kept", controlName(control));
        return;
    }
    Controls& controls = platformState().controls;
    // A refused press leaves both the bindings and the saved file as they were, and the list shows
    // again.
    if (!bindPressed(controls, control, press)) return;
    debugLog("settings: %s bound to %s", controlName(control), bindingLine(controls, control).c_str());
    saveControls(controls);
}

}  // namespace

bool bindPressed(Controls& controls, Control control, const BindingPress& press) {
    // The input's enum value is its index in both the key and the button arrays.
    const auto index = static_cast<std::size_t>(control);
    if (press.isKey) {
        if (press.key == SDLK_UNKNOWN || keyName(press.key) == ",") return false;
        // The new key replaces all earlier keys of this input but leaves its buttons alone:
        // Return, Space and button 0 become F5 and button 0 after F5 is pressed. A button press
        // below works the other way round.
        controls.keys[index] = {press.key};
        return true;
    }
    // Button numbers from 0 to 255 are taken, and just for inputs that accept buttons at all.
    if (!takesButtons(control) || press.button < 0 || press.button > 255) return false;
    controls.buttons[index] = {press.button};
    return true;
}

void applyPreferences(const Preferences& now, const Preferences& before, bool atStart) {
    // At the start the volumes are set even when they equal `before`; later one changed volume is
    // enough to send both.
    if (atStart || now.musicVolume != before.musicVolume || now.soundVolume != before.soundVolume) {
        setPlayerVolumes(now.musicVolume, now.soundVolume);
    }
    // At the start a scale given as an option wins over the stored one; afterwards a change made
    // in the menu counts again.
    const bool scaleGiven = atStart && findOption("-scale");
    // A stored scale of 0 or less leaves the window alone, and so does one the window already has.
    if (now.windowScale > 0 && now.windowScale != before.windowScale && !scaleGiven &&
        now.windowScale != currentWindowScale()) {
        setWindowScale(now.windowScale);
    }
    // Fullscreen and larger text have no special case for the start, so `before` must then
    // describe the state the program is really in.
    if (now.fullscreen != before.fullscreen) setFullscreen(now.fullscreen);
    if (now.largeText != before.largeText && menuHooks().applyLargeText) menuHooks().applyLargeText(now.largeText);
    // Speech is passed on at the start even when unchanged. An unset call is skipped, while
    // change() still saves the choice.
    if ((atStart || now.speech != before.speech) && menuHooks().applySpeech) menuHooks().applySpeech(now.speech);
}

void showSettings() {
    // The function itself is passed, not its result, so the menu can call it again on each pass
    // and show new values.
    runListMenu("Settings", settingsEntries, choiceHints());
}

void showControlsScreen() {
    const MenuEntries entries = [] {
        std::vector<MenuEntry> list;
        for (const Control control : kBindable) {
            // The input is captured by value, because the entry is used after this loop has ended.
            list.push_back(MenuEntry{bindingLine(platformState().controls, control), [control] {
                                         rebind(control);
                                         return MenuStep::kStay;
                                     },
                                     nullptr});
        }
        return list;
    };
    runListMenu("Keys and buttons", entries, {{Control::Use, "change"}, {Control::Menu, "back"}});
}
