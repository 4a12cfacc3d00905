/*
 * Turns the text of an INI file into a set of choices and back, and loads and saves that text in
 * the user's configuration folder. Loading goes from the file's text through a reader that starts
 * from the defaults, overwrites what the entries name and remembers one mistake; any mistake
 * discards the whole set, not just the bad entry. Saving lays out the same groups and keys, so the
 * writer and the reader must change together. The choices in use are a separate shared object that
 * neither loading nor saving touches.
 */
#include "preferences.h"

#include <cstdio>

#include "file_io.h"
#include "ini_document.h"
#include "ini_lines.h"
#include "log.h"
#include "user_config_file.h"
#include "window_scale.h"

namespace {

// Collects the first mistake of a file.
class PreferencesReader {
public:
    // Prepares a reader of the file named `path` in the report.
    explicit PreferencesReader(const std::string& path) : path_(path) {}

    // Reads the choices from `text`; the first mistake, if any, is in problem().
    Preferences read(const std::string& text) {
        const IniDocument doc = iniParse(text, path_, [this](const std::string& line) { note(line); });
        // These checks run one after the other over the whole text, so the mistake kept is the
        // first in checking order, not always the topmost in the file.
        for (const std::size_t line : indexIniLines(text).unreadable) {
            note("line " + std::to_string(line) + " is not a [group] or a \"key = value\" line");
        }
        for (const IniEntry& entry : doc.leading.entries) note("\"" + entry.key + "\" stands before any [group]");
        // Starts from the defaults, so a key the file leaves out keeps its default and an empty
        // group is no mistake.
        Preferences read;
        for (const auto& [name, group] : doc.groups) {
            for (const IniEntry& entry : group.entries) readEntry(name, entry, read);
        }
        return read;
    }

    // The first mistake found, empty when none.
    const std::string& problem() const { return problem_; }

private:
    // Reads one "key = value" of group `group` into `into`.
    void readEntry(const std::string& group, const IniEntry& entry, Preferences& into) {
        const std::string where = "[" + group + "] " + entry.key;
        if (group == "sound" && entry.key == "music") return readNumber(where, entry.value, 0, 100, into.musicVolume);
        if (group == "sound" && entry.key == "effects") return readNumber(where, entry.value, 0, 100, into.soundVolume);
        if (group == "window" && entry.key == "scale") {
            return readNumber(where, entry.value, 0, kMaxWindowScale, into.windowScale);
        }
        if (group == "window" && entry.key == "fullscreen") return readFlag(where, entry.value, into.fullscreen);
        if (group == "text" && entry.key == "large") return readFlag(where, entry.value, into.largeText);
        if (group == "text" && entry.key == "speech") return readFlag(where, entry.value, into.speech);
        // Reached by an unknown group and also by a known key in the wrong group, such as scale
        // under [sound].
        note(where + " is not a preference");
    }

    // Reads a whole number from `low` to `high`.
    void readNumber(const std::string& where, const std::string& value, int low, int high, int& into) {
        int number = 0;
        // At most three characters keeps the sum below 1000, so it cannot overflow; "080" gives
        // 80, while "0080", "-5" and an empty value are refused.
        bool digits = !value.empty() && value.size() <= 3;
        for (const char c : value) {
            if (c < '0' || c > '9') digits = false;
            if (digits) number = number * 10 + (c - '0');
        }
        if (!digits || number < low || number > high) {
            note(where + " = \"" + value + "\" is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return;
        }
        into = number;
    }

    // Reads yes or no.
    void readFlag(const std::string& where, const std::string& value, bool& into) {
        if (!iniParseBoolWord(value, into)) note(where + " = \"" + value + "\" is not yes or no");
    }

    // Keeps the first mistake.
    void note(const std::string& problem) {
        if (problem_.empty()) problem_ = problem;
    }

    // A reference, not a copy: the string given to the constructor must outlive the reader.
    const std::string& path_;
    std::string problem_;
};

// Prints one line on standard error.
void reportOnStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// "yes" or "no".
const char* flagWord(bool flag) {
    return flag ? "yes" : "no";
}

}  // namespace

bool Preferences::operator==(const Preferences& other) const {
    // A new field has to be added here too, or two sets differing only in it compare equal.
    return musicVolume == other.musicVolume && soundVolume == other.soundVolume &&
           windowScale == other.windowScale && fullscreen == other.fullscreen && largeText == other.largeText &&
           speech == other.speech;
}

std::optional<Preferences> parsePreferences(const std::string& text, const std::string& path,
                                            const std::function<void(const std::string&)>& report) {
    PreferencesReader reader(path);
    const Preferences read = reader.read(text);
    // A value read before or after the mistake is dropped with the rest; an empty `report` only
    // silences the message.
    if (reader.problem().empty()) return read;
    if (report) report(path + ": damaged (" + reader.problem() + "): the default settings are used");
    return std::nullopt;
}

// Numbers are written unchecked, so they must already lie in the ranges readEntry accepts: a music
// volume of 101 would make the next load refuse the whole file.
std::string preferencesText(const Preferences& preferences) {
    std::string out = "[sound]\n";
    out += "music = " + std::to_string(preferences.musicVolume) + "\n";
    out += "effects = " + std::to_string(preferences.soundVolume) + "\n";
    out += "[window]\n";
    out += "scale = " + std::to_string(preferences.windowScale) + "\n";
    out += std::string("fullscreen = ") + flagWord(preferences.fullscreen) + "\n";
    out += "[text]\n";
    out += std::string("large = ") + flagWord(preferences.largeText) + "\n";
    out += std::string("speech = ") + flagWord(preferences.speech) + "\n";
    return out;
}

Preferences loadPreferences() {
    const std::string path = userConfigWritePath(kPreferencesFileName);
    std::string text;
    const ReadStatus status = readRegularFile(path, text, kMaxPreferencesFileBytes);
    // No file yet is a normal case, so it gives the defaults without a message.
    if (status == ReadStatus::Missing) return Preferences{};
    if (status != ReadStatus::Ok) {
        reportOnStderr(path + ": the preferences file is " + readStatusText(status) + ": the default settings are used");
        return Preferences{};
    }
    debugLog("preferences read from %s", path.c_str());
    return parsePreferences(text, path, reportOnStderr).value_or(Preferences{});
}

bool savePreferences(const Preferences& preferences) {
    const std::string path = userConfigWritePath(kPreferencesFileName);
    if (!writeUserConfigFile(path, preferencesText(preferences))) return false;
    debugLog("preferences written to %s", path.c_str());
    return true;
}

Preferences& currentPreferences() {
    // Made with the defaults on the first call; a caller has to assign the result of
    // loadPreferences to it.
    static Preferences preferences;
    return preferences;
}
