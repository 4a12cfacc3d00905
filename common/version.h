// The version of the player and menuforge, set once in the top CMakeLists.txt.
#pragma once

inline constexpr const char* kVersion = QUON_VERSION;
