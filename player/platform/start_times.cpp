/*
 * Writes named start-up moments to standard error, at once or after the next presented frame. A
 * delayed name waits in platformState() until noteFramePresented takes it.
 */
#include "start_times.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform_state.h"

bool startTimesWanted() {
    const char* value = std::getenv("QUON_START_TIMES");
    return value && *value && std::strcmp(value, "0") != 0;
}

void markStartTime(const char* name) {
    if (!startTimesWanted()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "quon-player: start time %s %lld.%09ld\n", name, static_cast<long long>(now.tv_sec),
                 static_cast<long>(now.tv_nsec));
    std::fflush(stderr);
}

void markNextFrameTime(const char* name) {
    // Only the pointer is kept, so the text must stay valid until that frame.
    if (startTimesWanted()) platformState().pendingFrameMoment = name;
}

void noteFramePresented() {
    const char* name = platformState().pendingFrameMoment;
    if (!name) return;
    platformState().pendingFrameMoment = nullptr;
    markStartTime(name);
}
