// Points XDG_CONFIG_HOME at a scratch folder for as long as it lives, so that
// what the player reads and writes in the user's configuration folder stays there.
#pragma once

#include <cstdlib>
#include <string>

#include "file_system.h"
#include "test_files.h"

class ConfigHome {
public:
    // Sets XDG_CONFIG_HOME to a fresh scratch folder.
    ConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setEnvironment("XDG_CONFIG_HOME", scratch.path().c_str());
    }
    // Puts the old value back.
    ~ConfigHome() { setEnvironment("XDG_CONFIG_HOME", hadOld_ ? old_.c_str() : nullptr); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    // The path of the player's file `name` in the folder.
    std::string file(const std::string& name) const { return scratch.at("quon-player/" + name); }

    ScratchDir scratch;

private:
    std::string old_;
    bool hadOld_ = false;
};
