/*
 * Judges a font that a game brings along, in two stages: first the entry's kind, size and
 * location, then the font itself, opened at the wanted size. The first fault becomes an error
 * without a line number. The result tells whether the entry exists, not whether it is good.
 */
#include "font_check.h"

#include <optional>

#include "data_place.h"
#include "file_system.h"
#include "font_file.h"
#include "game_files.h"
#include "platform_state.h"
#include "text.h"

namespace {

constexpr const char* kFallback = ": the player draws with its own font instead";

// Why the entry fonts/`name` of the game is refused before it is read ("" when it is not).
std::string entryProblem(const std::string& name) {
    // The first candidate folder holding the entry decides; later ones are not looked at.
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        const EntryStatus status = pathStatus(base + "/fonts/" + name, true);
        if (status.kind == EntryKind::Missing) continue;
        if (status.kind != EntryKind::Regular) return "not an ordinary file";
        if (status.size > kMaxFontFileBytes) return formatText("larger than %lld bytes", kMaxFontFileBytes);
        break;
    }
    return gameFontFilePath(name) ? "" : "it leads outside the game's folder";
}

}  // namespace

bool checkGameFontFile(CheckContext& check, const std::string& name, int size) {
    if (!gameHasFontEntry(name)) return false;
    const std::string file = gameFileName("fonts", name);
    if (const std::string problem = entryProblem(name); !problem.empty()) {
        check.findings.error(file, 0, problem + kFallback);
        return true;
    }
    // The dereference relies on entryProblem, which returns "" only after gameFontFilePath gave a
    // path for this name.
    const OpenedFont opened = openFontFile(*gameFontFilePath(name), size, FontSource::Game);
    if (!opened.font) {
        check.findings.error(file, 0, "not a font the player can draw with (" + opened.problem + ")" + kFallback);
    }
    return true;
}
