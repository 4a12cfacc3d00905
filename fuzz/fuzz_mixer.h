// The mixer shared by the sound and music targets.
#pragma once

// Opens the mixer as the checker does, on SDL's silent driver, for the whole
// run, with the device paused so that its thread mixes nothing, and turns the
// debug log off (refused files would each write a line).
void fuzzOpenSilentMixer();
