// Files the player itself writes in the user's configuration folder (the
// controls and the preferences): where each is written and the atomic write
// that makes the folder first. settings.ini is never written here.
#pragma once

#include <string>

// The path `file` is written to: the first of its places (userConfigFileCandidates)
// where it exists, else the first place, the user's configuration folder.
std::string userConfigWritePath(const std::string& file);

// Writes `text` to `path` through the atomic writer, making the folders above it
// when they are missing; false, with one standard-error line, when it fails.
bool writeUserConfigFile(const std::string& path, const std::string& text);
