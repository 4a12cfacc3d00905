#include "window.h"

void toggleFullscreen() {}

void resizeWindow(int, int) {}

void saveScreenshot() {}
