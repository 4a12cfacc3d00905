// Writing the selector's files so that a failed write never leaves half a file.
#pragma once

#include <string>

// Creates the folder `path` when it is missing; false (with `error` set) when it cannot.
bool ensureFolder(const std::string& path, std::string& error);

// Replaces the file at `path` with `text`, through a temporary file renamed over
// it; false (with `error` set) when it cannot, leaving the old file as it was.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);

// Copies the file `from` to `to` whole, through a temporary file in the folder
// `to` lies in; false (with `error` set) when it cannot, leaving nothing behind.
bool copyFileWhole(const std::string& from, const std::string& to, std::string& error);
