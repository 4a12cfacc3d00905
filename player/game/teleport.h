// Teleport requests: carried out by the frame loop, which fades out, loads the
// target zone at the darkest frame and fades in again.
#pragma once

#include <optional>
#include <string>

// Starts a teleport to cell (x, y) of `zone`, facing `dir`, then `afterAction`.
// A teleport requested while another fades in replaces it: the fade-in stops and
// the fade-out toward the new target starts, so its zone is always loaded.
void requestTeleport(const std::string& zone, int x, int y, int dir, const std::optional<std::string>& afterAction);
