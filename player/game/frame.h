// One pass of the frame loop: a requested reload of the game's files, input,
// hero step, drawing, teleport fade and delayed actions, paced to 30 frames per
// second by presentFrame.
#pragma once

// Runs one frame.
void runFrame();

// Composes the zone (which clears gameSurface), margins, fade overlay and
// description band on gameSurface, as each frame does.
void composeGameFrame();

// The black overlay's alpha for the current teleport state, or -1 when none is drawn.
int teleportOverlayAlpha();
