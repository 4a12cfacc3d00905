// The screen: the video mode (sized for a TV on the handheld) and the surfaces
// on which every frame is composed.
#pragma once

// Video mode size and picture offsets for a given display and physical surface.
struct ScreenMode {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

// Computes the mode: the physical size on a small display, scaled for a TV beyond 320 pixels.
ScreenMode computeScreenMode(int displayWidth, int displayHeight, int screenWidth, int screenHeight);

// Applies the size rules: even physical sizes, area within it, centring offsets.
void applySizeRules();

// Reads the display size (handheld), sets the video mode (the desktop's window:
// see desktop_window.h) and creates gameSurface,
// fadeSurface and snapshotSurface; ends the process with status 1 when it can't.
void openDisplay();

// Releases the frame surfaces (the video mode itself belongs to SDL).
void closeDisplay();
