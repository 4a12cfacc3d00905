/*
 * Loads the key and button bindings from the first candidate file that is not missing, and writes
 * bindings back as text. Parsing and layout are left to parseControls and controlsText, so both
 * directions share one format.
 */
#include "controls_file.h"

#include <cstdio>
#include <cstdlib>

#include "file_io.h"
#include "log.h"
#include "user_config_file.h"
#include "user_settings.h"

namespace {

// Prints one report line on standard error.
void reportOnStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::vector<std::string> controlsFileCandidates(const char* xdgConfigHome, const char* home) {
    return userConfigFileCandidates("controls.ini", xdgConfigHome, home);
}

Controls loadControls() {
    for (const std::string& path : controlsFileCandidates(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        std::string text;
        const ReadStatus status = readRegularFile(path, text, kMaxControlsFileBytes);
        // Only a missing file lets the search go on to the next candidate.
        if (status == ReadStatus::Missing) continue;
        if (status != ReadStatus::Ok) {
            // A file that is there but cannot be read ends the search, so a later candidate does
            // not silently take its place.
            reportOnStderr(path + ": the controls file is " + readStatusText(status) + ": the default keys are used");
            return defaultControls();
        }
        debugLog("controls read from %s", path.c_str());
        return parseControls(text, path, reportOnStderr);
    }
    return defaultControls();
}

bool saveControls(const Controls& controls) {
    const std::string path = userConfigWritePath("controls.ini");
    if (!writeUserConfigFile(path, controlsText(controls))) return false;
    debugLog("controls written to %s", path.c_str());
    return true;
}
