// The INI layer: one current file, typed reads with a default, writes that
// mark the file changed, and a save on close only when something changed.
#include "ini.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "file_io.h"
#include "text.h"

namespace {

using CurrentIni = IniState;

// Where the layer's state lives: a record of its own until the program names
// another (useIniState). The pointer says where the state is; it holds none.
IniState*& activeIniState() {
    static IniState own;
    static IniState* active = &own;
    return active;
}

// The program-wide current INI file.
CurrentIni& current() {
    return *activeIniState();
}

// Where reports of unreadable lines go; empty means nowhere.
IniReporter& currentReporter() {
    return current().reporter;
}

// Converts a float entry's text ("-", digits, ".", digits, or what "%f" prints)
// independently of the C locale; numbers beyond float range give +-HUGE_VALF or 0.
float textToFloat(const std::string& text) {
    float value = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc::result_out_of_range) return value;
    const bool negative = !text.empty() && text[0] == '-';
    // Without an exponent only a non-zero digit before the point can overflow.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const bool large = whole.find_first_of("123456789") != std::string::npos;
    const float magnitude = large ? HUGE_VALF : 0.0f;
    return negative ? -magnitude : magnitude;
}

// Formats a float as "%f" does in the C locale: six digits after the point.
std::string floatToText(float value) {
    std::string text(64, '\0');
    for (;;) {
        const auto result = std::to_chars(&text[0], &text[0] + text.size(),
                                          static_cast<double>(value), std::chars_format::fixed, 6);
        if (result.ec == std::errc()) {
            text.resize(static_cast<std::size_t>(result.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Finds a group by name, creating it when asked; the empty name is the leading section.
IniGroup* lookupGroup(IniDocument& document, const std::string& name, bool create) {
    if (name.empty()) return &document.leading;
    const auto found = document.groups.find(name);
    if (found != document.groups.end()) return &found->second;
    return create ? &document.groups[name] : nullptr;
}

// Makes `name` the cached group (creating it when asked); null when it is missing,
// in which case the cached group stays as it was.
IniGroup* selectGroup(CurrentIni& ini, const std::string& name, bool create) {
    if (ini.cachedGroup != nullptr && name == ini.cachedGroupName) return ini.cachedGroup;
    IniGroup* group = lookupGroup(ini.document, name, create);
    if (group == nullptr) return nullptr;
    ini.cachedGroupName = name;
    ini.cachedGroup = group;
    return group;
}

// Returns the entry group/key when the file is open and the entry has `type`, else null.
const IniEntry* findTypedEntry(const std::string& group, const std::string& key, IniType type) {
    CurrentIni& ini = current();
    if (!ini.isOpen) return nullptr;
    const IniGroup* found = selectGroup(ini, group, false);
    if (found == nullptr) return nullptr;
    const IniEntry* entry = found->find(key);
    return (entry != nullptr && entry->type == type) ? entry : nullptr;
}

// Stores `text` as entry group/key of `type`: unchanged when an entry of that type
// already holds the same value (as `sameValue` judges); an entry of another type
// keeps its value and type; every other case marks the file changed.
template <typename SameValue>
void writeEntry(const std::string& group, const std::string& key, IniType type,
                std::string text, SameValue sameValue) {
    CurrentIni& ini = current();
    if (!ini.isOpen) return;
    IniGroup* target = selectGroup(ini, group, true);
    IniEntry* entry = target->find(key);
    if (entry != nullptr && entry->type == type && sameValue(entry->value)) return;
    if (entry == nullptr) {
        target->entries.push_back(IniEntry{key, std::move(text), type});
    } else if (entry->type == type) {
        entry->value = std::move(text);
    }
    ini.changed = true;
}

}  // namespace

void iniOpen(const std::string& path) {
    if (current().isOpen) return;
    std::string bytes;
    const ReadStatus status = readRegularFile(path, bytes);
    if (status != ReadStatus::Ok && status != ReadStatus::Missing && currentReporter()) {
        currentReporter()(path + ": " + readStatusText(status) + ": read as an empty file");
    }
    iniOpenText(bytes, path);
}

void iniOpenText(const std::string& text, const std::string& path) {
    CurrentIni& ini = current();
    if (ini.isOpen) return;
    ini.document = iniParse(text, path, currentReporter());
    ini.path = path;
    ini.cachedGroupName.clear();
    ini.cachedGroup = &ini.document.leading;
    ini.changed = false;
    ini.isOpen = true;
}

void iniCreate(const std::string& path) {
    CurrentIni& ini = current();
    if (ini.isOpen) return;
    ini.document = IniDocument();
    ini.path = path;
    ini.cachedGroupName.clear();
    ini.cachedGroup = &ini.document.leading;
    ini.changed = true;
    ini.isOpen = true;
}

// Forgets the current file: document, path, cached group and both flags.
static void forgetCurrent(CurrentIni& ini) {
    ini.document = IniDocument();
    ini.path.clear();
    ini.cachedGroupName.clear();
    ini.cachedGroup = nullptr;
    ini.changed = false;
    ini.isOpen = false;
}

bool iniClose() {
    CurrentIni& ini = current();
    if (!ini.isOpen) return false;
    const bool saved = !ini.changed || writeFileAtomic(ini.path, iniSerialize(ini.document));
    forgetCurrent(ini);
    return saved;
}

bool iniCloseToText(std::string& text) {
    text.clear();
    CurrentIni& ini = current();
    if (!ini.isOpen) return false;
    text = iniSerialize(ini.document);
    forgetCurrent(ini);
    return true;
}

int iniReadInt(const std::string& group, const std::string& key, int fallback) {
    const IniEntry* entry = findTypedEntry(group, key, IniType::Int);
    return entry != nullptr ? textToInt(entry->value.c_str()) : fallback;
}

bool iniReadBool(const std::string& group, const std::string& key, bool fallback) {
    const IniEntry* entry = findTypedEntry(group, key, IniType::Bool);
    bool flag = fallback;
    if (entry != nullptr) iniParseBoolWord(entry->value, flag);
    return flag;
}

float iniReadFloat(const std::string& group, const std::string& key, float fallback) {
    const IniEntry* entry = findTypedEntry(group, key, IniType::Float);
    return entry != nullptr ? textToFloat(entry->value) : fallback;
}

std::string iniReadText(const std::string& group, const std::string& key,
                        const std::string& fallback) {
    const IniEntry* entry = findTypedEntry(group, key, IniType::Text);
    return entry != nullptr ? utf8FromLegacyText(entry->value) : fallback;
}

void iniWriteInt(const std::string& group, const std::string& key, int value) {
    writeEntry(group, key, IniType::Int, std::to_string(value),
               [value](const std::string& old) { return textToInt(old.c_str()) == value; });
}

void iniWriteBool(const std::string& group, const std::string& key, bool value) {
    writeEntry(group, key, IniType::Bool, value ? "true" : "false", [value](const std::string& old) {
        bool flag = !value;
        return iniParseBoolWord(old, flag) && flag == value;
    });
}

void iniWriteFloat(const std::string& group, const std::string& key, float value) {
    writeEntry(group, key, IniType::Float, floatToText(value),
               [value](const std::string& old) { return textToFloat(old) == value; });
}

void iniWriteText(const std::string& group, const std::string& key, const std::string& value) {
    writeEntry(group, key, IniType::Text, value,
               [&value](const std::string& old) { return old == value; });
}

bool iniIsOpen() {
    return current().isOpen;
}

void useIniState(IniState& state) {
    activeIniState() = &state;
}

void iniSetReporter(IniReporter reporter) {
    currentReporter() = std::move(reporter);
}
