#include "name_check.h"

#include <algorithm>
#include <cctype>

#include "file_system.h"
#include "platform_state.h"

namespace {

// At most this many misnamed files are reported for one game.
constexpr int kMostNameFindings = 20;

// The extensions of the files a game is made of, lower case.
const std::vector<std::string> kKnownExtensions = {"png", "jpg", "jpeg", "bmp", "gif", "tga", "ogg", "wav",
                                                   "mod", "xm",  "s3m",  "it",  "mp3", "flac", "map", "ini",
                                                   "xml", "tmx", "tsx",  "ttf", "otf"};

// The last extension of `name` in lower case ("" when none), and the name without it.
std::pair<std::string, std::string> splitExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {name, ""};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {name.substr(0, dot), extension};
}

// Tells whether `extension` is one of the game's kinds of file.
bool known(const std::string& extension) {
    return std::find(kKnownExtensions.begin(), kKnownExtensions.end(), extension) != kKnownExtensions.end();
}

// Warns about the files of `folder` ("" for the game's own) whose name ends in
// two extensions, the inner one a game file's, the outer one that or ".txt".
void checkFolder(CheckContext& check, const std::string& folder, int& reported) {
    const std::string path = platformState().GameDir + (folder.empty() ? "" : "/" + folder);
    const std::optional<std::vector<std::string>> entries = folderEntryNames(path);
    if (!entries) return;
    for (const std::string& name : *entries) {
        const auto [stem, outer] = splitExtension(name);
        const auto [inner, innerExtension] = splitExtension(stem);
        if (inner.empty() || !known(innerExtension) || (!known(outer) && outer != "txt")) continue;
        if (reported++ >= kMostNameFindings) return;
        const std::string file = folder.empty() ? name : folder + "/" + name;
        if (pathStatus(path + "/" + name, false).kind != EntryKind::Regular) continue;
        check.findings.warning(file, 0,
                               "the name ends in a second extension: the player does not take this file for \"" +
                                   stem + "\" (rename it so, unless the game names it with both)");
    }
}

}  // namespace

void checkFileNames(CheckContext& check) {
    int reported = 0;
    for (const char* folder : {"", "zones", "images", "sounds", "music", "cutscenes"}) checkFolder(check, folder, reported);
}
