// What reading a map drawn in the Tiled editor found wrong: each problem names
// the game's file (the map or one of its tileset files) and the line.
#pragma once

#include <string>
#include <vector>

// One fault in a map or tileset file; `error` where the player cannot do what
// the file asks, else a warning.
struct TiledProblem {
    std::string file;  // relative to the game's folder: "zones/room.tmx"
    int line = 0;      // from 1; 0 when no line applies
    bool error = true;
    std::string message;
};

// The problems of one reading, in the order found.
class TiledProblems {
public:
    // Notes an error in `file` at `line`.
    void error(const std::string& file, int line, const std::string& message) {
        list_.push_back(TiledProblem{file, line, true, message});
    }
    // Notes a warning in `file` at `line`.
    void warning(const std::string& file, int line, const std::string& message) {
        list_.push_back(TiledProblem{file, line, false, message});
    }
    // Every problem so far.
    const std::vector<TiledProblem>& all() const { return list_; }

private:
    std::vector<TiledProblem> list_;
};
