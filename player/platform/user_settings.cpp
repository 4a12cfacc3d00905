/*
 * Finds the user's settings file and turns its text into UserSettings. loadUserSettings walks the
 * candidate paths and stops at the first that is not missing, which is either parsed or, when it
 * cannot be read, answered with the defaults. Mistakes go through a report function, so
 * parseUserSettings itself needs neither a file nor standard error.
 */
#include "user_settings.h"

#include <cstdio>
#include <cstdlib>

#include "file_io.h"
#include "ini_document.h"
#include "log.h"
#include "path_rules.h"

namespace {

// Prints one report line on standard error.
void reportOnStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Reads the boolean entry group/key into `flag`; a value that is no boolean is reported.
void readFlag(const IniDocument& doc, const char* group, const char* key, bool& flag, const std::string& path,
              const std::function<void(const std::string&)>& report) {
    const auto found = doc.groups.find(group);
    // An absent group or key leaves `flag` at the caller's default, without a report.
    if (found == doc.groups.end()) return;
    const IniEntry* entry = found->second.find(key);
    if (!entry) return;
    if (entry->value == "1" || entry->value == "0") {
        flag = entry->value == "1";
    } else if (!iniParseBoolWord(entry->value, flag)) {
        report(path + ": [" + group + "] " + key + " = \"" + entry->value + "\" is not yes or no: ignored");
    }
}

}  // namespace

std::vector<std::string> userConfigFileCandidates(const std::string& file, const char* xdgConfigHome,
                                                  const char* home) {
    std::vector<std::string> paths;
    // An absolute XDG_CONFIG_HOME shuts out HOME: "/cfg" gives "/cfg/quon-player/" plus the file,
    // then the bare name.
    if (xdgConfigHome != nullptr && isAbsolutePath(xdgConfigHome)) {
        paths.push_back(std::string(xdgConfigHome) + "/quon-player/" + file);
    } else if (home != nullptr && home[0] != '\0') {
        paths.push_back(std::string(home) + "/.config/quon-player/" + file);
    }
    // The bare name, relative to the current folder, is added in every case, so the list is never
    // empty.
    paths.push_back(file);
    return paths;
}

UserSettings parseUserSettings(const std::string& text, const std::string& path,
                               const std::function<void(const std::string&)>& report) {
    UserSettings settings;
    const IniDocument doc = iniParse(text, path, report);
    readFlag(doc, "execl", "any_program", settings.anyProgram, path, report);
    return settings;
}

UserSettings loadUserSettings() {
    for (const std::string& path :
         userConfigFileCandidates("settings.ini", std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        std::string text;
        const ReadStatus status = readRegularFile(path, text, kMaxSettingsFileBytes);
        // Only a missing file lets the search go on; an unreadable one is reported instead of
        // being silently replaced by a later place's settings.
        if (status == ReadStatus::Missing) continue;
        if (status != ReadStatus::Ok) {
            reportOnStderr(path + ": the settings file is " + readStatusText(status) + ": the defaults are used");
            return UserSettings{};
        }
        debugLog("settings read from %s", path.c_str());
        return parseUserSettings(text, path, reportOnStderr);
    }
    return UserSettings{};
}
