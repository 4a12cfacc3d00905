// A picture's fingerprint as three words of a recording's line:
// "DEPTH WIDTHxHEIGHT DATA", DATA being its means packed with zlib in base64
// ("-" for a display with a palette, which keeps none).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "picture_fingerprint.h"

// The largest picture side a fingerprint may name.
inline constexpr int kMaxFingerprintSide = 8192;

// The three words of `fingerprint`, separated by spaces.
std::string fingerprintWords(const PictureFingerprint& fingerprint);

// Tells why the three words cannot be a fingerprint ("" when they may be one):
// looks at their form only, not at the packed means, so a whole recording is
// read quickly; readFingerprint unpacks them.
std::string fingerprintWordsProblem(std::string_view depth, std::string_view size, std::string_view data);

// The fingerprint of three words that fingerprintWordsProblem accepts; none
// when the packed means are broken or not as many as the size needs.
std::optional<PictureFingerprint> readFingerprint(const std::string& words);
