// Finding and reading the user's controls file: first
// $XDG_CONFIG_HOME/quon-player/controls.ini (~/.config/quon-player/controls.ini
// when XDG_CONFIG_HOME is unset, empty or relative), and when there is none,
// controls.ini in the player's folder (the current directory).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls.h"

// The largest controls file read (1 MiB); a larger one is refused whole.
inline constexpr std::size_t kMaxControlsFileBytes = std::size_t{1} << 20;

// The files looked for, in order, given the two variables' values (null when unset).
std::vector<std::string> controlsFileCandidates(const char* xdgConfigHome, const char* home);

// The bindings of the first controls file that exists, over the defaults; every
// mistake, and a file that is there but cannot be read, is one standard-error
// line. Without any file, the defaults. Needs SDL's video part started.
Controls loadControls();

// Writes the bindings, laid out as controlsText does, atomically to the controls
// file that loadControls reads (the user's configuration folder's when there
// is none yet); false, with one standard-error line, when that fails.
bool saveControls(const Controls& controls);
