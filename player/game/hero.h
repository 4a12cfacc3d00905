// The hero logic of each frame: dialogs, use, turning and starting steps.
#pragma once

// Frames after a turn during which no step starts.
inline constexpr int kTurnDelayFrames = 4;

// Reads the input and acts on it: exit dialog, inventory, use, turn or step.
void handleInput();

// Returns 1 when the cell lies inside the zone and its object may be walked on.
int isWalkable(int column, int row);
