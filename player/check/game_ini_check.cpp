#include "game_ini_check.h"

#include "config_values.h"
#include "file_system.h"
#include "font_check.h"
#include "game_name_case.h"
#include "game_files.h"
#include "ini_check.h"
#include "language_check.h"
#include "value_check.h"
#include "media_check.h"
#include "options.h"
#include "picture_file.h"
#include "platform_state.h"
#include "sdl_handles.h"
#include "text.h"
#include "unused_setting_check.h"
#include "window_icon.h"

namespace {

// The font the player takes without a "font" key, and its size without "font_size".
constexpr const char* kDefaultFont = "dejavusans.ttf";
constexpr int kDefaultFontSize = 12;

// The keys the player reads from "game.ini".
const std::vector<IniKey>& gameKeys() {
    static const std::vector<IniKey> keys = {
        {"general", "game_name", false, 0, 0, "the folder's name"},
        {"general", "game_author", false, 0, 0, "\"unknown\""},
        {"general", "initial_zone", false, 0, 0, "\"zone1\""},
        {"general", "initial_action", false, 0, 0, "none"},
        {"general", "font", false, 0, 0, "\"dejavusans.ttf\""},
        {"general", "font_size", true, 1, kMaxFontSize, "12"},
        {"general", "font_style", false, 0, 0, "\"normal\""},
        {"general", "font_color", false, 0, 0, "\"0xffffff\""},
        {"general", "font_background", false, 0, 0, "\"0x00000080\""},
        {"general", "exit_message", false, 0, 0, "\"Exit current game?\""},
        {"general", "exit_yes", false, 0, 0, "\"Yes\""},
        {"general", "exit_no", false, 0, 0, "\"No\""},
        {"general", "inventory_name", false, 0, 0, "\"Inventory\""},
        {"general", "language", false, 0, 0, "\"en\""},
        {"video", "area_width", true, 1, kMaxPixels, "320"},
        {"video", "area_height", true, 1, kMaxPixels, "240"},
        {"video", "screen_width", true, 1, kMaxPixels, "320"},
        {"video", "screen_height", true, 1, kMaxPixels, "240"},
        {"sound", "default_use_sound", false, 0, 0, "none"},
        {"sound", "default_use_volume", true, 0, 128, "100"},
    };
    return keys;
}

// The player's folder when it holds a fonts/ folder (an installed player); "" otherwise.
std::string installedPlayerFolder(const CheckContext& check) {
    const std::string& player = check.playerFolder;
    if (player.empty() || pathStatus(player + "/fonts", true).kind != EntryKind::Folder) return "";
    return player;
}

// Reports font `font`, which the game's fonts/ lacks, where a font file's name
// differs from it only in case: the game's own (a warning when the player's
// fonts folder has `font`, which is then used, an error otherwise), else the
// player's (an error). True when it reported one.
bool reportFontInOtherCase(CheckContext& check, const Place& at, const std::string& font, const std::string& player,
                           bool playerHasIt) {
    if (const std::optional<std::string> own = gameNameInOtherCase("fonts/" + font)) {
        const std::string text = caseDifferenceText("font", quoted(font), *own);
        if (playerHasIt) {
            check.findings.warning(at.file, at.line, text + ": the player's own font of that name is used instead");
        } else {
            check.findings.error(at.file, at.line, text + ": no text will be drawn");
        }
        return true;
    }
    if (playerHasIt) return false;
    const std::optional<std::string> theirs = nameInOtherCaseUnder(player + "/fonts", font);
    if (!theirs) return false;
    check.findings.error(at.file, at.line, caseDifferenceText("font", quoted(font), player + "/fonts/" + *theirs) +
                                               ": no text will be drawn");
    return true;
}

// Checks the font "font" names: the game's own fonts/ file when it ships one,
// else the one in the player's fonts/ folder: it is there and opens. Where the
// player is not installed (no fonts/ beside it), only the name is judged.
void checkFont(CheckContext& check, const IniFile& file) {
    const std::string font = file.textValue("general", "font").value_or(kDefaultFont);
    const Place at = file.at("general", "font");
    if (font.empty()) {
        check.findings.error(at.file, at.line, "font names no file: no text will be drawn");
        return;
    }
    if (!isSafeGameName(font)) {
        check.findings.error(at.file, at.line, "font " + quoted(font) + " would leave the player's fonts folder: "
                                               "no text will be drawn");
        return;
    }
    const int asked = file.number("general", "font_size").value_or(kDefaultFontSize);
    const int size = asked >= 1 && asked <= kMaxFontSize ? asked : kDefaultFontSize;
    // The game's own font comes first; the player's fonts folder is the fallback.
    if (checkGameFontFile(check, font, size)) return;
    const std::string player = installedPlayerFolder(check);
    if (player.empty()) return;
    const std::optional<std::string> path = fontFilePath(font, player);
    const bool otherCase = reportFontInOtherCase(check, at, font, player, path.has_value());
    if (!path) {
        if (!otherCase) {
            check.findings.error(at.file, at.line, "font " + quoted(font) + " is not in the player's fonts folder " +
                                                   quoted(player + "/fonts") + ": no text will be drawn");
        }
        return;
    }
    if (!fontOpens(*path, size)) {
        check.findings.error(at.file, at.line, "font " + quoted(font) + " is not a font the player can open: no "
                                               "text will be drawn");
    }
}

// Checks the game's icon, images/icon, when there is one: a picture the window can show.
void checkIcon(CheckContext& check) {
    const std::string path = platformState().GameDir + "/images/icon";
    const EntryStatus status = pathStatus(path, false);
    if (status.kind == EntryKind::Missing) return;  // no icon: the player's own is shown
    if (status.size > kMaxIconFileBytes) {
        check.findings.warning("images/icon", 0, formatText("larger than %lld bytes: the player's own icon is shown "
                                                            "and the selector shows the default tile",
                                                            kMaxIconFileBytes));
        return;
    }
    const std::optional<std::string> checked = gameFilePath("images", "icon", kMaxIconFileBytes);
    const DecodedPicture icon = checked ? readPictureFile(*checked) : DecodedPicture{};
    if (!icon.surface) {
        check.findings.warning("images/icon", 0,
                               "not a picture the player can read (" +
                                   (checked ? icon.problem : std::string("not an ordinary file inside the game")) +
                                   "): the player's own icon is shown");
    } else if (icon.surface->w > kMaxIconSide || icon.surface->h > kMaxIconSide) {
        check.findings.warning("images/icon", 0,
                               formatText("%d x %d pixels: larger than %d x %d, so the player's own icon is shown",
                                          icon.surface->w, icon.surface->h, kMaxIconSide, kMaxIconSide));
    }
}

// Checks the title picture, cutscenes/title, when there is one: a picture the
// player can read, else the title menu is shown without it.
void checkTitle(CheckContext& check) {
    const std::string path = platformState().GameDir + "/cutscenes/title";
    if (pathStatus(path, false).kind == EntryKind::Missing) return;  // no title picture: the menu alone
    check.gameFile("cutscenes", "title", Place{"cutscenes/title", 0}, "title picture", FileKind::Picture);
}

}  // namespace

void checkGameIni(CheckContext& check, const std::string& text) {
    const IniFile file("game.ini", text);
    checkIniFile(check, file, gameKeys());
    checkGameIniValues(check, file);
    checkUnusedGameSettings(check, file);
    const std::string zone = file.textValue("general", "initial_zone").value_or("zone1");
    check.initialZone = zone;
    check.zoneExists(zone, file.at("general", "initial_zone"), "initial_zone");
    if (const auto initial = file.textValue("general", "initial_action"); initial && !initial->empty()) {
        check.actionList(*initial, file.at("general", "initial_action"), "initial_action");
    }
    if (const auto sound = file.textValue("sound", "default_use_sound"); sound && !sound->empty()) {
        check.gameFile("sounds", *sound, file.at("sound", "default_use_sound"), "default_use_sound", FileKind::Sound);
    }
    checkFont(check, file);
    checkSpeechLanguage(check, file);
    checkIcon(check);
    checkTitle(check);
}

