// The names of the saved game: each spelled once, in save_names.cpp.
#include "save_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "folder_lock.h"

namespace {

TEST(SaveNames, TheFolderTheSavedGameAndTheLockKeepTheirNames) {
    EXPECT_EQ(saveFolderName(), "save");
    EXPECT_EQ(savedGameFileName(), "save.ini");
    EXPECT_EQ(saveLockFileName(), std::string(kFolderLockName));
    EXPECT_EQ(saveLockFileName(), ".lock");
    EXPECT_EQ(saveFileShownPath("mossbrook", "save.ini"), "mossbrook/save/save.ini");
}

// A zone's map file name from the zone's name and back; names that are no map
// file of a zone give no zone.
TEST(SaveNames, AZoneNameGoesToItsMapFileAndBack) {
    struct Case {
        std::string file;
        std::optional<std::string> zone;
    };
    const Case cases[] = {
        {"forest.map", "forest"},
        {"a.b.map", "a.b"},
        {"x.map.map", "x.map"},
        {".map", std::nullopt},
        {"forest.ini", std::nullopt},
        {"forest.mapx", std::nullopt},
        {"forest", std::nullopt},
        {"", std::nullopt},
        {"../forest.map", std::nullopt},
        {"woods/forest.map", std::nullopt},
        {"/tmp/forest.map", std::nullopt},
        {"a\\b.map", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoneOfMapFileName(c.file), c.zone) << c.file;
        if (c.zone) {
            EXPECT_EQ(zoneMapFileName(*c.zone), c.file) << c.file;
        }
    }
    EXPECT_EQ(zoneMapFileName("forest"), "forest.map");
    EXPECT_EQ(zoneMapExtension(), ".map");
}

// The source of `path` without its comment lines and the comments that end a line.
std::string codeOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string code;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
        const std::size_t trailing = line.find(" // ");
        code += line.substr(0, trailing) + "\n";
    }
    return code;
}

// Every name of the saved game comes from save_names.cpp, so that the folder and
// its files are named in one place.
TEST(SaveNames, NoOtherSourceSpellsTheSaveFolderOrTheSavedGame) {
    const std::filesystem::path root = QUON_SOURCE_DIR;
    for (const char* folder : {"player", "menuforge"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            if (entry.path().filename() == "save_names.cpp") continue;
            const std::string code = codeOf(entry.path());
            for (const char* name : {"\"save\"", "save.ini", "/save/", "/save\"", "\"save/"}) {
                EXPECT_EQ(code.find(name), std::string::npos) << entry.path() << " spells " << name;
            }
        }
    }
}

}  // namespace
