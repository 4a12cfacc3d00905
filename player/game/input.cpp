#include "input.h"

#include "build_config.h"
#include "exit.h"
#include "hardware_volume.h"
#include "session_state.h"

namespace {

// Axis positions from -7999 to 7999 count as centred.
constexpr int kAxisDeadZone = 7999;

enum Direction { kUp, kDown, kLeft, kRight };

// Sets one direction flag and clears the other three.
void setDirection(Direction direction) {
    session.inputUp = direction == kUp;
    session.inputDown = direction == kDown;
    session.inputLeft = direction == kLeft;
    session.inputRight = direction == kRight;
}

// Returns the flag of a direction.
int& directionFlag(Direction direction) {
    switch (direction) {
        case kUp: return session.inputUp;
        case kDown: return session.inputDown;
        case kLeft: return session.inputLeft;
        case kRight: break;
    }
    return session.inputRight;
}

// Presses or releases a direction.
void pressDirection(Direction direction, bool pressed) {
    if (pressed) {
        setDirection(direction);
    } else {
        directionFlag(direction) = 0;
    }
}

// Keyboard: Return use, Escape menu and inventory, Right Ctrl inventory, arrows.
void handleKey(SDLKey key, bool pressed) {
    switch (key) {
        case SDLK_RETURN: session.inputUse = pressed; break;
        case SDLK_ESCAPE:
            session.inputMenu = pressed;
            if (pressed) session.inputInventory = 1;
            break;
        case SDLK_RCTRL: session.inputInventory = pressed; break;
        case SDLK_UP: pressDirection(kUp, pressed); break;
        case SDLK_DOWN: pressDirection(kDown, pressed); break;
        case SDLK_RIGHT: pressDirection(kRight, pressed); break;
        case SDLK_LEFT: pressDirection(kLeft, pressed); break;
        default: break;
    }
}

// Axis 0 moves left and right, axis 1 up and down.
void handleAxis(Uint8 axis, Sint16 value) {
    const bool centred = value >= -kAxisDeadZone && value <= kAxisDeadZone;
    if (axis == 0) {
        if (centred) {
            session.inputLeft = session.inputRight = 0;
        } else {
            setDirection(value > 0 ? kRight : kLeft);
        }
    } else if (axis == 1) {
        if (centred) {
            session.inputUp = session.inputDown = 0;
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
        } else if (session.previousHat & item.bit) {
            directionFlag(item.direction) = 0;
        }
    }
    session.previousHat = value;
}

// Shifts the picture on a TV by one pixel and clears the old one.
void shiftTvPicture(int step) {
    if (session.displayWidth <= 320) return;
    session.tvOffsetX += step;
    if (session.screenSurface) SDL_FillRect(session.screenSurface, nullptr, 0);
}

// The handheld's own controls, which are joystick 0's buttons.
void handleHandheldButton(Uint8 button, bool pressed) {
    switch (button) {
        case 0: pressDirection(kUp, pressed); break;
        case 2: pressDirection(kLeft, pressed); break;
        case 4: pressDirection(kDown, pressed); break;
        case 6: pressDirection(kRight, pressed); break;
        case 8: session.inputMenu = pressed; break;
        case 10: if (pressed) shiftTvPicture(-1); break;
        case 11: if (pressed) shiftTvPicture(+1); break;
        case 12: session.inputInventory = pressed; break;
        case 13: case 18: session.inputUse = pressed; break;
        case 16: if (pressed) stepHardwareVolume(+10); break;
        case 17: if (pressed) stepHardwareVolume(-10); break;
        default: break;
    }
}

// Any other joystick: button 0 use, 1 inventory, 2 menu.
void handleGenericButton(Uint8 button, bool pressed) {
    switch (button) {
        case 0: session.inputUse = pressed; break;
        case 1: session.inputInventory = pressed; break;
        case 2: session.inputMenu = pressed; break;
        default: break;
    }
}

// Routes a button to the handheld's controls or to the generic mapping.
void handleButton(Uint8 joystick, Uint8 button, bool pressed) {
    if (kHandheld && joystick == 0) {
        handleHandheldButton(button, pressed);
    } else {
        handleGenericButton(button, pressed);
    }
}

}  // namespace

void clearInput() {
    session.inputUp = session.inputDown = session.inputLeft = session.inputRight = 0;
    session.inputUse = session.inputInventory = session.inputMenu = 0;
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: handleKey(event.key.keysym.sym, true); break;
        case SDL_KEYUP: handleKey(event.key.keysym.sym, false); break;
        case SDL_JOYAXISMOTION: handleAxis(event.jaxis.axis, event.jaxis.value); break;
        case SDL_JOYHATMOTION: handleHat(event.jhat.value); break;
        case SDL_JOYBUTTONDOWN: handleButton(event.jbutton.which, event.jbutton.button, true); break;
        case SDL_JOYBUTTONUP: handleButton(event.jbutton.which, event.jbutton.button, false); break;
        case SDL_QUIT: exitGame(std::nullopt); break;
        default: break;
    }
}

void pollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void waitForKey() {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN) return;
        if (event.type == SDL_QUIT) exitGame(std::nullopt);
    }
}
