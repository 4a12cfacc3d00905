#include "game_font.h"

#include <optional>

#include "data_place.h"
#include "game_files.h"

namespace {

// Opens the player's own font `name` at `points`; none when it is missing or cannot be opened.
OpenedFont openPlayerFont(const std::string& name, const std::string& playerFolder, int points) {
    const std::optional<std::string> path = fontFilePath(name, playerFolder);
    if (!path) return OpenedFont{nullptr, "not in the player's fonts folder"};
    return openFontFile(*path, points, FontSource::Player);
}

}  // namespace

OpenedFont openGameFontFile(const std::string& name, int points, const FontProblemReport& report,
                            const std::string& playerFolder) {
    if (!gameHasFontEntry(name)) return openPlayerFont(name, playerFolder, points);
    const std::string file = gameFileName("fonts", name);
    // The gateway says itself why it refuses an entry.
    const std::optional<std::string> path = gameFontFilePath(name);
    OpenedFont own = path ? openFontFile(*path, points, FontSource::Game)
                          : OpenedFont{nullptr, "not an ordinary file inside the game of at most 32 MiB"};
    if (own.font) return own;
    report(file, own.problem);
    OpenedFont fallback = openPlayerFont(name, playerFolder, points);
    if (!fallback.font && name != kPlayerFontName) fallback = openPlayerFont(kPlayerFontName, playerFolder, points);
    return fallback;
}
