/*
 * Counts the cells on each line of a map text and picks out the first row whose count strays from
 * the expected width, beside two small helpers that locate a word and the last line holding text.
 */
#include "cell_lines.h"

#include <algorithm>

void CellLines::add(int line) {
    if (perLine_.empty() || perLine_.back().first != line) perLine_.emplace_back(line, 0);
    ++perLine_.back().second;
}

std::optional<std::pair<int, int>> CellLines::oddRow(int width) const {
    std::size_t fullRows = 0;
    for (const auto& [line, count] : perLine_) fullRows += count == width ? 1 : 0;
    // Exactly half is enough: with width 10 and counts 10 and 9, fullRows * 2 is 2, not below 2,
    // so the line with 9 is returned.
    if (fullRows * 2 < perLine_.size()) return std::nullopt;
    for (const auto& entry : perLine_) {
        if (entry.second != width) return entry;
    }
    return std::nullopt;
}

std::string wordAt(const std::string& text, std::size_t offset) {
    std::size_t end = text.find_first_of(" \t\r\n,", offset);
    if (end == std::string::npos || end == offset) end = std::min(text.size(), offset + 1);
    return text.substr(offset, end - offset);
}

int lastTextLine(const std::string& text, const LineIndex& lines) {
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return last == std::string::npos ? 0 : lines.lineAt(last);
}
