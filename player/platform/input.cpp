#include "input.h"

#include <algorithm>
#include <vector>

#include "build_config.h"
#include "clock.h"
#include "game_hooks.h"
#include "input_state.h"
#include "platform_state.h"
#include "sitting.h"
#include "window.h"

namespace {

// Axis positions from -7999 to 7999 count as centred.
constexpr int kAxisDeadZone = 7999;

enum Direction { kUp, kDown, kLeft, kRight };

// Sets one direction flag and clears the other three.
void setDirection(Direction direction) {
    inputState().inputUp = direction == kUp;
    inputState().inputDown = direction == kDown;
    inputState().inputLeft = direction == kLeft;
    inputState().inputRight = direction == kRight;
}

// Returns the flag of a direction.
int& directionFlag(Direction direction) {
    switch (direction) {
        case kUp: return inputState().inputUp;
        case kDown: return inputState().inputDown;
        case kLeft: return inputState().inputLeft;
        case kRight: break;
    }
    return inputState().inputRight;
}

// Presses or releases a direction.
void pressDirection(Direction direction, bool pressed) {
    if (pressed) {
        setDirection(direction);
    } else {
        directionFlag(direction) = 0;
    }
}

// A joystick button's entry in the held list, apart from every key's.
int buttonSource(Uint8 joystick, Uint8 button) {
    return SDLK_LAST + joystick * 256 + button;
}

// The inputs the game reads, in the order their flags are set.
constexpr Control kGameControls[] = {Control::Up,        Control::Down, Control::Left,
                                     Control::Right,     Control::Use,  Control::Inventory,
                                     Control::Menu,      Control::GameMenu};

// Sets the flag of a game input. A menu key also sets the inventory flag, which
// stays when the key is released, as Escape always did.
void pressControl(Control control, bool fromKeyboard) {
    switch (control) {
        case Control::Up: setDirection(kUp); break;
        case Control::Down: setDirection(kDown); break;
        case Control::Left: setDirection(kLeft); break;
        case Control::Right: setDirection(kRight); break;
        case Control::Use: inputState().inputUse = 1; break;
        case Control::Inventory: inputState().inputInventory = 1; break;
        case Control::Menu:
            inputState().inputMenu = 1;
            if (fromKeyboard) inputState().inputInventory = 1;
            break;
        case Control::GameMenu: inputState().inputGameMenu = 1; break;
        default: break;
    }
}

// Clears the flag of a game input.
void releaseControl(Control control) {
    switch (control) {
        case Control::Up: directionFlag(kUp) = 0; break;
        case Control::Down: directionFlag(kDown) = 0; break;
        case Control::Left: directionFlag(kLeft) = 0; break;
        case Control::Right: directionFlag(kRight) = 0; break;
        case Control::Use: inputState().inputUse = 0; break;
        case Control::Inventory: inputState().inputInventory = 0; break;
        case Control::Menu: inputState().inputMenu = 0; break;
        case Control::GameMenu: inputState().inputGameMenu = 0; break;
        default: break;
    }
}

// Tells whether a held key or button other than `source` pressed `control`.
bool heldElsewhere(int source, Control control) {
    for (const auto& [held, controls] : inputState().heldSources) {
        if (held == source) continue;
        if (std::find(controls.begin(), controls.end(), control) != controls.end()) return true;
    }
    return false;
}

// Presses the inputs of a key or button and remembers them for its release.
void pressSource(int source, const std::vector<Control>& controls, bool fromKeyboard) {
    for (const Control control : controls) pressControl(control, fromKeyboard);
    if (controls.empty()) {
        inputState().heldSources.erase(source);
    } else {
        inputState().heldSources[source] = controls;
    }
}

// Releases exactly the inputs the key or button pressed, except those another
// held key or button still holds.
void releaseSource(int source) {
    const auto found = inputState().heldSources.find(source);
    if (found == inputState().heldSources.end()) return;
    const std::vector<Control> controls = found->second;
    for (const Control control : controls) {
        if (!heldElsewhere(source, control)) releaseControl(control);
    }
    inputState().heldSources.erase(source);
}

// Tells whether a key press is Alt+Return, the desktop's other fullscreen key.
bool isAltReturn(const SDL_keysym& key) {
    return !kHandheld && key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0;
}

// Runs the desktop's own keys of a key press: the window calls (Alt+Return, the
// fullscreen and the screenshot keys) and, with "-debug", the reload key, which
// only asks the frame loop for a reload. Tells whether the key has any of them.
bool runWindowKey(const SDL_keysym& key) {
    if (kHandheld) return false;
    if (isAltReturn(key)) {
        windowCalls().toggleFullscreen();
        return true;
    }
    bool any = false;
    if (platformState().debugEnabled && platformState().controls.binds(Control::Reload, key.sym)) {
        inputState().reloadRequested = true;
        any = true;
    }
    if (platformState().controls.binds(Control::Fullscreen, key.sym)) {
        windowCalls().toggleFullscreen();
        any = true;
    }
    if (platformState().controls.binds(Control::Screenshot, key.sym)) {
        windowCalls().saveScreenshot();
        any = true;
    }
    return any;
}

// A key press: its window calls, then every game input bound to it; with Alt
// held, Return is the fullscreen key only.
void pressKey(const SDL_keysym& key) {
    runWindowKey(key);
    std::vector<Control> controls;
    if (!isAltReturn(key)) {
        for (const Control control : kGameControls) {
            if (platformState().controls.binds(control, key.sym)) controls.push_back(control);
        }
    }
    pressSource(key.sym, controls, true);
}

// Axis 0 moves left and right, axis 1 up and down.
void handleAxis(Uint8 axis, Sint16 value) {
    const bool centred = value >= -kAxisDeadZone && value <= kAxisDeadZone;
    if (axis == 0) {
        if (centred) {
            inputState().inputLeft = inputState().inputRight = 0;
        } else {
            setDirection(value > 0 ? kRight : kLeft);
        }
    } else if (axis == 1) {
        if (centred) {
            inputState().inputUp = inputState().inputDown = 0;
        } else {
            setDirection(value > 0 ? kDown : kUp);
        }
    }
}

// The hat: each direction in the order up, down, left, right is set when its bit
// is on, and cleared alone when its bit went off.
void handleHat(Uint8 value) {
    const struct {
        Uint8 bit;
        Direction direction;
    } order[] = {{SDL_HAT_UP, kUp}, {SDL_HAT_DOWN, kDown}, {SDL_HAT_LEFT, kLeft}, {SDL_HAT_RIGHT, kRight}};
    for (const auto& item : order) {
        if (value & item.bit) {
            setDirection(item.direction);
        } else if (inputState().previousHat & item.bit) {
            directionFlag(item.direction) = 0;
        }
    }
    inputState().previousHat = value;
}

// Shifts the picture on a TV by one pixel and clears the old one.
void shiftTvPicture(int step) {
    if (platformState().displayWidth <= 320) return;
    platformState().tvOffsetX += step;
    if (platformState().screenSurface) SDL_FillRect(platformState().screenSurface, nullptr, 0);
}

// The handheld's own controls, which are joystick 0's buttons.
void handleHandheldButton(Uint8 button, bool pressed) {
    switch (button) {
        case 0: pressDirection(kUp, pressed); break;
        case 2: pressDirection(kLeft, pressed); break;
        case 4: pressDirection(kDown, pressed); break;
        case 6: pressDirection(kRight, pressed); break;
        case 8: inputState().inputGameMenu = pressed; break;  // Start: the game menu
        case 9: inputState().inputMenu = pressed; break;      // Select: back, the exit dialog in the game
        case 10: if (pressed) shiftTvPicture(-1); break;
        case 11: if (pressed) shiftTvPicture(+1); break;
        case 12: inputState().inputInventory = pressed; break;
        case 13: case 18: inputState().inputUse = pressed; break;
        case 16: if (pressed) gameHooks().stepHardwareVolume(+10); break;
        case 17: if (pressed) gameHooks().stepHardwareVolume(-10); break;
        default: break;
    }
}

// Any other joystick: the bound buttons (by default 0 use, 1 inventory, 2 menu).
void handleGenericButton(Uint8 joystick, Uint8 button, bool pressed) {
    const int source = buttonSource(joystick, button);
    if (!pressed) {
        releaseSource(source);
        return;
    }
    std::vector<Control> controls;
    for (const Control control : {Control::Use, Control::Inventory, Control::Menu, Control::GameMenu}) {
        if (platformState().controls.bindsButton(control, button)) controls.push_back(control);
    }
    pressSource(source, controls, false);
}

// Routes a button to the handheld's controls or to the generic mapping.
void handleButton(Uint8 joystick, Uint8 button, bool pressed) {
    if (kHandheld && joystick == 0) {
        handleHandheldButton(button, pressed);
    } else {
        handleGenericButton(joystick, button, pressed);
    }
}

// Fits the picture to a resized window (the desktop's only).
void handleResize(const SDL_ResizeEvent& resize) {
    if (!kHandheld) windowCalls().resizeWindow(resize.w, resize.h);
}

// Handles one event of a wait for a key; tells whether it ends the wait (a key
// that is not one of the window's own, or a joystick button). A quit ends the player.
bool endsKeyWait(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: return !runWindowKey(event.key.keysym);
        case SDL_JOYBUTTONDOWN: return true;
        case SDL_VIDEORESIZE: handleResize(event.resize); break;
        case SDL_QUIT: gameHooks().exitGame(std::nullopt); break;
        default: break;
    }
    return false;
}

// The window's own calls.
WindowCalls windowOwnCalls() {
    return WindowCalls{toggleFullscreen, saveScreenshot, resizeWindow};
}

}  // namespace

WindowCalls& windowCalls() {
    static WindowCalls calls = windowOwnCalls();
    return calls;
}

void resetWindowCalls() {
    windowCalls() = windowOwnCalls();
}

void clearInput() {
    inputState().inputUp = inputState().inputDown = inputState().inputLeft = inputState().inputRight = 0;
    inputState().inputUse = inputState().inputInventory = inputState().inputMenu = 0;
    inputState().inputGameMenu = 0;
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: pressKey(event.key.keysym); break;
        case SDL_KEYUP: releaseSource(event.key.keysym.sym); break;
        case SDL_JOYAXISMOTION: handleAxis(event.jaxis.axis, event.jaxis.value); break;
        case SDL_JOYHATMOTION: handleHat(event.jhat.value); break;
        case SDL_JOYBUTTONDOWN: handleButton(event.jbutton.which, event.jbutton.button, true); break;
        case SDL_JOYBUTTONUP: handleButton(event.jbutton.which, event.jbutton.button, false); break;
        case SDL_VIDEORESIZE: handleResize(event.resize); break;
        case SDL_QUIT: gameHooks().exitGame(std::nullopt); break;
        default: break;
    }
}

void pollInput() {
    sittingBeginReadPoint();
    SDL_Event event;
    while (takeEvent(event, false)) handleEvent(event);
}

BindingPress waitForBindingPress() {
    sittingBeginReadPoint();
    SDL_Event event;
    while (takeEvent(event, true)) {
        switch (event.type) {
            case SDL_KEYDOWN: return BindingPress{true, event.key.keysym.sym, 0};
            case SDL_JOYBUTTONDOWN: return BindingPress{false, SDLK_UNKNOWN, event.jbutton.button};
            case SDL_VIDEORESIZE: handleResize(event.resize); break;
            case SDL_QUIT: gameHooks().exitGame(std::nullopt); break;
            default: break;
        }
    }
    return BindingPress{true, SDLK_ESCAPE, 0};
}

void waitForKey() {
    sittingBeginReadPoint();
    SDL_Event event;
    while (takeEvent(event, true)) {
        if (endsKeyWait(event)) return;
    }
}

void waitForKeyWithHint(Uint32 hintAfterMs, const std::function<void()>& showHint) {
    // A recorded or replayed sitting waits as it always did: its recording
    // holds one blocking wait here, and the hint would depend on the real time.
    if (sittingMode() != SittingMode::Live) {
        waitForKey();
        return;
    }
    sittingBeginReadPoint();
    const Uint32 start = gameClock().ticks();
    SDL_Event event;
    for (;;) {
        while (takeEvent(event, false)) {
            if (endsKeyWait(event)) return;
        }
        if (gameClock().ticks() - start >= hintAfterMs) break;
        gameClock().delay(kKeyPollMs);
    }
    if (showHint) showHint();
    while (takeEvent(event, true)) {
        if (endsKeyWait(event)) return;
    }
}
