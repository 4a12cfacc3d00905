// The choices the player's settings screen makes, kept in preferences.ini in the
// user's configuration folder (beside settings.ini, which only the user writes):
//
//   [sound]
//   music = 80
//   effects = 100
//   [window]
//   scale = 3
//   fullscreen = no
//   [text]
//   large = no
//   speech = no
//
// Read at start-up and written, atomically, each time a choice changes. A file
// that cannot be read or has a mistake is one standard-error line, and every
// choice keeps its default.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// The largest preferences file read (64 KiB); a larger one is taken as damaged.
inline constexpr std::size_t kMaxPreferencesFileBytes = std::size_t{1} << 16;
// The file's name in the user's configuration folder.
inline constexpr const char* kPreferencesFileName = "preferences.ini";

// The player's own choices, over what the game sets.
struct Preferences {
    int musicVolume = 100;   // percent of the music's volume the game sets
    int soundVolume = 100;   // percent of every sound's volume the game sets
    int windowScale = 0;     // the window's enlargement; 0: the one the player picks
    bool fullscreen = false;
    bool largeText = false;  // the game's font drawn half as large again
    bool speech = false;     // text to speech
    // Tells whether two sets of choices are the same.
    bool operator==(const Preferences& other) const;
};

// Reads `text`, the file at `path`: the choices, or none when the file has a
// mistake, which is then one line to `report` naming the file.
std::optional<Preferences> parsePreferences(const std::string& text, const std::string& path,
                                            const std::function<void(const std::string&)>& report);

// Lays choices out as a preferences file that reads back as the same choices.
std::string preferencesText(const Preferences& preferences);

// The choices of the preferences file in the user's configuration folder, the
// defaults without one or when it is damaged (then one standard-error line).
Preferences loadPreferences();

// Writes the choices to the preferences file atomically; false, with one
// standard-error line, when that fails.
bool savePreferences(const Preferences& preferences);

// The choices in use while the player runs.
Preferences& currentPreferences();
