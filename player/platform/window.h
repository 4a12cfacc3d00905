// The desktop window around the composed picture: fullscreen, resizing and
// screenshots. Each call is a no-op on the handheld.
#pragma once

// Switches between the window and fullscreen and shows the current frame again.
void toggleFullscreen();

// Fits the picture to a window the user resized to `width` x `height`; while
// fullscreen the size is kept for the window, unless it is the fullscreen
// mode's own (SDL's report of the mode it set).
void resizeWindow(int width, int height);

// Saves the picture on screen, at the game's own size, as a PNG file in the user
// folder's "screenshots/"; one line on standard output names the file.
void saveScreenshot();

// Sets the fullscreen mode on or off (nothing when it already is).
void setFullscreen(bool on);

// Sets the window to the picture enlarged `scale` times (1 to kMaxWindowScale);
// while fullscreen the size is kept for when fullscreen ends.
void setWindowScale(int scale);

// The window's enlargement now: its width over the picture's, at least 1.
int currentWindowScale();
