// Writing the selector's files so that a failed write never leaves half a file.
#pragma once

#include <string>

// Replaces the file at `path` with `text` through the atomic writer, unless it
// is a regular file that already holds exactly `text` (then nothing is written);
// false, after a line on standard error, when it cannot, leaving the old file as it was.
bool replaceFile(const std::string& path, const std::string& text);

// Copies the regular file `from` (never through a link) of at most `cap` bytes
// to `to` whole, through the atomic writer; false, after a line on standard
// error, when it cannot or the file is larger.
bool copyFileWhole(const std::string& from, const std::string& to, long long cap);
