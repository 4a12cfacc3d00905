// The debug log: lines on standard output, only when started with "-debug".
#pragma once

#include "printf_format.h"

// Writes the printf-style text and a line feed when the debug log is on.
// Game texts are passed as "%s" arguments, never as the format.
void debugLog(const char* format, ...) QUON_PRINTF_FORMAT(1, 2);
