// What the checks of a map's and a floor's text share: the cells counted line by
// line to name the row that goes wrong, the word that stands where a number
// should, and the line where the text ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check_context.h"

// The count of cells on each line of a map text, in line order.
class CellLines {
public:
    // Counts a cell on line `line` (lines come in order).
    void add(int line);
    // When most lines hold `width` cells (one row a line, as nearly everyone
    // writes a map), returns the first line that does not and its count.
    std::optional<std::pair<int, int>> oddRow(int width) const;
    // Each line that holds cells with its count, in line order.
    const std::vector<std::pair<int, int>>& lines() const { return perLine_; }

private:
    std::vector<std::pair<int, int>> perLine_;  // (line, cells on it)
};

// Returns the word at `offset` of `text`: up to the next blank or comma, at least one character.
std::string wordAt(const std::string& text, std::size_t offset);

// Returns the line of the last character of `text` that is not white space; 0 when there is none.
int lastTextLine(const std::string& text, const LineIndex& lines);
