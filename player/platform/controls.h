// The keys and joystick buttons bound to each input of the player, their
// defaults, and reading them from the text of a controls file:
//
//   [keys]
//   use = "Return, Space"
//   [joystick]
//   menu = 2
//
// An input the file names gets exactly the keys (or buttons) listed; one it does
// not name keeps its defaults. Each mistake costs only its own binding and is
// reported as "FILE:LINE: ..." (at most kMaxControlsReports reports a file).
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An input of the player: the seven the game reads, two for the window, the
// reload of the game's files (only with "-debug") and the in-game menu.
enum class Control { Up, Down, Left, Right, Use, Inventory, Menu, Fullscreen, Screenshot, Reload, GameMenu };
inline constexpr std::size_t kControlCount = 11;

// Most reports about one file; one more line says that others were left out.
inline constexpr int kMaxControlsReports = 20;

// What is bound to every input. A key bound to several inputs presses all of them.
struct Controls {
    std::array<std::vector<SDLKey>, kControlCount> keys;
    std::array<std::vector<int>, kControlCount> buttons;  // only use, inventory, menu and game_menu have any

    // The keys of one input.
    const std::vector<SDLKey>& keysOf(Control control) const { return keys[static_cast<std::size_t>(control)]; }
    // The joystick buttons of one input.
    const std::vector<int>& buttonsOf(Control control) const { return buttons[static_cast<std::size_t>(control)]; }
    // Tells whether `key` is bound to `control`.
    bool binds(Control control, SDLKey key) const;
    // Tells whether joystick button `button` is bound to `control`.
    bool bindsButton(Control control, int button) const;
};

// The bindings without a controls file. Desktop: arrows; Return and Space use;
// Right Ctrl and Tab inventory; Escape menu; F11 fullscreen; F12 screenshot;
// F5 reload; F10 game menu; buttons 0 use, 1 inventory, 2 and 6 (a pad's Back)
// menu, 7 (a pad's Start) game menu. The handheld keeps the keys it always had
// and has F10 for the game menu too.
Controls defaultControls();

// Tells whether `control` may have joystick buttons.
bool takesButtons(Control control);

// The name of an input in a controls file ("use").
const char* controlName(Control control);

// Receives one finished report line.
using ControlsReporter = std::function<void(const std::string& line)>;

// Reads the text of a controls file over the defaults; `path` names the file in
// the reports. Never fails: every mistake is reported and skipped.
Controls parseControls(const std::string& text, const std::string& path, const ControlsReporter& report);

// Lays bindings out as a controls file that reads back as the same bindings
// (every input named; the comma key, which has no name in a list, is left out).
std::string controlsText(const Controls& controls);
