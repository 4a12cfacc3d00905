// The player's settings file, settings.ini, which only the user writes: first
// $XDG_CONFIG_HOME/quon-player/settings.ini (~/.config/quon-player/settings.ini
// when XDG_CONFIG_HOME is unset, empty or relative), and when there is none,
// settings.ini in the player's folder. Nothing a game ships is read here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The largest settings file read (1 MiB); a larger one is refused whole.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// What the user allows and chooses for every game.
struct UserSettings {
    // [execl] any_program: games may start any program, not only the player.
    bool anyProgram = false;
};

// The paths of the user's configuration file `file`, in the order they are
// looked for, given the two variables' values (null when unset).
std::vector<std::string> userConfigFileCandidates(const std::string& file, const char* xdgConfigHome,
                                                  const char* home);

// Reads settings from `text`, the file at `path`; each mistake is one line to `report`.
UserSettings parseUserSettings(const std::string& text, const std::string& path,
                               const std::function<void(const std::string&)>& report);

// The settings of the first settings file that exists; the defaults without
// one. A file that cannot be read, and each mistake, is one standard-error line.
UserSettings loadUserSettings();
