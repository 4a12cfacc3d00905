#include "line_diff.h"

#include <vector>

#include "text.h"

namespace {

// Splits `text` into lines (without their line feeds); a last line without one counts too.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string lineDiff(const std::string& before, const std::string& after) {
    if (before == after) return std::string();
    const std::vector<std::string> a = splitLines(before);
    const std::vector<std::string> b = splitLines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    std::string diff = formatText("@@ line %zu\n", head + 1);
    for (std::size_t i = head; i < a.size() - tail; ++i) diff += "-" + a[i] + "\n";
    for (std::size_t i = head; i < b.size() - tail; ++i) diff += "+" + b[i] + "\n";
    // Texts that differ only in a last line feed have no differing line.
    if (head == a.size() - tail && head == b.size() - tail) diff += "(the line feed at the end differs)\n";
    return diff;
}
