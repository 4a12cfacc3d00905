// The digest of the game's own state that a recording keeps at each checked
// frame: what decides what the game does next, so that a replay that went
// otherwise is caught exactly on any machine and display, whatever its
// picture looks like there.
#pragma once

#include <cstdint>

struct SessionState;

// The 64-bit FNV-1a digest of `state`'s world and its pending actions: the
// zone (name, size, every cell), the hero (cell, facing, figure, step, turn
// delay), the camera, the inventory, the delayed actions, the teleport under
// way with its follow-up, the cell an object use applies to and the shown
// description. Numbers are taken as 32-bit little-endian values and texts with
// their length, so the digest is the same on every machine.
std::uint64_t gameStateDigest(const SessionState& state);

// The digest of the running session's state (the sitting's hook).
std::uint64_t sessionStateDigest();
