// What a game's icon ("images/icon") may be: the window shows it, and
// menuforge copies it into the selector as the game's tile.
#pragma once

// The largest icon side taken from a game; a larger picture gives the player's own icon.
inline constexpr int kMaxIconSide = 256;

// The largest icon file taken (1 MiB): a picture of 256 x 256 pixels is far
// smaller, and a larger file is never read or copied.
inline constexpr long long kMaxIconFileBytes = 1LL << 20;
