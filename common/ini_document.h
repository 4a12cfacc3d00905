// The INI dialect shared by every settings file of a game: the in-memory
// document, the reader that types each value, and the writer that lays a
// document out in its fixed order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The type of an entry, fixed when it is read or first written.
enum class IniType { Bool, Int, Float, Text };

// One key of a group: its value kept as text plus the type it was given.
struct IniEntry {
    std::string key;
    std::string value;
    IniType type = IniType::Text;
};

// A named set of entries; a key occurs once, entries keep their insertion order.
struct IniGroup {
    std::vector<IniEntry> entries;

    // Returns the entry with this key, or nullptr.
    IniEntry* find(const std::string& key);
    // Const form of find.
    const IniEntry* find(const std::string& key) const;
};

// A whole file: the unnamed leading section and the named groups.
struct IniDocument {
    IniGroup leading;
    std::map<std::string, IniGroup> groups;  // std::map orders names bytewise
};

// Receives the report of a line the reader could not classify.
using IniReporter = std::function<void(const std::string& message)>;

// Reads INI text into a document; `path` only names the file in reports.
IniDocument iniParse(const std::string& text, const std::string& path = std::string(),
                     const IniReporter& report = IniReporter());

// Lays a document out as the writer saves it (groups and keys in byte order).
// Entries whose key would not read back with their value (a double quote, white
// space or a comment mark in the key can change how the line reads) and groups
// whose name would not read back are left out, a group with all its entries.
std::string iniSerialize(const IniDocument& doc);

// Types a raw value as the reader would; `dotAfterEquals` tells whether a "."
// stands anywhere after the "=" of its line.
IniType iniClassifyValue(const std::string& value, bool dotAfterEquals);

// Reads a boolean word ("true", "yes", "on", "false", "no", "off", in any case)
// into `flag`; false (and `flag` untouched) when the text is none of them.
bool iniParseBoolWord(const std::string& text, bool& flag);
