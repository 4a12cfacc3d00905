// Helpers shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stops the run (a finding for libFuzzer) with `what` on standard error when `holds` is false.
void fuzzCheck(bool holds, const char* what);

// Stops the run when two texts differ, printing both and where they part.
void fuzzCheckEqual(const std::string& first, const std::string& second, const char* what);

// The fuzz input as a string of bytes.
std::string fuzzInputText(const uint8_t* data, size_t size);

// Makes a fresh folder under the system's temporary folder, its name starting
// with `prefix`, removed when the run ends; returns its path.
std::string makeScratchFolder(const std::string& prefix);

// Starts SDL's video on the dummy driver with a 320 x 240 mode of 32 bits, so
// pictures are converted to the display format as in the game.
void startDummyVideo();
