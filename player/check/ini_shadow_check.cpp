#include "ini_shadow_check.h"

#include "text.h"

namespace {

// Warns about each key given again in its group: the player reads the first.
void checkRepeatedKeys(CheckContext& check, const IniFile& file) {
    for (const auto& [entry, line] : file.lines.repeated) {
        const auto& [group, key] = entry;
        const int first = file.at(group, key).line;
        check.findings.warning(file.name, static_cast<int>(line),
                               formatText("%s is given again in [%s]: the player reads the first one, on line %d, "
                                          "and ignores this one", key.c_str(), group.c_str(), first));
    }
}

// The place in `raw` where a comment starts outside double quotes, or npos.
std::size_t commentStart(const std::string& raw) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"' && (i == 0 || raw[i - 1] != '\\')) inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == '#' || c == ';') return i;
        if (c == '/' && i + 1 < raw.size() && (raw[i + 1] == '/' || raw[i + 1] == '*')) return i;
    }
    return std::string::npos;
}

// Warns about a text value cut by a comment sign written right after it ("a;b"),
// which reads like part of the value but ends the line.
void checkGluedComment(CheckContext& check, const IniFile& file, const std::string& group, const std::string& key,
                       int line) {
    const std::string raw = file.index.lineText(file.text, line);
    const std::size_t equals = raw.find('=');
    const std::size_t comment = commentStart(raw);
    if (equals == std::string::npos || comment == std::string::npos || comment <= equals + 1) return;
    const char before = raw[comment - 1];
    if (before == ' ' || before == '\t' || before == '=' || before == '"') return;
    const auto value = file.textValue(group, key);
    if (!value) return;  // a value of another type is reported as such
    std::string written = raw.substr(equals + 1);
    trimSpaces(written);
    check.findings.warning(file.name, line,
                           formatText("%s = %s: \"%c\" starts a comment, so the player reads %s; write %s = \"%s\"",
                                      key.c_str(), written.c_str(), raw[comment], quoted(*value).c_str(), key.c_str(),
                                      written.c_str()));
}

}  // namespace

void checkIniShadows(CheckContext& check, const IniFile& file) {
    checkRepeatedKeys(check, file);
    for (const auto& [entry, line] : file.lines.entries) {
        if (!entry.first.empty()) checkGluedComment(check, file, entry.first, entry.second, static_cast<int>(line));
    }
    if (file.lines.openComment > 0) {
        check.findings.warning(file.name, static_cast<int>(file.lines.openComment),
                               "a block comment \"/*\" that never ends with \"*/\": the player ignores the rest of "
                               "the file");
    }
}
