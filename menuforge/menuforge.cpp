#include "menuforge.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_io.h"
#include "folder_lock.h"
#include "folder_sync.h"
#include "game_listing.h"
#include "icon_limits.h"
#include "path_rules.h"
#include "program_dir.h"
#include "selector_files.h"
#include "selector_texts.h"
#include "text.h"
#include "version.h"

#ifndef QUON_PLAYER_NAME
#define QUON_PLAYER_NAME "quon-player"
#endif

namespace {

// The folders the generated files go into.
const char* const kSelectorFolders[] = {"selector", "selector/zones", "selector/images"};

// What "--help" prints.
constexpr const char* kUsage =
    "usage: menuforge [--help | --version | --data-folder DATA --user-folder USER]\n"
    "Writes the selector game into selector/ beside the program: one icon for each\n"
    "game folder beside it that holds a game.ini. The player runs it at every start.\n"
    "  --help                 print this help and exit (also -help, -h)\n"
    "  --version              print the version and exit (also -version)\n"
    "  --data-folder DATA     with --user-folder: list the games of USER and of DATA\n"
    "  --user-folder USER     (USER's win) and write the selector into USER/selector/\n";

// The folders given on the command line; both empty in the portable layout.
struct BuilderFolders {
    std::string data;
    std::string user;
};

// Reports a file or folder that could not be made.
void reportFailure(const char* what, const std::string& path, const std::string& error) {
    std::fprintf(stderr, "menuforge: cannot %s %s: %s\n", what, path.c_str(), error.c_str());
}

// The image element for a game: its icon copy in the selector, copied there the
// first time from the game's "images/icon"; the default tile when there is none.
std::string gameImage(const ListedGame& game) {
    const std::string& dir = game.dir;
    const std::string copy = "selector/images/" + dir;
    if (isReadableFile(copy)) return iconElement(dir, true);
    const std::string icon = game.path + "/images/icon";
    if (!isReadableFile(icon)) return iconElement(dir, false);
    return iconElement(dir, copyFileWhole(icon, copy, kMaxIconFileBytes));
}

// Reads "--data-folder DATA" and "--user-folder USER" into `folders`; every
// other argument is named on stderr and ignored. False, with a line on stderr,
// when only one is given or one is not an absolute path.
bool readFolderArguments(int argc, const char* const* argv, BuilderFolders& folders) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        std::string* target = word == "--data-folder" ? &folders.data : word == "--user-folder" ? &folders.user : nullptr;
        if (target && i + 1 < argc && argv[i + 1]) {
            *target = argv[++i];
            continue;
        }
        std::fprintf(stderr, "menuforge: unknown argument \"%s\" ignored (see menuforge --help)\n", word.c_str());
    }
    if (folders.data.empty() && folders.user.empty()) return true;
    if (!isAbsolutePath(folders.data) || !isAbsolutePath(folders.user)) {
        std::fprintf(stderr, "menuforge: --data-folder and --user-folder go together, each naming an absolute folder\n");
        return false;
    }
    return true;
}

// Writes one generated file; false (the writer reported why) when it cannot.
bool writeGenerated(const std::string& path, const std::string& text) {
    return replaceFile(path, text);
}

}  // namespace

int buildSelector(const std::string& dataFolder) {
    // makeFolder says why a folder that cannot be made (or synced) fails the run.
    for (const char* folder : kSelectorFolders) {
        if (!makeFolder(folder, 0755)) return 1;
    }
    // One run at a time: two players starting at once run menuforge twice, and
    // the second waits for the first, then finds the selector right. A lock
    // file that cannot be made leaves the run unlocked: then nothing can be
    // written there either, and a write that is needed says so.
    const FolderLock runLock = FolderLock::take("selector", true);
    std::vector<ListedGame> games = listGames(".");
    if (!dataFolder.empty()) addShippedGames(games, listGames(dataFolder));
    std::vector<std::string> images;
    for (const ListedGame& game : games) images.push_back(gameImage(game));
    const int count = static_cast<int>(games.size());
    const bool written = writeGenerated("selector/objects.xml", objectsText(games, images)) &&
                         writeGenerated("selector/actions.xml", actionsText(games, QUON_PLAYER_NAME)) &&
                         writeGenerated("selector/zones/selector.ini", zoneIniText(selectorGrid(count))) &&
                         writeGenerated("selector/zones/selector.map", zoneMapText(count));
    return written ? 0 : 1;
}

int runMenuforge(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        if (word == "--help" || word == "-help" || word == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (word == "--version" || word == "-version") {
            std::printf("menuforge %s\n", kVersion);
            return 0;
        }
    }
    BuilderFolders folders;
    if (!readFolderArguments(argc, argv, folders)) return 1;
    setFileErrorPrefix("menuforge");
    if (folders.user.empty()) {
        enterProgramDirectory(argc > 0 ? argv[0] : nullptr);
        return buildSelector();
    }
    // The selector is written into the user folder; the shipped games are only read.
    if (chdir(folders.user.c_str()) != 0) {
        reportFailure("enter", folders.user, std::strerror(errno));
        return 1;
    }
    return buildSelector(folders.data);
}
