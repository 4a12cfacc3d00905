// What a check of a game found: one finding per mistake, with the file and line
// it concerns, and the report printed in the form compilers use.
#pragma once

#include <string>
#include <vector>

// How bad a finding is: an error stops the game doing what the author meant; a
// warning is something that works, but likely not as intended.
enum class Severity { Error, Warning };

// One mistake found in a game's files.
struct Finding {
    std::string file;  // relative to the game's folder, e.g. "zones/room.map"
    int line = 0;      // from 1; 0 when no line applies
    Severity severity = Severity::Error;
    std::string message;
};

// The findings of one check, in the order they were found.
class Findings {
public:
    // Records an error in `file` at `line` (0: none).
    void error(const std::string& file, int line, const std::string& message);
    // Records a warning in `file` at `line` (0: none).
    void warning(const std::string& file, int line, const std::string& message);
    // Every finding so far.
    const std::vector<Finding>& all() const { return findings_; }
    // How many findings have this severity.
    int count(Severity severity) const;

private:
    std::vector<Finding> findings_;
};

// One report line: "DIR/FILE:LINE: error: MESSAGE" (no ":LINE" for line 0).
std::string findingLine(const std::string& dir, const Finding& finding);

// The summary line: "DIR: 2 errors, 1 warning".
std::string summaryLine(const std::string& dir, const Findings& findings);
