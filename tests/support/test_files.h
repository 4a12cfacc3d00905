// Scratch folders and files for tests.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "file_system.h"

// The scratch folders not removed yet, each with the process that made it (a
// forked child inherits its parent's).
inline std::map<std::string, pid_t>& liveScratchDirs() {
    static std::map<std::string, pid_t> live;
    // A test that ends its process with exit() (an EXPECT_EXIT statement, a
    // death test's child running the test again) unwinds no stack: its folders
    // are removed here. Registered after `live` is made, so it runs first.
    static const bool removedAtExit = std::atexit([] {
        for (const auto& [path, owner] : liveScratchDirs()) {
            std::error_code ignored;
            if (owner == getpid()) std::filesystem::remove_all(path, ignored);
        }
        liveScratchDirs().clear();
    }) == 0;
    (void)removedAtExit;
    return live;
}

// A fresh folder under the system's temporary directory ($TMPDIR), removed
// with its content when the owner goes or the process exits. Only the process
// that made it removes it: a forked child that unwinds or exits leaves its
// parent's folder alone.
class ScratchDir {
public:
    ScratchDir() : owner_(getpid()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quon-test-XXXXXX").u8string();
        makeUniqueFolder(pattern);
        path_ = pattern;
        liveScratchDirs().emplace(path_, owner_);
    }
    ~ScratchDir() {
        if (getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        liveScratchDirs().erase(path_);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder's path.
    const std::string& path() const { return path_; }
    // The path of `relative` inside the folder.
    std::string at(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes `content` to `relative`, creating the folders on the way; returns its path.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = at(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    pid_t owner_;
    std::string path_;
};

// Returns the whole content of a file, or "" when it can't be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry of `folder` by name with the content of each (none for a missing folder).
inline std::map<std::string, std::string> folderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readWholeFile(entry.path().string());
    }
    return files;
}
