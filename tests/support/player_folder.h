// A player's folder for the checker: a scratch folder whose "fonts" folder holds
// the default font under the name game.ini's "font" key uses. The test target
// defines QUON_TEST_FONT, the font file installed with the player.
#pragma once

#include <filesystem>
#include <string>

#include "test_files.h"

class PlayerFolder {
public:
    PlayerFolder() {
        std::filesystem::create_directories(dir_.at("fonts"));
        std::filesystem::copy_file(QUON_TEST_FONT, dir_.at("fonts/dejavusans.ttf"));
    }

    // The folder's path.
    const std::string& path() const { return dir_.path(); }

private:
    ScratchDir dir_;
};

// One player's folder shared by the tests of a program, removed at its end.
inline const PlayerFolder& sharedPlayerFolder() {
    static const PlayerFolder folder;
    return folder;
}
