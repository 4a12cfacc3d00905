#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "build_config.h"
#include "file_system.h"
#include "game_files.h"
#include "option_table.h"
#include "options.h"
#include "player_folders.h"

namespace {

// The environment variable that carries the logo's mark across "execl".
constexpr const char* kLogoShownVariable = "QUON_PLAYER_LOGO_SHOWN";
// The environment variable that tells a player it was started from the selector.
constexpr const char* kFromSelectorVariable = "QUON_PLAYER_FROM_SELECTOR";

// Tells whether the mark `variable` is set to "1" and clears it, so that no
// later program sees it.
bool takeMark(const char* variable) {
    const char* value = std::getenv(variable);
    const bool set = value && std::string(value) == "1";
    setEnvironment(variable, nullptr);
    return set;
}

}  // namespace

void answerInformationOptions() {
    if (helpRequested()) {
        std::fputs(helpText(kPlayerFileName).c_str(), stdout);
        std::exit(0);
    }
    if (versionRequested()) {
        std::fputs((versionText(kPlayerFileName) + foldersVersionText()).c_str(), stdout);
        std::exit(0);
    }
}

void reportUnknownArguments() {
    for (const std::string& word : unknownArguments()) {
        std::fprintf(stderr, "quon-player: unknown option \"%s\" ignored (see quon-player --help)\n",
                     word.c_str());
    }
}

void requireGameFolder() {
    const std::optional<std::string> game = optionValue("-game");
    if (!game || !isGameFolderName(*game)) return;  // none, or refused later with its own line
    std::string missing;
    for (const std::string& folder : gameFolderCandidates(*game)) {
        const std::string ini = folder + "/game.ini";
        if (pathStatus(ini, true).kind == EntryKind::Regular) return;
        missing += (missing.empty() ? "" : " and ") + ini;
    }
    std::fprintf(stderr,
                 "quon-player: no game \"%s\" beside the player: a game folder holds game.ini "
                 "(with objects.xml, actions.xml and zones/), and %s is missing\n",
                 game->c_str(), missing.c_str());
    std::exit(1);
}

void markLogoShown() {
    setEnvironment(kLogoShownVariable, "1");
}

bool takeLogoShown() { return takeMark(kLogoShownVariable); }

void markStartedFromSelector(bool fromSelector) { setEnvironment(kFromSelectorVariable, fromSelector ? "1" : nullptr); }

bool takeStartedFromSelector() { return takeMark(kFromSelectorVariable); }
