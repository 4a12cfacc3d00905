#include "ini_lines.h"

#include <string_view>

namespace {

// White space of the INI dialect: the space and characters 9 to 13.
bool isIniSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tells whether a comment starts at position `i` of a raw line.
bool commentStartsAt(std::string_view raw, std::size_t i) {
    const char c = raw[i];
    if (c == '#' || c == ';') return true;
    return c == '/' && i + 1 < raw.size() && (raw[i + 1] == '/' || raw[i + 1] == '*');
}

// The line with white space outside quotes and comments dropped.
std::string compact(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    bool inQuotes = false;
    bool inComment = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"' && !inComment && (i == 0 || raw[i - 1] != '\\')) inQuotes = !inQuotes;
        if (!inQuotes && !inComment) {
            if (isIniSpace(c)) continue;
            if (commentStartsAt(raw, i)) inComment = true;
        }
        text.push_back(c);
    }
    return text;
}

// Tells whether a compacted line is a comment line.
bool isCommentLine(const std::string& text) {
    return text[0] == '#' || text[0] == ';' || text.compare(0, 2, "//") == 0;
}

// Indexes one line at a time, keeping the group and an open block comment.
class LineIndexer {
public:
    // Files line `number` (its raw text without the line feed).
    void add(std::string_view raw, std::size_t number) {
        if (inBlockComment_) {
            if (raw.find("*/") != std::string_view::npos) {
                inBlockComment_ = false;
                lines_.openComment = 0;
            }
            return;
        }
        const std::string text = compact(raw);
        if (text.empty() || isCommentLine(text)) return;
        if (text.compare(0, 2, "/*") == 0) {
            inBlockComment_ = text.find("*/", 2) == std::string::npos;
            if (inBlockComment_) lines_.openComment = number;
            return;
        }
        if (text[0] == '[') {
            addGroup(text, number);
            return;
        }
        const std::size_t equals = text.find('=', 1);
        if (equals == std::string::npos) {
            lines_.unreadable.push_back(number);
            return;
        }
        const auto entry = std::make_pair(group_, text.substr(0, equals));
        if (!lines_.entries.emplace(entry, number).second) lines_.repeated.emplace_back(entry, number);
    }

    // Hands the finished index over.
    IniLines finish() { return std::move(lines_); }

private:
    // Files a group line; one without "]" is unreadable.
    void addGroup(const std::string& text, std::size_t number) {
        const std::size_t close = text.find(']');
        if (close == std::string::npos) {
            lines_.unreadable.push_back(number);
            return;
        }
        group_ = text.substr(1, close - 1);
        lines_.groups.emplace(group_, number);
    }

    IniLines lines_;
    std::string group_;
    bool inBlockComment_ = false;
};

}  // namespace

IniLines indexIniLines(const std::string& text) {
    LineIndexer indexer;
    const std::string_view all(text);
    std::size_t start = 0;
    for (std::size_t number = 1; start < all.size(); ++number) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        indexer.add(all.substr(start, end - start), number);
        start = end + 1;
    }
    return indexer.finish();
}
