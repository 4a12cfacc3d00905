// Where the groups and entries of an INI text stand: the INI reader keeps no line
// numbers, so messages about a settings file of the user find them here. Lines
// are read as the reader reads them (blanks outside quotes dropped, comment
// lines and block comments skipped).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Line numbers (from 1) of one INI text.
struct IniLines {
    std::map<std::string, std::size_t> groups;                              // group name -> first line
    std::map<std::pair<std::string, std::string>, std::size_t> entries;     // (group, key) -> first line
    std::vector<std::size_t> unreadable;  // lines that are no group, entry or comment
    // Entries whose key stands earlier in the same group: (group, key) and the later line.
    std::vector<std::pair<std::pair<std::string, std::string>, std::size_t>> repeated;
    std::size_t openComment = 0;  // the line of a block comment that never ends; 0: none
};

// Indexes every line of `text` in one pass; the leading section's group name is "".
IniLines indexIniLines(const std::string& text);
