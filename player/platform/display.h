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

// The physical screen, the game area within it and the area's offsets.
struct FrameSizes {
    int screenWidth = 320, screenHeight = 240;
    int areaWidth = 320, areaHeight = 240;
    int areaOffsetX = 0, areaOffsetY = 0;
};

// Returns `sizes` after the size rules: the physical sizes rounded up to even,
// the area no larger than them, and the offsets that centre the area.
FrameSizes ruledFrameSizes(FrameSizes sizes);

// Applies the size rules to the platform's sizes.
void applySizeRules();

// Reads the display size (handheld), sets the video mode (the desktop's window:
// see desktop_window.h) and creates gameSurface,
// fadeSurface and snapshotSurface; ends the process with status 1 when it can't.
void openDisplay();

// Releases the frame surfaces (the video mode itself belongs to SDL).
void closeDisplay();
