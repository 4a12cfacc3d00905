#include "key_names.h"

#include <unordered_map>

namespace {

// SDL's name for a key it has no name for.
constexpr std::string_view kUnknownKeyName = "unknown key";

// Builds the table from every key SDL names; empty while SDL's video part is not started.
std::unordered_map<std::string, SDLKey> buildTable() {
    std::unordered_map<std::string, SDLKey> table;
    for (int key = SDLK_FIRST; key < SDLK_LAST; ++key) {
        const char* name = SDL_GetKeyName(static_cast<SDLKey>(key));
        if (name == nullptr || kUnknownKeyName == name) continue;
        table.emplace(keyNameKey(name), static_cast<SDLKey>(key));  // the first key of a name keeps it
    }
    return table;
}

// The table, built on first use once SDL knows its names.
const std::unordered_map<std::string, SDLKey>& table() {
    static std::unordered_map<std::string, SDLKey> names;
    if (names.empty()) names = buildTable();
    return names;
}

}  // namespace

std::string keyNameKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        if (c == ' ' || c == '\t') continue;
        key.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

std::optional<SDLKey> keyFromName(std::string_view name) {
    const auto& names = table();
    const auto found = names.find(keyNameKey(name));
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::string keyName(SDLKey key) {
    const char* name = SDL_GetKeyName(key);
    return name ? name : std::string(kUnknownKeyName);
}
