#include "game_listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "ini.h"
#include "text.h"

namespace {

// The author that marks a game as the selector itself (compared exactly).
constexpr const char* kSelectorAuthor = "menuforge";

// Owns an open directory stream.
using DirHandle = std::unique_ptr<DIR, int (*)(DIR*)>;

// Tells whether `path` names a directory, links followed.
bool isDirectory(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads the name and author of the game in `path` from its game.ini.
ListedGame readGame(const std::string& dir, const std::string& path) {
    ListedGame game;
    game.dir = dir;
    iniOpen(formatText("%s/game.ini", path.c_str()));
    game.name = iniReadText("general", "game_name", dir);
    game.author = iniReadText("general", "game_author", "unknown");
    iniClose();
    return game;
}

}  // namespace

bool isReadableFile(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), R_OK) == 0;
}

std::vector<ListedGame> listGames(const std::string& folder) {
    std::vector<ListedGame> games;
    DirHandle dir(opendir(folder.c_str()), &closedir);
    if (!dir) return games;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        const std::string path = folder == "." ? name : formatText("%s/%s", folder.c_str(), name.c_str());
        if (!isDirectory(path) || !isReadableFile(formatText("%s/game.ini", path.c_str()))) continue;
        ListedGame game = readGame(name, path);
        if (game.author != kSelectorAuthor) games.push_back(std::move(game));
    }
    return games;
}
