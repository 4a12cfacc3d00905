/*
 * Parses a settings file once and compares what the player would read from it with a table of
 * expected keys, adding findings where the two differ. An IniFile holds several views of one text:
 * the parsed document for values and their types, the line records for where groups and entries
 * stand, and the index for fetching a raw line. The checks run in a fixed order: byte-order mark,
 * unreadable lines, unknown groups and keys, shadowed settings, and last the values. Whether a
 * mark was found is handed on, so that later passes do not report its consequences again.
 */
#include "ini_check.h"

#include <set>

#include "bom_check.h"
#include "ini_shadow_check.h"
#include "text.h"

namespace {

// The entry group/key of the document, or nullptr.
const IniEntry* findEntry(const IniDocument& doc, const std::string& group, const std::string& key) {
    // An empty group name selects the entries above the first group line. A group that is not in
    // the document gives nullptr, just as a missing key does. The result points into doc and must
    // not outlive it.
    const IniGroup* found = nullptr;
    if (group.empty()) {
        found = &doc.leading;
    } else {
        const auto it = doc.groups.find(group);
        if (it != doc.groups.end()) found = &it->second;
    }
    return found ? found->find(key) : nullptr;
}

// The value part of a raw entry line as written: after the first "=", up to a
// comment outside quotes, blanks around it removed.
std::string writtenValue(const std::string& raw) {
    const std::size_t equals = raw.find('=');
    if (equals == std::string::npos) return std::string();
    std::string value;
    bool inQuotes = false;
    // Starting one past the "=" means raw[i - 1] exists for every i.
    for (std::size_t i = equals + 1; i < raw.size(); ++i) {
        const char c = raw[i];
        // The quote state is updated before the comment test, so a sign inside quotes is kept:
        // font = "a;b" ; note yields "a;b" with its quotes. A quote after a backslash does not
        // switch the state.
        if (c == '"' && raw[i - 1] != '\\') inQuotes = !inQuotes;
        const bool comment = c == '#' || c == ';' || (c == '/' && i + 1 < raw.size() && (raw[i + 1] == '/' || raw[i + 1] == '*'));
        if (!inQuotes && comment) break;
        value.push_back(c);
    }
    return trimSpaces(value);
}

// The name of a value's type as a message says it.
const char* typeWord(IniType type) {
    switch (type) {
        case IniType::Bool: return "a yes/no word";
        case IniType::Int: return "a whole number";
        case IniType::Float: return "a decimal number";
        case IniType::Text: return "a text";
    }
    return "a text";
}

// Warns about a text key whose value is typed otherwise or loses its blanks.
void checkTextKey(CheckContext& check, const IniFile& file, const IniKey& key, const IniEntry& entry, int line) {
    // Taken from the raw line because entry.value no longer shows the blanks that were dropped,
    // and the message has to show both forms.
    const std::string written = writtenValue(file.index.lineText(file.text, line));
    if (entry.type != IniType::Text) {
        check.findings.warning(file.name, line,
                               formatText("%s = %s is read as %s, not a text: the player ignores it and uses %s; "
                                          "write %s = \"%s\"",
                                          key.key, written.c_str(), typeWord(entry.type), key.fallback, key.key,
                                          written.c_str()));
        return;
    }
    // A value that opens with a double quote is passed over, since its blanks survive. Unquoted,
    // Exit now contains a blank and gets the warning.
    if (!written.empty() && written[0] != '"' && written.find_first_of(" \t") != std::string::npos) {
        check.findings.warning(file.name, line,
                               formatText("%s = %s: blanks outside double quotes are dropped, so the player reads "
                                          "\"%s\"; write %s = \"%s\"",
                                          key.key, written.c_str(), entry.value.c_str(), key.key, written.c_str()));
    }
}

// Warns about a number key that holds no whole number or one out of range.
void checkNumberKey(CheckContext& check, const IniFile& file, const IniKey& key, const IniEntry& entry, int line) {
    if (entry.type != IniType::Int) {
        const std::string written = writtenValue(file.index.lineText(file.text, line));
        check.findings.warning(file.name, line,
                               formatText("%s = %s is %s, not a whole number: the player ignores it and uses %s",
                                          key.key, written.c_str(), typeWord(entry.type), key.fallback));
        return;
    }
    // Only entries typed as whole numbers get this far. Both bounds are allowed: with a range of 0
    // to 128, 128 passes and 129 is reported.
    const int value = textToInt(entry.value.c_str());
    if (value < key.low || value > key.high) {
        check.findings.warning(file.name, line,
                               formatText("%s = %d is out of range: it must be from %d to %d", key.key, value, key.low,
                                          key.high));
    }
}

// The keys of `group` in the table, for messages.
std::vector<std::string> keysOf(const std::vector<IniKey>& keys, const std::string& group) {
    std::vector<std::string> names;
    for (const IniKey& key : keys) {
        if (group == key.group) names.emplace_back(key.key);
    }
    return names;
}

// Warns about groups and keys of the file that the player does not read.
void checkUnknownEntries(CheckContext& check, const IniFile& file, const std::vector<IniKey>& keys, bool bom) {
    // The set drops the repeats, as many keys share a group, and sorts the names for the message.
    std::set<std::string> groups;
    for (const IniKey& key : keys) groups.insert(key.group);
    std::vector<std::string> groupNames(groups.begin(), groups.end());
    for (const auto& [group, line] : file.lines.groups) {
        if (!groups.count(group)) {
            check.findings.warning(file.name, static_cast<int>(line),
                                   formatText("unknown group [%s]: the player reads only [%s]", group.c_str(),
                                              nameList(groupNames).c_str()));
        }
    }
    for (const auto& [entry, line] : file.lines.entries) {
        const auto& [group, key] = entry;
        // A byte-order mark hides the first line and the entries its group held: it alone is reported.
        if (bom && (line == 1 || group.empty())) continue;
        if (group.empty()) {
            check.findings.warning(file.name, static_cast<int>(line),
                                   formatText("%s stands above the first group line: the player ignores it", key.c_str()));
            continue;
        }
        // The group itself was already reported in the loop above, so its keys are not reported
        // one by one.
        if (!groups.count(group)) continue;
        const std::vector<std::string> known = keysOf(keys, group);
        bool found = false;
        for (const std::string& name : known) found = found || name == key;
        const char* home = nullptr;
        // Finds the first group in the table that has this key. It matters only when the key is
        // not known in its own group: area_width under [general] is then reported as belonging in
        // [video] instead of as unknown.
        for (const IniKey& other : keys) {
            if (!home && other.key == key) home = other.group;
        }
        if (!found && home) {
            check.findings.warning(file.name, static_cast<int>(line),
                                   formatText("%s belongs in [%s]: the player does not read it in [%s]", key.c_str(),
                                              home, group.c_str()));
        } else if (!found) {
            check.findings.warning(file.name, static_cast<int>(line),
                                   formatText("unknown key %s in [%s]: the player does not read it (known: %s)",
                                              key.c_str(), group.c_str(), nameList(known).c_str()));
        }
    }
}

}  // namespace

// Members are initialised in the order the struct declares them, so text is filled before doc,
// lines and index are built from it. Here text means the member, because fileText has been moved
// from; declaring text after the others would break this.
IniFile::IniFile(const std::string& fileName, std::string fileText)
    : name(fileName), text(std::move(fileText)), doc(iniParse(text)), lines(indexIniLines(text)), index(text) {}

std::optional<std::string> IniFile::textValue(const std::string& group, const std::string& key) const {
    // A missing entry and one of another type both give no value, so a caller's value_or falls
    // back to the default just as the player does.
    const IniEntry* entry = findEntry(doc, group, key);
    if (!entry || entry->type != IniType::Text) return std::nullopt;
    return utf8FromLegacyText(entry->value);
}

std::optional<int> IniFile::number(const std::string& group, const std::string& key) const {
    // No range is applied here: a caller that needs a usable number must limit it itself.
    const IniEntry* entry = findEntry(doc, group, key);
    if (!entry || entry->type != IniType::Int) return std::nullopt;
    return textToInt(entry->value.c_str());
}

Place IniFile::at(const std::string& group, const std::string& key) const {
    const auto found = lines.entries.find(std::make_pair(group, key));
    return Place{name, found == lines.entries.end() ? 0 : static_cast<int>(found->second)};
}

// Reports a byte-order mark at the start of the file; an error when it hides a group line.
void checkIniMark(CheckContext& check, const IniFile& file) {
    // Call this only when the text starts with the mark: substr(3) removes its three bytes.
    std::string first = file.index.lineText(file.text, 1).substr(3);
    trimSpaces(first);
    // A group line hidden by the mark costs the player every key below it up to the next group,
    // hence an error; with anything else on the first line, a warning is enough.
    if (!first.empty() && first[0] == '[') {
        check.findings.error(file.name, 1,
                             "file begins with a UTF-8 byte-order mark, which the player reads as part of the first "
                             "line: " + quoted(first) + " is no group line to it, so the keys below it are ignored "
                             "(save it as UTF-8 without a byte-order mark)");
        return;
    }
    reportByteOrderMark(check, file.name, Severity::Warning, "the player reads as part of the first line");
}

void checkIniFile(CheckContext& check, const IniFile& file, const std::vector<IniKey>& keys) {
    const bool bom = hasByteOrderMark(file.text);
    if (bom) checkIniMark(check, file);
    for (const std::size_t line : file.lines.unreadable) {
        // The mark's own report already covers the first line.
        if (bom && line == 1) continue;
        const std::string raw = file.index.lineText(file.text, static_cast<int>(line));
        // Tells a broken group line such as [video from other stray text, because only the former
        // moves the entries below it into another group.
        const bool group = raw.find('[') != std::string::npos && raw.find(']') == std::string::npos;
        check.findings.warning(file.name, static_cast<int>(line),
                               group ? "a group line without \"]\": the entries below it land in the group above"
                                     : "a line that is no [group], key = value or comment: the player skips it");
    }
    checkUnknownEntries(check, file, keys, bom);
    checkIniShadows(check, file);
    for (const IniKey& key : keys) {
        const IniEntry* entry = findEntry(file.doc, key.group, key.key);
        // A key without a fallback is judged elsewhere, but it stays in the table so that the
        // unknown-key pass accepts it. The skip also keeps a null pointer out of the messages,
        // which print the fallback.
        if (!entry || !key.fallback) continue;
        const int line = file.at(key.group, key.key).line;
        if (key.number) {
            checkNumberKey(check, file, key, *entry, line);
        } else {
            checkTextKey(check, file, key, *entry, line);
        }
    }
}
