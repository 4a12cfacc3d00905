/*
 * Turns the environment into an ordered list of paths, reads the first file present and passes its
 * text to parseControls, with standard error receiving the reports.
 */
#include "controls_file.h"

#include <cstdio>
#include <cstdlib>

#include "file_io.h"
#include "log.h"

namespace {

// The controls file's path under a configuration folder.
constexpr const char* kControlsUnderConfig = "/quon-player/controls.ini";

// The controls file in the player's folder.
constexpr const char* kLocalControls = "controls.ini";

// Prints one report line on standard error.
void reportOnStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::vector<std::string> controlsFileCandidates(const char* xdgConfigHome, const char* home) {
    std::vector<std::string> paths;
    // An absolute value rules out the home folder: with "/cfg" only /cfg/quon-player/controls.ini
    // is listed here, even if no such file exists.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        paths.push_back(std::string(xdgConfigHome) + kControlsUnderConfig);
    } else if (home != nullptr && home[0] != '\0') {
        paths.push_back(std::string(home) + "/.config" + kControlsUnderConfig);
    }
    // Added unconditionally, so the list holds one path even when both variables are null.
    paths.push_back(kLocalControls);
    return paths;
}

Controls loadControls() {
    for (const std::string& path : controlsFileCandidates(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        std::string text;
        const ReadStatus status = readRegularFile(path, text, kMaxControlsFileBytes);
        if (status == ReadStatus::Missing) continue;
        // A file that is present but unreadable or too large ends the search, so a later candidate
        // never silently replaces it.
        if (status != ReadStatus::Ok) {
            reportOnStderr(path + ": the controls file is " + readStatusText(status) + ": the default keys are used");
            return defaultControls();
        }
        debugLog("controls read from %s", path.c_str());
        return parseControls(text, path, reportOnStderr);
    }
    // Reached only when every candidate was missing, so nothing is printed.
    return defaultControls();
}
