/*
 * Prints one formatted line to standard output and flushes it at once, provided debugEnabled is
 * nonzero.
 */
#include "log.h"

#include <cstdarg>
#include <cstdio>

#include "platform_state.h"

void debugLog(const char* format, ...) {
    if (!platformState().debugEnabled) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
