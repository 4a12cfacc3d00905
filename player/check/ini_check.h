// Checking a settings file against the keys the player reads from it: keys and
// groups it does not know, lines it cannot classify, and the typing traps of
// the INI dialect (a text given unquoted blanks, a number or a yes/no word; a
// number given text; a number out of its range).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check_context.h"
#include "ini_document.h"
#include "ini_lines.h"

// One key the player reads.
struct IniKey {
    const char* group;
    const char* key;
    bool number;           // read as a whole number; otherwise as text
    int low, high;         // the range of a number
    const char* fallback;  // what the player uses when the key is missing or unreadable; nullptr for a
                           // key known here whose value another file decides (its own check judges it)
};

// A settings file of the game, read as the player reads it, with its lines.
struct IniFile {
    std::string name;  // relative to the game's folder
    std::string text;
    IniDocument doc;
    IniLines lines;
    LineIndex index;

    // Reads `text` as the file `name`.
    IniFile(const std::string& fileName, std::string fileText);
    // The text the player reads for group/key; none when missing or not a text.
    std::optional<std::string> textValue(const std::string& group, const std::string& key) const;
    // The whole number the player reads for group/key; none when missing or not one.
    std::optional<int> number(const std::string& group, const std::string& key) const;
    // The place of group/key (line 0 when it is not in the file).
    Place at(const std::string& group, const std::string& key) const;
};

// Checks every line and key of `file` against `keys`.
void checkIniFile(CheckContext& check, const IniFile& file, const std::vector<IniKey>& keys);
