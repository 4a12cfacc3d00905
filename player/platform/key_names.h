// SDL's own key names, looked up ignoring case and blanks, so "Right Ctrl",
// "right ctrl" and "RightCtrl" all name the same key.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

// The form names are compared in: ASCII letters lower-cased, blanks and tabs dropped.
std::string keyNameKey(std::string_view name);

// The key SDL names `name` (case and blanks ignored); none when no key has that
// name. SDL knows its names only once its video part is started.
std::optional<SDLKey> keyFromName(std::string_view name);

// SDL's name of `key` ("right ctrl").
std::string keyName(SDLKey key);
