#include "game_listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "ini.h"
#include "path_rules.h"
#include "text.h"
#include "file_system.h"
#include "unique_fd.h"

namespace {

// The author that marks a game as the selector itself (compared exactly).
constexpr const char* kSelectorAuthor = "menuforge";

// Tells whether `path` names a directory, links followed.
bool isDirectory(const std::string& path) {
    return pathStatus(path, true).kind == EntryKind::Folder;
}

// Reads the name and author of the game in `path` from its game.ini.
ListedGame readGame(const std::string& dir, const std::string& path) {
    ListedGame game;
    game.dir = dir;
    game.path = path;
    iniOpen(path + "/game.ini");
    game.name = iniReadText("general", "game_name", dir);
    game.author = iniReadText("general", "game_author", "unknown");
    iniClose();
    return game;
}

// A folder name fit for a terminal line: control characters shown as "?".
std::string printableName(std::string name) {
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return name;
}

// Why a game in folder `dir` could not be started by the selector's command
// line, or null when it can: the command is split at blanks, the XML attribute
// that holds it turns line breaks into blanks, and the player takes only a
// plain folder name.
const char* unstartableReason(const std::string& dir) {
    if (dir == "." || dir == "..") return "it is not a folder name";
    for (const char c : dir) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte < 0x20 || byte == 0x7F) return "its name holds a blank or a control character";
    }
    if (!isValidUtf8(dir)) return "its name is not UTF-8 text";
    return nullptr;
}

}  // namespace

bool isReadableFile(const std::string& path) {
    if (pathStatus(path, true).kind != EntryKind::Regular) return false;
    const UniqueFd file(openForReading(path, true));
    return file.get() >= 0;
}

std::vector<ListedGame> listGames(const std::string& folder) {
    std::vector<ListedGame> games;
    const std::optional<std::vector<std::string>> listed = folderEntryNames(folder);
    if (!listed) return games;
    // "." and ".." are folders of the listing too: one holding a game is named as one the player cannot start.
    std::vector<std::string> names = {".", ".."};
    names.insert(names.end(), listed->begin(), listed->end());
    for (const std::string& name : names) {
        const std::string path = folder == "." ? name : folder + "/" + name;
        if (!isDirectory(path) || !isReadableFile(path + "/game.ini")) continue;
        if (const char* reason = unstartableReason(name)) {
            std::fprintf(stderr, "menuforge: skipping the game in folder \"%s\": %s, so it cannot be started\n",
                         printableName(name).c_str(), reason);
            continue;
        }
        ListedGame game = readGame(name, path);
        if (game.author != kSelectorAuthor) games.push_back(std::move(game));
    }
    return games;
}

void addShippedGames(std::vector<ListedGame>& games, const std::vector<ListedGame>& shipped) {
    const std::size_t own = games.size();
    for (const ListedGame& game : shipped) {
        const auto end = games.begin() + static_cast<std::ptrdiff_t>(own);
        const bool shadowed =
            std::any_of(games.begin(), end, [&](const ListedGame& mine) { return sameEntryName(mine.dir, game.dir); });
        if (!shadowed) games.push_back(game);
    }
}
