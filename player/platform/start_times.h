// Moments of the start-up on the monotonic clock, for measuring how long the
// player takes to show its first pictures. Written only when the environment
// variable QUON_START_TIMES is set (to anything but "" or "0"): one line per
// moment on standard error, "quon-player: start time NAME SECONDS", SECONDS
// being CLOCK_MONOTONIC with nanoseconds. Otherwise a moment costs one look
// at the environment, and a presented frame one test.
#pragma once

// Tells whether the moments are written.
bool startTimesWanted();

// Writes the moment `name` now.
void markStartTime(const char* name);

// Writes the moment `name` once the next frame has been presented (replacing a
// name still waiting for its frame).
void markNextFrameTime(const char* name);

// Called by the display after each presented frame: writes a waiting moment.
void noteFramePresented();
