// The debug log: lines on standard output, only when started with "-debug".
#pragma once

// Writes the printf-style text and a line feed when the debug log is on.
// Game texts are passed as "%s" arguments, never as the format.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
