#include "menuforge.h"

#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "game_listing.h"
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
    "usage: menuforge [--help | --version]\n"
    "Writes the selector game into selector/ beside the program: one icon for each\n"
    "game folder beside it that holds a game.ini. The player runs it at every start.\n"
    "  --help     print this help and exit (also -help, -h)\n"
    "  --version  print the version and exit (also -version)\n";

// Reports a file or folder that could not be made.
void reportFailure(const char* what, const std::string& path, const std::string& error) {
    std::fprintf(stderr, "menuforge: cannot %s %s: %s\n", what, path.c_str(), error.c_str());
}

// The image element for a game: its icon copy in the selector, copied there the
// first time from the game's "images/icon"; the default tile when there is none.
std::string gameImage(const std::string& dir) {
    const std::string copy = formatText("selector/images/%s", dir.c_str());
    if (isReadableFile(copy)) return iconElement(dir, true);
    const std::string icon = formatText("%s/images/icon", dir.c_str());
    if (!isReadableFile(icon)) return iconElement(dir, false);
    return iconElement(dir, copyFileWhole(icon, copy));
}

// Writes one generated file; false (the writer reported why) when it cannot.
bool writeGenerated(const std::string& path, const std::string& text) {
    return replaceFile(path, text);
}

}  // namespace

int buildSelector() {
    for (const char* folder : kSelectorFolders) {
        std::string error;
        if (!ensureFolder(folder, error)) {
            reportFailure("create", folder, error);
            return 1;
        }
    }
    const std::vector<ListedGame> games = listGames(".");
    std::vector<std::string> images;
    for (const ListedGame& game : games) images.push_back(gameImage(game.dir));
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
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "menuforge: unknown argument \"%s\" ignored (see menuforge --help)\n",
                     argv[i] ? argv[i] : "");
    }
    setFileErrorPrefix("menuforge");
    enterProgramDirectory(argc > 0 ? argv[0] : nullptr);
    return buildSelector();
}
