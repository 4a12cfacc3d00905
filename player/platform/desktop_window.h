// The desktop's window: its video mode (a window of any size, or fullscreen),
// the enlarged picture in it and the last presented frame.
#pragma once

// Reads the desktop's size, sets the window icon and opens the window at the
// chosen factor ("-scale", else the largest that fits the desktop), or
// fullscreen with "-fullscreen"; false when no video mode can be set.
bool openDesktopWindow();

// Sets a video mode of `width` x `height` (fullscreen or a resizable window),
// fits the picture in it centred on black and shows the last frame again; on
// failure the previous mode is set back and the result is false.
bool setWindowMode(int width, int height, bool fullscreen);

// Keeps a copy of gameSurface as the shown picture and shows it enlarged.
void presentEnlarged();

// Shows the last presented frame again, enlarged, and flips.
void showPictureAgain();
