// Handing a composed frame to the display.
#pragma once

#include <functional>

// Shows gameSurface and flips: on the desktop enlarged in the window (a copy is
// kept as the shown picture), on the handheld copied at the TV offsets. With
// `wait` set, first holds the loop to 30 frames per second and advances the animation.
void presentFrame(int wait);

// Runs `task` once, right after the next frame is on screen; an empty task
// drops one still waiting. For work that should not delay that frame.
void runAfterNextFrame(std::function<void()> task);
