// Files whose names differ from the names the game gives them only in case:
// where the system tells such names apart, the finding about the file names
// both names; the game's own font in another case is a warning when the
// player's font of the name is drawn instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "checked_game.h"
#include "posix_only.h"

namespace {

struct CaseMistake {
    const char* name;
    const char* file;     // the clean game's file, renamed to `renamed`
    const char* renamed;
    const char* where;     // "FILE:LINE" or "FILE"
    const char* severity;  // "error" or "warning"
    const char* words;
    int errors;
    int warnings;
};

const CaseMistake kMistakes[] = {
    {"Picture", "images/hero.png", "images/Hero.PNG", "objects.xml:5", "error",
     "picture is named \"images/hero.png\" in the game; the file is images/Hero.PNG: names differ in case, which "
     "fails on Linux", 2, 0},
    {"Sound", "sounds/tock.wav", "sounds/Tock.wav", "actions.xml:6", "error",
     "sound is named \"sounds/tock.wav\" in the game; the file is sounds/Tock.wav: names differ in case", 2, 0},
    {"Music", "music/tune.wav", "music/TUNE.wav", "zones/room.ini:9", "error",
     "the file is music/TUNE.wav: names differ in case", 1, 0},
    {"ZoneMap", "zones/hall.map", "zones/Hall.map", "zones/hall.map", "error",
     "the zone's map is named zones/hall.map in the game; the file is zones/Hall.map: names differ in case", 3, 0},
    {"ZoneSettings", "zones/hall.ini", "zones/hall.INI", "zones/hall.ini", "error",
     "the zone's settings file is named zones/hall.ini in the game; the file is zones/hall.INI", 2, 0},
    {"TeleportZone", "zones/hall.ini", "zones/hall.INI", "actions.xml:5", "error",
     "teleport zone \"hall\": its settings file is named zones/hall.ini in the game; the file is zones/hall.INI", 2,
     0},
};

TEST(NameCaseCheck, AFileNamedInAnotherCaseIsNamedInItsFinding) {
    SKIP_ON_WINDOWS("names that differ only in case");
    for (const CaseMistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.name);
        const CheckedGame game;
        std::filesystem::rename(game.file(mistake.file), game.file(mistake.renamed));
        expectFinding(game, mistake.where, mistake.severity, mistake.words, mistake.errors, mistake.warnings);
    }
}

TEST(NameCaseCheck, TheGamesOwnFontInAnotherCaseIsAWarningWhenThePlayersIsDrawn) {
    SKIP_ON_WINDOWS("names that differ only in case");
    const CheckedGame game;
    game.write("fonts/DejaVuSans.ttf", readWholeFile(QUON_TEST_FONT));
    expectFinding(game, "game.ini:7", "warning",
                  "font is named \"dejavusans.ttf\" in the game; the file is fonts/DejaVuSans.ttf: names differ in "
                  "case, which fails on Linux: the player's own font of that name is used instead",
                  0, 1);
}

TEST(NameCaseCheck, AFontOnlyThePlayersFolderHasInAnotherCaseIsAnErrorNamingIt) {
    SKIP_ON_WINDOWS("names that differ only in case");
    const CheckedGame game;
    std::filesystem::rename(game.playerFile("fonts/dejavusans.ttf"), game.playerFile("fonts/DejaVuSans.TTF"));
    expectFinding(game, "game.ini:7", "error", "the file is " + game.playerFile("fonts/DejaVuSans.TTF") + ": names differ", 1,
                  0);
}

}  // namespace
