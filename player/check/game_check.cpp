/*
 * Runs the checks on one game folder and delivers the report. The shared platform state is pointed
 * at the folder for the duration, and one CheckContext passes through the checks, collecting facts
 * and findings. Afterwards the findings are sorted into lines and the error count decides the exit
 * status. The command-line option and the debug log are two outlets for that same report.
 */
#include "game_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "action_check.h"
#include "check_context.h"
#include "conventional_name_check.h"
#include "floor_check.h"
#include "floor_only_check.h"
#include "game_files.h"
#include "game_ini_check.h"
#include "log.h"
#include "name_check.h"
#include "object_check.h"
#include "portrait_check.h"
#include "options.h"
#include "platform_state.h"
#include "program_dir.h"
#include "reachability.h"
#include "shadow_check.h"
#include "shown_check.h"
#include "text_fit_check.h"
#include "tileset_use_check.h"
#include "xml_check.h"
#include "zone_check.h"

namespace {

// The folder as the gateway joins names to it: without trailing slashes ("/" stays).
std::string folderPath(const std::string& dir) {
    // The loop stops at one character, so "games/demo//" becomes "games/demo" and "///" becomes
    // "/"; an empty name becomes the current directory.
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.empty() ? "." : path;
}

// Makes `dir` the game folder of the gateway while it lives, then puts the old one back.
class GameFolderScope {
public:
    // The checked folder is the game's only folder, taken as given: the player's
    // own data and user folders are set aside while it is read.
    explicit GameFolderScope(const std::string& dir)
        : previous_(platformState().GameDir), previousFolders_(currentFolders()) {
        // The old values were copied in the initializer list, before these lines overwrite them.
        platformState().GameDir = dir;
        currentFolders() = portableFolders();
    }
    // Runs on each way out of checkGame, including the early return when game.ini can't be read.
    ~GameFolderScope() {
        platformState().GameDir = previous_;
        currentFolders() = previousFolders_;
    }
    // A copy would put the old folder back a second time, at the end of its own life.
    GameFolderScope(const GameFolderScope&) = delete;
    GameFolderScope& operator=(const GameFolderScope&) = delete;

private:
    std::string previous_;
    Folders previousFolders_;
};

// The name of the game folder `dir` itself, as the player's GameDir holds it.
std::string folderName(const std::string& dir) {
    // Errors go into this code instead of being thrown. The path is made absolute and resolved
    // first because "." has no useful last part: inside /games/demo it gives "demo".
    std::error_code ignored;
    const std::filesystem::path path = std::filesystem::u8path(dir);
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored).filename().u8string();
}

// Runs every check of the game in `dir` whose "game.ini" text is `gameIni`.
void checkAll(CheckContext& check, const std::string& dir, const std::string& gameIni,
              const std::string& playerFolder) {
    // Both documents are held until the function ends, since the root nodes handed to the checks
    // belong to them. Either may be null; checks that can do without a catalogue then get a null
    // root.
    XmlDocPtr objects = readCheckedCatalogue(check, "objects.xml");
    XmlDocPtr actions = readCheckedCatalogue(check, "actions.xml");
    // Both define steps precede the checks, so a check of one catalogue can rely on what was
    // recorded from the other.
    if (objects) defineCheckedObjects(check, xml().docGetRootElement(objects.get()));
    if (actions) defineCheckedActions(check, xml().docGetRootElement(actions.get()));
    checkGameIni(check, gameIni);
    if (objects) checkObjects(check, xml().docGetRootElement(objects.get()));
    if (actions) checkActions(check, xml().docGetRootElement(actions.get()));
    checkZones(check);
    checkUnusedTilesets(check);
    checkFloors(check);
    checkPortraits(check, PortraitInput{gameIni, actions ? xml().docGetRootElement(actions.get()) : nullptr});
    if (objects) checkObjectShadows(check, xml().docGetRootElement(objects.get()));
    if (actions) checkActionShadows(check, xml().docGetRootElement(actions.get()));
    if (objects) {
        checkShownObjects(check, xml().docGetRootElement(objects.get()),
                          actions ? xml().docGetRootElement(actions.get()) : nullptr);
        // Has to follow the zone checks: it walks check.zones to see which objects lie on cells,
        // and a zone not yet recorded there would make its objects look used only as floors.
        checkFloorOnlyObjects(check, xml().docGetRootElement(objects.get()),
                              actions ? xml().docGetRootElement(actions.get()) : nullptr);
    }
    checkFileNames(check);
    checkConventionalNames(check, actions ? xml().docGetRootElement(actions.get()) : nullptr);
    checkTextFit(check, TextFitInput{gameIni, actions ? xml().docGetRootElement(actions.get()) : nullptr, playerFolder,
                                     folderName(dir)});
    checkReachability(check, gameIni, objects ? xml().docGetRootElement(objects.get()) : nullptr,
                      actions ? xml().docGetRootElement(actions.get()) : nullptr);
}

// The findings ordered by file, then line, each file's in the order found.
std::vector<Finding> ordered(const Findings& findings) {
    std::vector<Finding> all = findings.all();
    std::stable_sort(all.begin(), all.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return all;
}

}  // namespace

int checkGame(const std::string& dir, const std::string& playerFolder, std::string& report) {
    const std::string shown = folderPath(dir);
    // Must come before the first read, as readGameFile is given no folder and depends on the
    // platform state.
    GameFolderScope scope(shown);
    std::string gameIni;
    if (!readGameFile("", "game.ini", gameIni)) {
        report += shown + ": not a game folder: there is no " + shown + "/game.ini\n";
        return kCheckNotAGame;
    }
    CheckContext check;
    check.playerFolder = playerFolder;
    // Compares the resolved name, so "." typed inside a folder counts the same as its full path.
    check.continues = folderName(folderPath(dir)) != kSelectorFolder;
    checkAll(check, shown, gameIni, playerFolder);
    for (const Finding& finding : ordered(check.findings)) report += findingLine(shown, finding) + "\n";
    report += summaryLine(shown, check.findings) + "\n";
    // Warnings don't affect the status: 0 errors and 3 warnings still give kCheckClean.
    return check.findings.count(Severity::Error) > 0 ? kCheckErrors : kCheckClean;
}

int checkGame(const std::string& dir, std::string& report) {
    const std::vector<std::string>& args = platformState().argList;
    // Worked out before the other checkGame runs, because that one replaces currentFolders()
    // during the check.
    const std::string folder = currentFolders().mode == FolderMode::System
                                   ? currentFolders().data
                                   : programDirectory(args.empty() ? nullptr : args.front().c_str());
    return checkGame(dir, folder.empty() ? "." : folder, report);
}

int logGameCheck() {
    std::string report;
    // Held as a separate string, since checkGame changes GameDir while it still uses the name it
    // was given.
    const std::string game =
        currentFolders().mode == FolderMode::System ? currentGameFolder() : platformState().GameDir;
    const int status = checkGame(game, report);
    std::size_t start = 0;
    // Logs one entry per line: "a\nb\n" gives "a" and "b", and the last newline leaves `start` at
    // the size, which ends the loop. A final line without a newline would be logged too.
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        debugLog("check: %s", report.substr(start, end - start).c_str());
        start = end + 1;
    }
    return status;
}

void answerCheckOption() {
    if (!findOption("-check")) return;
    // Empty when the option stands without a folder; then nothing is checked and the usage line is
    // printed with kCheckNotAGame.
    const std::optional<std::string> dir = optionValue("-check");
    std::string report;
    const int status = dir ? checkGame(*dir, report) : kCheckNotAGame;
    if (!dir) report = "quon-player: -check needs the folder of a game (quon-player -check DIR)\n";
    // Only the usage line goes to standard error; a folder without game.ini is still reported on
    // standard output.
    std::fputs(report.c_str(), dir ? stdout : stderr);
    std::fflush(stdout);
    std::exit(status);
}
