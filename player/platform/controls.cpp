#include "controls.h"

#include <algorithm>
#include <bitset>
#include <string_view>

#include "build_config.h"
#include "ini_document.h"
#include "ini_lines.h"
#include "key_names.h"

namespace {

// Longest part of a name quoted in a report.
constexpr std::size_t kQuotedNameLimit = 40;

// The inputs in order, with their names in a file.
constexpr std::array<const char*, kControlCount> kControlNames = {
    "up",         "down",       "left",   "right",    "use",      "inventory",
    "menu",       "fullscreen", "screenshot", "reload", "game_menu"};

// The two groups a controls file has.
enum class Group { Keys, Joystick };

// Lower-cases ASCII letters.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A name from the file as a report shows it: cut short, control bytes as "?".
std::string printable(std::string_view name) {
    std::string out;
    for (const char c : name.substr(0, kQuotedNameLimit)) {
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    }
    if (name.size() > kQuotedNameLimit) out += "...";
    return out;
}

// A name from the file in double quotes, as a report shows it.
std::string quoted(std::string_view name) {
    return "\"" + printable(name) + "\"";
}

// The input named `name` (case ignored) that `group` may bind.
std::optional<Control> controlNamed(const std::string& name, Group group) {
    const std::string wanted = lowered(name);
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (wanted != kControlNames[i]) continue;
        const auto control = static_cast<Control>(i);
        if (group == Group::Joystick && !takesButtons(control)) return std::nullopt;
        return control;
    }
    return std::nullopt;
}

// The comma-separated items of a value, blanks around them dropped; empty items are skipped.
std::vector<std::string_view> listItems(std::string_view value) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        std::string_view item = value.substr(start, end - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

// A joystick button number: 1 to 3 digits, 0 to 255.
std::optional<int> buttonNumber(std::string_view text) {
    if (text.empty() || text.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > 255) return std::nullopt;
    return number;
}

// Reads one file's groups over the defaults, reporting each mistake with its line.
class ControlsReader {
public:
    // Prepares a reader for the file named `path` in reports.
    ControlsReader(const std::string& path, const ControlsReporter& report) : path_(path), report_(report) {}

    // Reads `text` and returns the bindings.
    Controls read(const std::string& text) {
        const IniDocument doc = iniParse(text, path_);
        lines_ = indexIniLines(text);
        for (const std::size_t line : lines_.unreadable) {
            reportAt(line, "not a [group] or an \"input = keys\" line: ignored");
        }
        for (const IniEntry& entry : doc.leading.entries) {
            reportAt(entryLine("", entry.key), quoted(entry.key) + " stands before [keys] or [joystick]: ignored");
        }
        for (const auto* named : groupsInFileOrder(doc)) readGroup(named->first, named->second);
        return controls_;
    }

private:
    // The named groups, ordered by the line they first appear on.
    std::vector<const std::pair<const std::string, IniGroup>*> groupsInFileOrder(const IniDocument& doc) const {
        std::vector<const std::pair<const std::string, IniGroup>*> groups;
        for (const auto& named : doc.groups) groups.push_back(&named);
        std::stable_sort(groups.begin(), groups.end(),
                         [this](const auto* a, const auto* b) { return groupLine(a->first) < groupLine(b->first); });
        return groups;
    }

    // Reads one group: [keys] and [joystick] (case ignored); any other is reported once.
    void readGroup(const std::string& name, const IniGroup& group) {
        const std::string kind = lowered(name);
        if (kind != "keys" && kind != "joystick") {
            reportAt(groupLine(name), "unknown group [" + printable(name) + "] (only [keys] and [joystick]): its lines are ignored");
            return;
        }
        const Group which = kind == "keys" ? Group::Keys : Group::Joystick;
        for (const IniEntry& entry : group.entries) readEntry(name, which, entry);
    }

    // Reads one "input = list" entry.
    void readEntry(const std::string& groupName, Group group, const IniEntry& entry) {
        const std::size_t line = entryLine(groupName, entry.key);
        const std::optional<Control> control = controlNamed(entry.key, group);
        if (!control) {
            reportAt(line, "unknown input " + quoted(entry.key) + " in [" + lowered(groupName) + "]: ignored");
            return;
        }
        const auto index = static_cast<std::size_t>(*control);
        auto& done = group == Group::Keys ? keysDone_ : buttonsDone_;
        if (done[index]) {
            reportAt(line, std::string(kControlNames[index]) + " is bound twice: the first binding is kept");
            return;
        }
        done[index] = true;
        if (group == Group::Keys) {
            readKeys(line, index, entry.value);
        } else {
            readButtons(line, index, entry.value);
        }
    }

    // Binds the keys listed in `value` to input `index`.
    void readKeys(std::size_t line, std::size_t index, const std::string& value) {
        std::vector<SDLKey> keys;
        std::bitset<SDLK_LAST> seen;
        for (const std::string_view item : listItems(value)) {
            const std::optional<SDLKey> key = keyFromName(item);
            if (!key) {
                reportAt(line, "unknown key " + quoted(item) + " for " + kControlNames[index] + ": ignored");
            } else if (!seen[*key]) {
                seen[*key] = true;
                keys.push_back(*key);
            }
        }
        if (keys.empty()) {
            reportAt(line, std::string(kControlNames[index]) + " has no valid key: it keeps its default keys");
            return;
        }
        controls_.keys[index] = std::move(keys);
    }

    // Binds the joystick buttons listed in `value` to input `index`.
    void readButtons(std::size_t line, std::size_t index, const std::string& value) {
        std::vector<int> buttons;
        std::bitset<256> seen;
        for (const std::string_view item : listItems(value)) {
            const std::optional<int> button = buttonNumber(item);
            if (!button) {
                reportAt(line, quoted(item) + " is not a joystick button (0 to 255) for " + kControlNames[index] +
                                   ": ignored");
            } else if (!seen[*button]) {
                seen[*button] = true;
                buttons.push_back(*button);
            }
        }
        if (buttons.empty()) {
            reportAt(line, std::string(kControlNames[index]) + " has no valid button: it keeps its default buttons");
            return;
        }
        controls_.buttons[index] = std::move(buttons);
    }

    // The first line of a group; 0 when the index did not find it.
    std::size_t groupLine(const std::string& name) const {
        const auto found = lines_.groups.find(name);
        return found == lines_.groups.end() ? 0 : found->second;
    }

    // The first line of an entry; 0 when the index did not find it.
    std::size_t entryLine(const std::string& group, const std::string& key) const {
        const auto found = lines_.entries.find({group, key});
        return found == lines_.entries.end() ? 0 : found->second;
    }

    // Sends "FILE:LINE: message" ("FILE: message" without a line), up to the limit.
    void reportAt(std::size_t line, const std::string& message) {
        if (!report_ || reports_ > kMaxControlsReports) return;
        ++reports_;
        if (reports_ > kMaxControlsReports) {
            report_(path_ + ": more mistakes are not shown");
            return;
        }
        report_(path_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message);
    }

    const std::string& path_;
    const ControlsReporter& report_;
    IniLines lines_;
    Controls controls_ = defaultControls();
    std::array<bool, kControlCount> keysDone_{};
    std::array<bool, kControlCount> buttonsDone_{};
    int reports_ = 0;
};

// Appends `name` for a quoted list: a double quote and a backslash escaped.
void appendEscaped(std::string& out, const std::string& name) {
    for (const char c : name) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
}

}  // namespace

bool Controls::binds(Control control, SDLKey key) const {
    const auto& list = keysOf(control);
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool Controls::bindsButton(Control control, int button) const {
    const auto& list = buttonsOf(control);
    return std::find(list.begin(), list.end(), button) != list.end();
}

Controls defaultControls() {
    Controls controls;
    auto keys = [&controls](Control control, std::vector<SDLKey> list) {
        controls.keys[static_cast<std::size_t>(control)] = std::move(list);
    };
    keys(Control::Up, {SDLK_UP});
    keys(Control::Down, {SDLK_DOWN});
    keys(Control::Left, {SDLK_LEFT});
    keys(Control::Right, {SDLK_RIGHT});
    keys(Control::Menu, {SDLK_ESCAPE});
    keys(Control::GameMenu, {SDLK_F10});
    if (kHandheld) {
        keys(Control::Use, {SDLK_RETURN});
        keys(Control::Inventory, {SDLK_RCTRL});
    } else {
        keys(Control::Use, {SDLK_RETURN, SDLK_SPACE});
        keys(Control::Inventory, {SDLK_RCTRL, SDLK_TAB});
        keys(Control::Fullscreen, {SDLK_F11});
        keys(Control::Screenshot, {SDLK_F12});
        keys(Control::Reload, {SDLK_F5});
    }
    controls.buttons[static_cast<std::size_t>(Control::Use)] = {0};
    controls.buttons[static_cast<std::size_t>(Control::Inventory)] = {1};
    controls.buttons[static_cast<std::size_t>(Control::Menu)] = {2, 6};
    controls.buttons[static_cast<std::size_t>(Control::GameMenu)] = {7};
    return controls;
}

bool takesButtons(Control control) {
    return control == Control::Use || control == Control::Inventory || control == Control::Menu ||
           control == Control::GameMenu;
}

const char* controlName(Control control) {
    return kControlNames[static_cast<std::size_t>(control)];
}

Controls parseControls(const std::string& text, const std::string& path, const ControlsReporter& report) {
    return ControlsReader(path, report).read(text);
}

std::string controlsText(const Controls& controls) {
    std::string out = "[keys]\n";
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (controls.keys[i].empty()) continue;
        out += std::string(kControlNames[i]) + " = \"";
        bool first = true;
        for (const SDLKey key : controls.keys[i]) {
            const std::string name = keyName(key);
            if (name == ",") continue;
            if (!first) out += ", ";
            appendEscaped(out, name);
            first = false;
        }
        out += "\"\n";
    }
    out += "[joystick]\n";
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (controls.buttons[i].empty()) continue;
        out += std::string(kControlNames[i]) + " = \"";
        for (std::size_t b = 0; b < controls.buttons[i].size(); ++b) {
            out += (b > 0 ? ", " : "") + std::to_string(controls.buttons[i][b]);
        }
        out += "\"\n";
    }
    return out;
}
