// The INI dialect: reading text into a typed document and laying a document
// out again. Every step works on whole strings with linear scans, so huge lines,
// huge names and unterminated quotes or comments cost time in proportion to
// their size and nothing more.
#include "ini_document.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Longest part of a raw line quoted in a report, so one huge line cannot flood a log.
constexpr std::size_t kReportedLineLimit = 200;

// White space of the dialect: the space and characters 9 to 13 (tab to carriage return).
bool isIniSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tells whether `c` is a decimal digit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lower-cases an ASCII letter; other bytes are returned unchanged.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares two texts ignoring the case of ASCII letters.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != asciiLower(word[i])) return false;
    }
    return true;
}

// Tells whether `text` starts with `prefix`.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Tells whether a value is wrapped in a pair of double quotes.
bool isQuoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// An int value: optional "-", then 1 to 10 digits whose number fits a signed 32-bit int.
bool isIntText(std::string_view value) {
    const std::size_t start = (!value.empty() && value[0] == '-') ? 1 : 0;
    const std::size_t digits = value.size() - start;
    if (digits < 1 || digits > 10) return false;
    long long magnitude = 0;  // ten digits always fit in 64 bits
    for (std::size_t i = start; i < value.size(); ++i) {
        if (!isDigit(value[i])) return false;
        magnitude = magnitude * 10 + (value[i] - '0');
    }
    const long long number = start == 1 ? -magnitude : magnitude;
    return number >= INT_MIN && number <= INT_MAX;
}

// A float value: optional "-", digits, ".", digits, with at least one digit in all.
bool isFloatText(std::string_view value) {
    std::size_t pos = (!value.empty() && value[0] == '-') ? 1 : 0;
    std::size_t digits = 0;
    for (; pos < value.size() && isDigit(value[pos]); ++pos) ++digits;
    if (pos == value.size() || value[pos] != '.') return false;
    for (++pos; pos < value.size() && isDigit(value[pos]); ++pos) ++digits;
    return pos == value.size() && digits > 0;
}

// A line after compaction: white space outside quotes and comments dropped,
// escaped quotes turned into plain ones.
struct WorkingLine {
    std::string text;
    // Position in `text` just after the last quote that switched quoting; 0 when none did.
    std::size_t afterLastSwitch = 0;
};

// Tells whether a comment starts at position `i` of a raw line (outside quotes).
bool commentStartsAt(std::string_view raw, std::size_t i) {
    const char c = raw[i];
    if (c == '#' || c == ';') return true;
    return c == '/' && i + 1 < raw.size() && (raw[i + 1] == '/' || raw[i + 1] == '*');
}

// Compacts one raw line into its working text.
WorkingLine compactLine(std::string_view raw) {
    WorkingLine line;
    line.text.reserve(raw.size());
    bool inQuotes = false;
    bool inComment = false;
    bool afterPair = false;  // the backslash before this character ended an escaped pair
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const bool escaped = i > 0 && raw[i - 1] == '\\' && !afterPair;
        afterPair = false;
        if (c == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\' && !inComment) {
            // An escaped backslash stays escaped here, so it never escapes a quote after it.
            line.text.append(2, '\\');
            ++i;
            afterPair = true;
            continue;
        }
        if (c == '"') {
            if (escaped) {
                // An escaped quote: drop the backslash, keep the quote as a plain character.
                if (!line.text.empty() && line.text.back() == '\\') line.text.pop_back();
                line.text.push_back('"');
                continue;
            }
            line.text.push_back('"');
            if (!inComment) {
                inQuotes = !inQuotes;
                line.afterLastSwitch = line.text.size();
            }
            continue;
        }
        if (inQuotes || inComment) {
            line.text.push_back(c);
            continue;
        }
        if (isIniSpace(c)) continue;
        if (commentStartsAt(raw, i)) inComment = true;
        line.text.push_back(c);
    }
    return line;
}

// Finds where an entry's value ends: the first "#" or ";" from `from` on, or the
// first "/" from `from` on when a "/" or "*" follows it; npos when none.
std::size_t findValueEnd(std::string_view text, std::size_t from) {
    std::size_t end = text.find_first_of("#;", from);
    const std::size_t slash = text.find('/', from);
    if (slash != std::string_view::npos && slash + 1 < text.size() &&
        (text[slash + 1] == '/' || text[slash + 1] == '*')) {
        end = std::min(end, slash);
    }
    return end;
}

// Order in which the writer lays out the entry types of a group.
int typeRank(IniType type) {
    switch (type) {
        case IniType::Bool: return 0;
        case IniType::Int: return 1;
        case IniType::Float: return 2;
        case IniType::Text: return 3;
    }
    return 3;
}

// Appends a text value in double quotes, escaping what would not read back:
// a quote as \", a backslash as \\ and a line feed as \n.
void appendQuotedText(std::string& out, const std::string& value) {
    out.push_back('"');
    for (const char c : value) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// Undoes the writer's escapes in a quoted text: \\ is a backslash and \n a line
// feed; any other backslash stays as it stands, as older files hold them.
std::string unescapeQuotedText(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == '\\' || value[i + 1] == 'n')) {
            text.push_back(value[i + 1] == 'n' ? '\n' : '\\');
            ++i;
            continue;
        }
        text.push_back(value[i]);
    }
    return text;
}

// Tells whether an entry's line reads back with its key (defined below).
bool keyReadsBack(const IniEntry& entry);

// Appends the entries of one group: by type, then by key in byte order. Keys
// that would read back as something else are left out.
void appendEntries(std::string& out, const IniGroup& group) {
    std::vector<const IniEntry*> sorted;
    sorted.reserve(group.entries.size());
    for (const IniEntry& entry : group.entries) {
        if (keyReadsBack(entry)) sorted.push_back(&entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const IniEntry* a, const IniEntry* b) {
        const int rankA = typeRank(a->type);
        const int rankB = typeRank(b->type);
        return rankA != rankB ? rankA < rankB : a->key < b->key;
    });
    for (const IniEntry* entry : sorted) {
        out += entry->key;
        out.push_back('=');
        if (entry->type == IniType::Text) {
            appendQuotedText(out, entry->value);
        } else {
            out += entry->value;
        }
        out.push_back('\n');
    }
}

// Reads a whole text line by line into a document, keeping the state that
// spans lines: the group receiving entries and an open block comment.
class IniReader {
public:
    // Prepares a reader; `path` and `report` serve only the error reports.
    IniReader(const std::string& path, const IniReporter& report)
        : path_(path), report_(report), current_(&leadingSlot_) {
        leadingSlot_.group = &doc_.leading;
    }

    // Reads every line of `text` and hands the finished document over.
    IniDocument read(const std::string& text) {
        const std::string_view all(text);
        std::size_t start = 0;
        std::size_t number = 1;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string_view::npos) end = all.size();
            readLine(all.substr(start, end - start), number);
            start = end + 1;
            ++number;
        }
        return std::move(doc_);
    }

private:
    // A group being filled, with the keys it holds so a repeated key is found at once.
    struct GroupSlot {
        IniGroup* group = nullptr;
        std::unordered_set<std::string> keys;
    };

    // Handles one raw line (without its line feed).
    void readLine(std::string_view raw, std::size_t number) {
        if (inBlockComment_) {
            if (raw.find("*/") != std::string_view::npos) inBlockComment_ = false;
            return;
        }
        const WorkingLine line = compactLine(raw);
        const std::string& text = line.text;
        if (text.empty()) return;
        if (text[0] == '#' || text[0] == ';' || startsWith(text, "//")) return;
        if (startsWith(text, "/*")) {
            inBlockComment_ = text.find("*/", 2) == std::string::npos;
            return;
        }
        if (text[0] == '[') {
            readGroupLine(text, raw, number);
            return;
        }
        const std::size_t equals = text.find('=', 1);
        if (equals != std::string::npos) readEntryLine(line, equals);
    }

    // Selects (creating when new) the group named between "[" and the first "]".
    void readGroupLine(const std::string& text, std::string_view raw, std::size_t number) {
        const std::size_t close = text.find(']');
        if (close == std::string::npos) {
            reportUnclassified(raw, number);
            return;
        }
        std::string name = text.substr(1, close - 1);
        auto found = slots_.find(name);
        if (found == slots_.end()) {
            GroupSlot slot;
            slot.group = &doc_.groups[name];
            found = slots_.emplace(std::move(name), std::move(slot)).first;
        }
        current_ = &found->second;
    }

    // Splits an entry line at its first "=" and adds the typed entry unless the key is taken.
    void readEntryLine(const WorkingLine& line, std::size_t equals) {
        const std::string& text = line.text;
        std::string key = text.substr(0, equals);
        if (current_->keys.count(key) != 0) return;  // the first occurrence wins
        const std::size_t valueStart = equals + 1;
        std::size_t valueEnd = findValueEnd(text, std::max(valueStart, line.afterLastSwitch));
        if (valueEnd == std::string::npos) valueEnd = text.size();
        std::string_view value = std::string_view(text).substr(valueStart, valueEnd - valueStart);
        const bool dotAfterEquals = text.find('.', valueStart) != std::string::npos;
        IniEntry entry;
        entry.type = iniClassifyValue(std::string(value), dotAfterEquals);
        if (entry.type == IniType::Text && isQuoted(value)) {
            entry.value = unescapeQuotedText(value.substr(1, value.size() - 2));
        } else {
            entry.value = std::string(value);
        }
        entry.key = key;
        current_->keys.insert(std::move(key));
        current_->group->entries.push_back(std::move(entry));
    }

    // Sends the "couldn't classify" report for a line, if anyone listens.
    void reportUnclassified(std::string_view raw, std::size_t number) const {
        if (!report_) return;
        std::string message = "Found error in line " + std::to_string(number) + " of file \"" +
                              path_ + "\", error: couldn't classify this line: \n";
        message.append(raw.substr(0, kReportedLineLimit));
        if (raw.size() > kReportedLineLimit) message += "...";
        report_(message);
    }

    const std::string& path_;
    const IniReporter& report_;
    IniDocument doc_;
    GroupSlot leadingSlot_;
    std::unordered_map<std::string, GroupSlot> slots_;  // named groups by name
    GroupSlot* current_;                                 // receives the entries
    bool inBlockComment_ = false;
};

// Stands for every text value when a key is checked: it reads back only when its
// line is outside quotes and comments after the "=" (a blank, a quote and every
// comment mark would be lost otherwise).
const std::string kProbeText = " \" # ; // /* ";

// Reads one line of the writer's output on its own.
IniDocument readWrittenLine(const std::string& line) {
    return IniReader(std::string(), IniReporter()).read(line);
}

// An entry's key is written as it is. It is written only when its line reads back
// with this key and type, and with the entry's value (a boolean, int or float) or
// with any text: a double quote, white space or a comment mark in a key can open
// quotes or a comment that change how the rest of its line reads.
bool keyReadsBack(const IniEntry& entry) {
    const bool text = entry.type == IniType::Text;
    const std::string& value = text ? kProbeText : entry.value;
    std::string line = entry.key;
    line.push_back('=');
    if (text) {
        appendQuotedText(line, value);
    } else {
        line += value;
    }
    const IniDocument read = readWrittenLine(line);
    if (!read.groups.empty() || read.leading.entries.size() != 1) return false;
    const IniEntry& back = read.leading.entries.front();
    return back.key == entry.key && back.type == entry.type && back.value == value;
}

// A group name is written as it is between "[" and "]"; a name that would read
// back as another one (a backslash before a double quote, say) is not written,
// and neither are its entries.
bool groupNameReadsBack(const std::string& name) {
    const IniDocument read = readWrittenLine("[" + name + "]");
    return read.leading.entries.empty() && read.groups.size() == 1 && read.groups.begin()->first == name;
}

}  // namespace

IniEntry* IniGroup::find(const std::string& key) {
    for (IniEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

const IniEntry* IniGroup::find(const std::string& key) const {
    for (const IniEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

bool iniParseBoolWord(const std::string& text, bool& flag) {
    for (const char* word : {"true", "yes", "on"}) {
        if (equalsIgnoringCase(text, word)) {
            flag = true;
            return true;
        }
    }
    for (const char* word : {"false", "no", "off"}) {
        if (equalsIgnoringCase(text, word)) {
            flag = false;
            return true;
        }
    }
    return false;
}

IniType iniClassifyValue(const std::string& value, bool dotAfterEquals) {
    if (value.empty() || isQuoted(value)) return IniType::Text;
    if (dotAfterEquals && isFloatText(value)) return IniType::Float;
    bool flag = false;
    if (!dotAfterEquals && iniParseBoolWord(value, flag)) return IniType::Bool;
    if (isIntText(value)) return IniType::Int;
    return IniType::Text;
}

IniDocument iniParse(const std::string& text, const std::string& path, const IniReporter& report) {
    return IniReader(path, report).read(text);
}

std::string iniSerialize(const IniDocument& doc) {
    std::string out;
    appendEntries(out, doc.leading);
    for (const auto& [name, group] : doc.groups) {
        if (!groupNameReadsBack(name)) continue;
        out.push_back('[');
        out += name;
        out += "]\n";
        appendEntries(out, group);
    }
    return out;
}
