/*
 * Saves the last shown picture as a PNG file. The picture is encoded in memory before the folder
 * is made and a name is looked for, so a missing picture or a failed encoding leaves no new folder
 * or file behind. The name comes from the game and the local time, and a number is added only when
 * that name is taken.
 */
#include "screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"
#include "file_system.h"
#include "folder_sync.h"
#include "platform_state.h"
#include "png_writer.h"
#include "text.h"

namespace {

// The most numbered names tried before giving up.
inline constexpr int kMaxScreenshotNumber = 10000;

// Makes `folder` when it is missing; false, with one standard-error line, when
// it cannot be made (or synced) or is not a folder.
bool ensureFolder(const std::string& folder) {
    std::string problem;
    if (makeFolder(folder, 0755, &problem)) return true;
    std::fprintf(stderr, "quon-player: cannot save a screenshot in %s: %s\n", folder.c_str(), problem.c_str());
    return false;
}

// Returns the first name "base.png", "base-2.png"... that no entry of `folder` has.
std::optional<std::string> freePath(const std::string& folder, const std::string& base) {
    for (int number = 1; number <= kMaxScreenshotNumber; ++number) {
        // The first try has no number, so the second one is "base-2.png" and no file is ever named
        // "-1".
        const std::string suffix = number == 1 ? std::string() : formatText("-%d", number);
        const std::string path = folder + "/" + base + suffix + ".png";
        const EntryStatus status = pathStatus(path, false);
        // Only ENOENT proves that the name is free; a path that cannot be looked up for another
        // reason is passed over.
        if (status.kind == EntryKind::Missing && status.error == ENOENT) return path;
    }
    std::fprintf(stderr, "quon-player: cannot save a screenshot in %s: no free name for %s\n", folder.c_str(),
                 base.c_str());
    return std::nullopt;
}

}  // namespace

std::string screenshotBaseName(const std::string& game, std::time_t when) {
    const std::tm local = localTimeOf(when);
    // The year is counted from 1900 and the month from 0, so 124 and 0 give "2024-01".
    return game + formatText("-%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<std::string> writeScreenshot(const std::string& folder, std::time_t when) {
    SDL_Surface* picture = platformState().shownPicture.get();
    if (!picture) {
        std::fprintf(stderr, "quon-player: no screenshot: nothing has been shown yet\n");
        return std::nullopt;
    }
    std::string bytes;
    if (!encodePng(picture, bytes)) {
        std::fprintf(stderr, "quon-player: cannot encode the screenshot\n");
        return std::nullopt;
    }
    if (!ensureFolder(folder)) return std::nullopt;
    const std::optional<std::string> path = freePath(folder, screenshotBaseName(platformState().GameDir, when));
    if (!path || !writeFileAtomic(*path, bytes)) return std::nullopt;
    std::printf("screenshot saved: %s\n", path->c_str());
    // Without the flush the line could wait in the buffer when standard output is a pipe.
    std::fflush(stdout);
    return path;
}
